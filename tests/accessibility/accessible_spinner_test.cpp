#include <gtest/gtest.h>

#include <QAccessible>
#include <QFormLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <ostream>
#include <string>

#include "adapters/qt/spinner_widget.h"

namespace {

// The spinner in an ordinary form, named by its buddy label.
struct Form {
  Form() {
    auto* layout = new QFormLayout(&window);
    layout->addRow(QStringLiteral("&Amount:"), spinner);
    window.show();
  }

  QAccessibleInterface& Spinner() const { return *QAccessible::queryAccessibleInterface(spinner); }
  QLineEdit& TextBox() const { return *spinner->findChild<QLineEdit*>(); }

  QWidget window;
  tolvane::qt::SpinnerWidget* spinner = new tolvane::qt::SpinnerWidget;
};

struct RangeRow {
  std::string name;
  int minimum, maximum, value, step;
  int lower, upper;
  friend void PrintTo(const RangeRow& row, std::ostream* os) { *os << row.name; }
};

class AccessibleSpinnerRange : public ::testing::TestWithParam<RangeRow> {};

TEST_P(AccessibleSpinnerRange, IsASpinBoxWithTheValueAndTheBoundsInOrder) {
  const RangeRow& row = GetParam();
  Form form;
  form.spinner->setMinimum(row.minimum);
  form.spinner->setMaximum(row.maximum);
  form.spinner->setSingleStep(row.step);
  form.spinner->setValue(row.value);

  QAccessibleInterface& spinner = form.Spinner();
  EXPECT_EQ(spinner.role(), QAccessible::SpinBox);
  EXPECT_EQ(spinner.text(QAccessible::Name).toStdString(), "Amount:");
  QAccessibleValueInterface* value = spinner.valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->currentValue().toInt(), row.value);
  EXPECT_EQ(value->minimumValue().toInt(), row.lower);
  EXPECT_EQ(value->maximumValue().toInt(), row.upper);
  EXPECT_EQ(value->minimumStepSize().toInt(), row.step);
}

std::string RangeName(const ::testing::TestParamInfo<RangeRow>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Ranges, AccessibleSpinnerRange,
                         ::testing::Values(RangeRow{"Upward", 10, 100, 40, 5, 10, 100},
                                           // Only keys move a value between bounds the wrong way
                                           // round, and no step fits a negative range.
                                           RangeRow{"MinAboveMax", 100, 10, 100, 1, 10, 100},
                                           RangeRow{"Negative", -50, -10, -20, 2, -50, -10}),
                         RangeName);

TEST(AccessibleSpinner, TheTextIsTheTextBoxs) {
  Form form;
  form.spinner->setValue(1234);
  QAccessibleTextInterface* text = form.Spinner().textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->characterCount(), 4);
  EXPECT_EQ(text->text(0, 4).toStdString(), "1234");
  EXPECT_EQ(form.Spinner().text(QAccessible::Value).toStdString(), "1234");
  text->setCursorPosition(2);
  EXPECT_EQ(form.TextBox().cursorPosition(), 2);
}

// A screen reader polls the value while the user types; the typed text must
// stay as it is (reading the member Value would rewrite it).
TEST(AccessibleSpinner, ReadingTheValueLeavesTheTypedTextAlone) {
  Form form;
  form.spinner->setMaximum(100);
  form.spinner->setSingleStep(5);
  form.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form.window));
  form.spinner->setFocus();
  QTest::keyClicks(&form.TextBox(), QStringLiteral("7"));
  ASSERT_EQ(form.TextBox().text().toStdString(), "7");

  EXPECT_EQ(form.Spinner().valueInterface()->currentValue().toInt(), 10);
  EXPECT_EQ(form.Spinner().text(QAccessible::Value).toStdString(), "7");
  EXPECT_EQ(form.TextBox().text().toStdString(), "7");
}

TEST(AccessibleSpinner, SettingTheValueKeepsTheBounds) {
  Form form;
  form.spinner->setMaximum(100);
  form.spinner->setValue(40);
  QAccessibleValueInterface& value = *form.Spinner().valueInterface();
  value.setCurrentValue(60);
  EXPECT_EQ(form.spinner->value(), 60);
  for (const QVariant& refused : {QVariant(101), QVariant(-1), QVariant(1e9), QVariant("x")}) {
    value.setCurrentValue(refused);
    EXPECT_EQ(form.spinner->value(), 60) << refused.toString().toStdString();
  }
}

TEST(AccessibleSpinner, ItsScrollBarReadsTheValueNotTheSliderOffset) {
  Form form;
  form.spinner->setMinimum(10);
  form.spinner->setMaximum(100);
  form.spinner->setValue(40);
  QAccessibleInterface* bar =
      QAccessible::queryAccessibleInterface(form.spinner->findChild<QScrollBar*>());
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->valueInterface(), nullptr);
  EXPECT_EQ(bar->valueInterface()->currentValue().toInt(), 40);
}

}  // namespace
