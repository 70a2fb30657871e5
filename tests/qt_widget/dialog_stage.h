#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPointer>
#include <memory>

#include "adapters/qt/spinner_widget.h"
#include "tests/scenario/scenario.h"

class QPushButton;
class QWidget;

namespace tolvane::testing {

// A plain QDialog with a QFormLayout: a QLineEdit, the spinner widget and a
// QDialogButtonBox (OK, Cancel, Apply), driven by real QTest key and mouse
// events sent to the dialog's window. The line edit is "before" the
// spinner; any button of the box is "after" it, and a click elsewhere
// clicks Apply, which leaves the dialog open.
class DialogStage final : public ScenarioStage {
 public:
  DialogStage();
  ~DialogStage() override;

  Tolvane& Spinner() override { return widget->spinner(); }
  void Load(tk::PropertyBag& stored) override { widget->loadProperties(stored); }
  void Start() override;
  void CountChanges(std::function<void()> counter) override;
  void Perform(const Action& action) override;
  Focus Focused() override;
  void Finish() override;

  void TypeText(const char* text);
  void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  void ClickArrow(bool topArrow);
  void Click(QWidget& target);
  void ClickAt(QPoint inDialog);
  // Delivers posted events: activation, repaints.
  static void Settle();

  std::unique_ptr<QDialog> dialog;
  QLineEdit* before;
  qt::SpinnerWidget* widget;
  QDialogButtonBox* buttons;
  QPushButton* apply;

 private:
  QMetaObject::Connection counting_;
};

}  // namespace tolvane::testing
