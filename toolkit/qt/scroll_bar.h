#pragma once

#include <QRect>
#include <QScrollBar>
#include <QStyle>
#include <optional>

class QPainter;
class QStyleOptionSlider;

#include "toolkit/qt/focus_tracker.h"
#include "toolkit/qt/scroll_bar_looks.h"
#include "toolkit/scroll_bar.h"

namespace tk::qt {

class QtContainer;
class QtToolkit;

// tk::ScrollBar as a vertical QScrollBar. The 16-bit Min, Max and Value are
// kept here; the Qt slider runs 0..|Max - Min| with Min at the top (see
// scroll_range.h), so the top arrow always steps toward Min.
class QtScrollBar final : public QScrollBar, public tk::ScrollBar, public FocusClient {
 public:
  QtScrollBar(QtToolkit& toolkit, QtContainer& container);
  ~QtScrollBar() override;

  Int16 Min() const override { return min_; }
  void SetMin(Int16 min) override;
  Int16 Max() const override { return max_; }
  void SetMax(Int16 max) override;
  Int16 Value() const override { return value_; }
  void SetValue(Int16 value) override;
  Int16 SmallChange() const override { return step_; }
  void SetSmallChange(Int16 step) override;
  Int16 LargeChange() const override { return largeStep_; }
  void SetLargeChange(Int16 step) override;

  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  bool TabStop() const override { return tabStop_; }
  void SetTabStop(bool tabStop) override;
  bool HasFocus() const override;

  float Width() const override;
  void SetWidth(float width) override;
  void Move(float left, float top, float width, float height) override;
  Rect Bounds() const override;
  WindowHandle Handle() const override;

  void FocusGained() override;
  void FocusLost() override {}

  // Whether the top (toward Min) or bottom (toward Max) arrow can move the
  // value; one that cannot is drawn as the style draws an unavailable arrow.
  bool ArrowAvailable(bool topArrow) const;

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Qt's option with the container's colours: every look of the bar, its
  // own drawing and Qt's, is drawn with them.
  void initStyleOption(QStyleOptionSlider* option) const override;
  void sliderChange(SliderChange change) override;
  void timerEvent(QTimerEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // Bounds changed: keep Value allowed, then show the new range.
  void BoundsChanged();
  void ShowRange();
  // QAbstractSlider's actionTriggered: page steps by LargeChange.
  void PageStepped(int action);
  void SliderMoved(int position);
  void Changed();
  // The arrow at a point of the bar, or SC_None.
  QStyle::SubControl ArrowAt(QPoint point) const;
  bool ArrowLooksPressed(QStyle::SubControl arrow) const;
  // The key of the look a paint would draw now, when it is one the shared
  // store may hold: none while the trough or the thumb is pressed.
  std::optional<ScrollBarLookKey> LookKey(const QStyleOptionSlider& option) const;
  // Draws as QScrollBar's own paint and the arrows' states over it do, with
  // the part Qt shows active and sunken given.
  void DrawLook(QPainter& painter, const QStyleOptionSlider& option,
                const ScrollBarLookKey& key) const;
  void ForgetPressedArrow();
  // The container the bar stands in, or null once taken off it.
  const QtContainer* Container() const;
  // While an arrow is held the bar paints the container's colour beneath
  // its look itself, so that the press and release repaint the bar alone,
  // not the container and window beneath it too. Only then: a window
  // subtracts every opaque widget from each of its repaints.
  void CoverOwnBackground(bool cover);
  void FillBeneath(QPainter& painter) const;
  // Drawn over the style's normal drawing of the bar.
  void PaintUnavailableArrow(QPainter& painter, const QStyleOptionSlider& normal,
                             QStyle::SubControl arrow) const;
  void PaintPressedArrow(QPainter& painter, const QStyleOptionSlider& normal,
                         QStyle::SubControl arrow, bool top) const;
  // The press ended without a release reaching the bar: stop stepping and
  // let go of the capture.
  void EndPress();

  // What a new value can change of the drawn bar: the thumb, and whether an
  // arrow stands at its bound.
  struct ValueLook {
    QRect thumb;
    bool atMin = false;
    bool atMax = false;
    bool operator==(const ValueLook&) const = default;
  };
  ValueLook LookNow() const;

  QtToolkit& toolkit_;
  const QtContainer& container_;      // the parent, until taken off it
  std::optional<ValueLook> painted_;  // as last painted
  Int16 min_ = 0;
  Int16 max_ = 32767;
  Int16 value_ = 0;
  Int16 step_ = 1;
  Int16 largeStep_ = 0;
  bool tabStop_ = true;
  Qt::MouseButton pressedButton_ = Qt::NoButton;
  QStyle::SubControl pressedArrow_ = QStyle::SC_None;
  bool pointerOnPressedArrow_ = false;
  // The part the pointer hovers, as Qt's own hover tracking of the bar sees it.
  QStyle::SubControl hovered_ = QStyle::SC_None;
  bool releasing_ = false;  // inside QScrollBar's handling of the last release
};

}  // namespace tk::qt
