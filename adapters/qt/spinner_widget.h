#pragma once

#include <QColor>
#include <QWidget>

#include "spinner/tolvane.h"
#include "toolkit/property_bag.h"

namespace tolvane::qt {

class SpinnerParts;

namespace detail {

// Lets QObject::setProperty report a refused value: moc ignores whatever a
// property's setter returns, so a refusal is recorded and reported here.
class RefusableWrites : public QWidget {
 public:
  using QWidget::QWidget;
  int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;

 protected:
  // Called by a property setter that leaves its property unchanged.
  void RefuseWrite() { refused_ = true; }

 private:
  bool refused_ = false;
};

}  // namespace detail

// The spinner as a QWidget for any layout, dialog or form: a borderless text
// box beside a narrow scroll bar editing one 16-bit integer. It owns its
// spinner and hands it out (spinner()) for the whole member API.
//
// It comes loaded with the stored set's defaults (minimum 0, maximum 32767,
// value 0, step 1, the text showing 0 and capped at 6 characters), and draws
// with the widget's own font and palette. Qt's focus chain and
// QWidget::setTabOrder treat it as one stop; the scroll bar never keeps the
// keyboard focus.
//
// Direction: Up and the top arrow step toward minimum, Down and the bottom
// arrow toward maximum. So with minimum below maximum Up makes the number
// smaller (the opposite of QSpinBox), and with minimum above maximum Up
// counts upwards.
//
// Refused values: setValue outside minimum..maximum, setSingleStep outside
// 1..maximum - minimum (or with a range wider than 16 bits), and any number
// outside -32768..32767 leave everything as it was; the setter returns false
// and QObject::setProperty returns false. The Qt setters never throw, so they
// are safe as slots; the spinner's own members (spinner().Value(v) and the
// like) throw tk::Error with its number (380 invalid value, 6 overflow).
//
// Typed text is not the value until the spinner has taken it in: while the
// user types 250 with maximum 100, value() is already 100 and the text keeps
// 250 until focus leaves. value() reads the value held and, unlike reading
// the member Value, never rewrites the text.
class SpinnerWidget : public detail::RefusableWrites {
  Q_OBJECT
  Q_PROPERTY(int minimum READ minimum WRITE setMinimum NOTIFY minimumChanged)
  Q_PROPERTY(int maximum READ maximum WRITE setMaximum NOTIFY maximumChanged)
  Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
  Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep NOTIFY singleStepChanged)
  Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor NOTIFY foreColorChanged)
  Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor NOTIFY backColorChanged)
  Q_PROPERTY(bool accelerate READ accelerate WRITE setAccelerate NOTIFY accelerateChanged)
  // The opt-in switches, all off (0) by default; pageStep is LargeChange.
  Q_PROPERTY(int pageStep READ pageStep WRITE setPageStep)
  Q_PROPERTY(bool wheelSteps READ wheelSteps WRITE setWheelSteps)
  Q_PROPERTY(bool selectOnStep READ selectOnStep WRITE setSelectOnStep)
  Q_PROPERTY(bool editKeys READ editKeys WRITE setEditKeys)
  Q_PROPERTY(bool signedEntry READ signedEntry WRITE setSignedEntry)

 public:
  explicit SpinnerWidget(QWidget* parent = nullptr);
  ~SpinnerWidget() override;

  // The spinner's members. Its OnChange belongs to the widget: connect to
  // changed() instead, as often as you like.
  Tolvane& spinner();
  const Tolvane& spinner() const;

  int minimum() const;
  int maximum() const;
  // The value held, leaving the text as it is.
  int value() const;
  int singleStep() const;
  // The colours as drawn; a system colour reads as the palette shows it.
  QColor foreColor() const;
  QColor backColor() const;
  // Off by default: a held arrow or arrow key steps faster the longer it is
  // held, as QSpinBox's accelerated does.
  bool accelerate() const;
  int pageStep() const;
  bool wheelSteps() const;
  bool selectOnStep() const;
  bool editKeys() const;
  bool signedEntry() const;

  // For hosts that keep stored property sets: hands the spinner its set
  // (a failing entry shows the one warning "Property Load Error") or asks it
  // to write one.
  void loadProperties(tk::PropertyBag& bag);
  void saveProperties(tk::PropertyBag& bag);

  // One line of the font plus 8 pixels high; wide enough for the widest of
  // minimum and maximum, and never less than 32 pixels.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 public slots:
  // Each returns false, changing nothing, for a refused value.
  bool setMinimum(int minimum);
  bool setMaximum(int maximum);
  // Both bounds in one step, as QSpinBox::setRange; neither is taken when
  // one is refused.
  bool setRange(int minimum, int maximum);
  bool setValue(int value);
  bool setSingleStep(int step);
  bool setForeColor(const QColor& colour);
  bool setBackColor(const QColor& colour);
  bool setAccelerate(bool on);
  bool setPageStep(int step);
  bool setWheelSteps(bool on);
  bool setSelectOnStep(bool on);
  bool setEditKeys(bool on);
  bool setSignedEntry(bool on);

 signals:
  // Every change of the text (the spinner's event Change).
  void changed();
  // The value held changed: by typing, keys, arrows or code; once per change.
  void valueChanged(int value);
  // Focus left the widget.
  void editingFinished();
  void minimumChanged(int minimum);
  void maximumChanged(int maximum);
  void singleStepChanged(int step);
  void foreColorChanged(const QColor& colour);
  void backColorChanged(const QColor& colour);
  void accelerateChanged(bool on);

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Announced {
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    int singleStep = 0;
    QColor foreColor;
    QColor backColor;
    bool accelerate = false;
  };

  template <class Assign>
  bool Assign16(int number, Assign&& assign);
  template <class Member>
  bool Attempt(Member&& member);
  void Noticed(std::string_view name);
  void Announce();
  void EnabledChanged();
  void FontChanged();
  void PaletteChanged();

  SpinnerParts* parts_;  // owned by Qt's parent tree
  Announced announced_;
  int pendingChanges_ = 0;
  bool pendingExit_ = false;
  bool mirroring_ = false;
};

}  // namespace tolvane::qt
