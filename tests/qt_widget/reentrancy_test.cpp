#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/qt_widget/dialog_stage.h"
#include "toolkit/property_bag.h"

namespace tolvane::testing {
namespace {

// A slot of any of the widget's signals may do anything to the widget or
// its dialog, destroying the widget included; nothing runs on freed memory
// (ASan watches) and the dialog goes on.
enum class Trigger { TypedDigit, Up, ArrowClick, FocusOut, SetValue, Load, Wheel };
enum class Reaction { SetValue, Hide, Disable, DestroyWidget, CloseDialog, DeleteDialogLater };
enum class Heard { Changed, ValueChanged, EditingFinished };

struct Row {
  Heard heard;
  Trigger trigger;
  Reaction reaction;
};

std::string NameOf(const Row& row) {
  static const char* const heard[] = {"changed", "valueChanged", "editingFinished"};
  static const char* const triggers[] = {"TypedDigit", "Up",   "ArrowClick", "FocusOut",
                                         "SetValue",   "Load", "Wheel"};
  static const char* const reactions[] = {"SetValue",      "Hide",        "Disable",
                                          "DestroyWidget", "CloseDialog", "DeleteDialogLater"};
  return std::string(heard[static_cast<int>(row.heard)]) + "_" +
         triggers[static_cast<int>(row.trigger)] + "_" + reactions[static_cast<int>(row.reaction)];
}

void PrintTo(const Row& row, std::ostream* os) { *os << NameOf(row); }

std::vector<Row> Rows() {
  constexpr std::array reactions = {Reaction::SetValue,    Reaction::Hide,
                                    Reaction::Disable,     Reaction::DestroyWidget,
                                    Reaction::CloseDialog, Reaction::DeleteDialogLater};
  std::vector<Row> rows;
  for (const Reaction r : reactions) {
    for (const Trigger t : {Trigger::TypedDigit, Trigger::Up, Trigger::ArrowClick,
                            Trigger::FocusOut, Trigger::SetValue, Trigger::Load, Trigger::Wheel}) {
      rows.push_back({Heard::Changed, t, r});
      if (t != Trigger::FocusOut) rows.push_back({Heard::ValueChanged, t, r});
    }
    rows.push_back({Heard::EditingFinished, Trigger::FocusOut, r});
  }
  return rows;
}

class WidgetReentrancy : public ::testing::TestWithParam<Row> {};

TEST_P(WidgetReentrancy, TheSlotMayDoAnything) {
  const Row& row = GetParam();
  DialogStage stage;
  stage.widget->setMaximum(100);
  stage.widget->setSingleStep(5);
  stage.widget->setValue(50);
  stage.widget->setWheelSteps(true);
  stage.Start();
  stage.PressKey(Qt::Key_Tab);
  if (row.trigger == Trigger::FocusOut) stage.TypeText("7");

  QPointer<qt::SpinnerWidget> widget = stage.widget;
  QPointer<QDialog> dialog = stage.dialog.get();
  bool reacted = false;
  const auto react = [&] {
    if (reacted) return;
    reacted = true;
    switch (row.reaction) {
      case Reaction::SetValue:
        widget->setValue(20);
        break;
      case Reaction::Hide:
        widget->hide();
        break;
      case Reaction::Disable:
        widget->setEnabled(false);
        break;
      case Reaction::DestroyWidget:
        delete widget.data();
        break;
      case Reaction::CloseDialog:
        dialog->close();
        break;
      case Reaction::DeleteDialogLater:
        dialog->deleteLater();
        break;
    }
  };
  switch (row.heard) {
    case Heard::Changed:
      QObject::connect(widget, &qt::SpinnerWidget::changed, react);
      break;
    case Heard::ValueChanged:
      QObject::connect(widget, &qt::SpinnerWidget::valueChanged, react);
      break;
    case Heard::EditingFinished:
      QObject::connect(widget, &qt::SpinnerWidget::editingFinished, react);
      break;
  }

  switch (row.trigger) {
    case Trigger::TypedDigit:
      stage.TypeText("3");
      break;
    case Trigger::Up:
      stage.PressKey(Qt::Key_Up);
      break;
    case Trigger::ArrowClick:
      stage.ClickArrow(false);
      break;
    case Trigger::FocusOut:
      stage.PressKey(Qt::Key_Tab);
      break;
    case Trigger::SetValue:
      stage.widget->setValue(30);
      break;
    case Trigger::Load: {
      tk::MemoryPropertyBag stored({{"Value", std::int64_t{35}}});
      stage.widget->loadProperties(stored);
      break;
    }
    case Trigger::Wheel:
      stage.Perform(Action::Wheel(-120));
      break;
  }
  DialogStage::Settle();
  EXPECT_TRUE(reacted);
  if (row.reaction == Reaction::Disable) {
    EXPECT_FALSE(widget->isEnabled());
    EXPECT_FALSE(widget->spinner().Enabled());
  }
  QTest::qWait(1);  // deferred deletions
  if (widget && widget->isVisible() && widget->isEnabled()) {
    // The widget still answers the keyboard.
    widget->setFocus();
    const int before = widget->value();
    stage.PressKey(Qt::Key_Down);
    EXPECT_EQ(widget->value(), std::min(before + widget->singleStep(), widget->maximum()));
    EXPECT_EQ(widget->spinner().TextBoxChild().Text(), std::to_string(widget->value()));
  }
  if (!dialog) (void)stage.dialog.release();  // deleted by the event loop
}

INSTANTIATE_TEST_SUITE_P(Widget, WidgetReentrancy, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& row) {
                           return NameOf(row.param);
                         });

}  // namespace
}  // namespace tolvane::testing
