#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "tests/qt_widget/dialog_stage.h"
#include "tests/scenario/scenario_gtest.h"
#include "toolkit/qt/native.h"

namespace tolvane::testing {
namespace {

// What only a window of the program's own shows: focus to and from
// ordinary Qt widgets, the dialog's own Enter and Escape, and a host that
// hides, disables or destroys the widget while it holds focus. A dialog
// that closes takes no focus from the spinner as the program sees it: the
// value typed is already held, and the text stays as typed.
struct ForeignRow {
  std::string name;
  std::function<void(DialogStage&)> act;
  std::string text;
  int value;
  Focus focus;
  int editingFinished = 0;
  int result = -1;  // QDialog's result once closed; -1 while still open
  friend void PrintTo(const ForeignRow& row, std::ostream* os) { *os << row.name; }
};

void TabInAndType(DialogStage& stage, const char* text) {
  stage.PressKey(Qt::Key_Tab);
  stage.TypeText(text);
}

void ActivateOther(QWidget& other) {
  other.show();
  other.activateWindow();
  (void)QTest::qWaitForWindowActive(&other);
}

std::vector<ForeignRow> ForeignRows() {
  return {
      {"a click on the line edit before takes focus out and shows the value",
       [](DialogStage& s) {
         TabInAndType(s, "72");
         s.Click(*s.before);
       },
       "75", 75, Focus::Before, 1},
      {"Shift+Tab to the line edit shows the value",
       [](DialogStage& s) {
         TabInAndType(s, "250");
         s.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
       },
       "100", 100, Focus::Before, 1},
      {"the label's access key moves focus into the text",
       [](DialogStage& s) {
         s.PressKey(Qt::Key_V, Qt::AltModifier);
         s.TypeText("3");
       },
       "3", 5, Focus::Text},
      {"an arrow click from the line edit leaves the keys with the text",
       [](DialogStage& s) {
         s.ClickArrow(false);
         s.TypeText("7");
       },
       "7", 10, Focus::Text},
      {"Up after an arrow click shows the value it steps to",
       [](DialogStage& s) {
         s.ClickArrow(false);
         s.ClickArrow(false);
         s.PressKey(Qt::Key_Up);
       },
       "45", 45, Focus::Text},
      {"Enter in the text presses the dialog's default button",
       [](DialogStage& s) {
         TabInAndType(s, "72");
         s.PressKey(Qt::Key_Return);
       },
       "72", 75, Focus::Text, 0, QDialog::Accepted},
      {"Escape in the text rejects the dialog",
       [](DialogStage& s) {
         TabInAndType(s, "3");
         s.PressKey(Qt::Key_Escape);
       },
       "3", 5, Focus::Text, 0, QDialog::Rejected},
      {"another window taking focus is no focus change",
       [](DialogStage& s) {
         TabInAndType(s, "250");
         QWidget other;
         ActivateOther(other);
         other.close();
         s.dialog->activateWindow();
         (void)QTest::qWaitForWindowActive(s.dialog.get());
         DialogStage::Settle();
       },
       "250", 100, Focus::Text},
      {"hiding the focused widget takes focus out",
       [](DialogStage& s) {
         TabInAndType(s, "250");
         s.widget->hide();
         DialogStage::Settle();
       },
       "100", 100, Focus::After, 1},
      {"disabling the focused widget takes focus out",
       [](DialogStage& s) {
         TabInAndType(s, "250");
         s.widget->setEnabled(false);
         DialogStage::Settle();
       },
       "100", 100, Focus::Other, 1},
  };
}

class ForeignWindow : public ::testing::TestWithParam<ForeignRow> {};

TEST_P(ForeignWindow, EndsAsExpected) {
  const ForeignRow& row = GetParam();
  DialogStage stage;
  stage.widget->setMaximum(100);
  stage.widget->setSingleStep(5);
  stage.widget->setValue(40);
  int closedWith = -1;
  QObject::connect(stage.dialog.get(), &QDialog::finished,
                   [&](int result) { closedWith = result; });
  stage.Start();
  QSignalSpy finished(stage.widget, &qt::SpinnerWidget::editingFinished);

  row.act(stage);

  EXPECT_EQ(stage.widget->spinner().TextBoxChild().Text(), row.text);
  EXPECT_EQ(stage.widget->value(), row.value);
  EXPECT_EQ(stage.Focused(), row.focus);
  EXPECT_EQ(finished.count(), row.editingFinished);
  EXPECT_EQ(closedWith, row.result);
  // The keyboard focus is never left on the scroll bar.
  EXPECT_NE(QApplication::focusWidget(),
            &tk::qt::NativeWidget(stage.widget->spinner().ScrollBarChild()));
  if (row.focus != Focus::Text) {
    EXPECT_TRUE(stage.widget->spinner().ScrollBarChild().TabStop());
  }
}

INSTANTIATE_TEST_SUITE_P(Widget, ForeignWindow, ::testing::ValuesIn(ForeignRows()),
                         RowName<ForeignRow>);

TEST(ForeignWindowFocus, DestroyingTheFocusedWidgetNotifiesNothingAndTheDialogGoesOn) {
  DialogStage stage;
  stage.Start();
  int finished = 0;
  QObject::connect(stage.widget, &qt::SpinnerWidget::editingFinished, [&] { ++finished; });
  TabInAndType(stage, "2");
  delete stage.widget;
  stage.widget = nullptr;
  DialogStage::Settle();
  EXPECT_EQ(finished, 0);
  stage.Click(*stage.before);
  stage.TypeText("ok");
  EXPECT_EQ(stage.before->text(), QStringLiteral("ok"));
}

// QWidget::setTabOrder takes the widget as one stop, wherever it is put.
TEST(ForeignWindowFocus, SetTabOrderTreatsTheWidgetAsOneStop) {
  DialogStage stage;
  QPushButton* ok = stage.buttons->button(QDialogButtonBox::Ok);
  // Line edit, then OK, then the spinner, then Cancel.
  QWidget::setTabOrder(stage.before, ok);
  QWidget::setTabOrder(ok, stage.widget);
  QWidget::setTabOrder(stage.widget, stage.buttons->button(QDialogButtonBox::Cancel));
  stage.Start();
  const QWidget& text = tk::qt::NativeWidget(stage.widget->spinner().TextBoxChild());
  stage.PressKey(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), ok);
  stage.PressKey(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &text);
  stage.PressKey(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), stage.buttons->button(QDialogButtonBox::Cancel));
  stage.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), &text);
  stage.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), ok);
}

}  // namespace
}  // namespace tolvane::testing
