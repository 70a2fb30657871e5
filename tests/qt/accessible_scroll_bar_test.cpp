#include <gtest/gtest.h>

#include <QAccessible>
#include <QScrollBar>
#include <ostream>
#include <string>

#include "tests/qt/bare_controls.h"
#include "toolkit/qt/native.h"

namespace tolvane::testing {
namespace {

struct RangeRow {
  std::string name;
  int min, max, value, step;
  int lower, upper;
  friend void PrintTo(const RangeRow& row, std::ostream* os) { *os << row.name; }
};

class AccessibleScrollBar : public ::testing::TestWithParam<RangeRow> {};

// The Qt slider runs from 0 at Min; assistive technology must read the
// contract's numbers, with the smaller bound as its minimum.
TEST_P(AccessibleScrollBar, ReadsTheValueAndBoundsNotTheSliderOffset) {
  const RangeRow& row = GetParam();
  BareControls f;
  f.bar.SetMin(static_cast<tk::Int16>(row.min));
  f.bar.SetMax(static_cast<tk::Int16>(row.max));
  f.bar.SetValue(static_cast<tk::Int16>(row.value));
  f.bar.SetSmallChange(static_cast<tk::Int16>(row.step));

  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&tk::qt::NativeWidget(f.bar));
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::ScrollBar);
  QAccessibleValueInterface* value = iface->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->currentValue().toInt(), row.value);
  EXPECT_EQ(value->minimumValue().toInt(), row.lower);
  EXPECT_EQ(value->maximumValue().toInt(), row.upper);
  EXPECT_EQ(value->minimumStepSize().toInt(), row.step);
  EXPECT_EQ(iface->text(QAccessible::Value), QString::number(row.value));

  // Setting from outside would leave the spinner's text behind the bar.
  value->setCurrentValue(row.lower);
  EXPECT_EQ(f.bar.Value(), row.value);
}

std::string RangeName(const ::testing::TestParamInfo<RangeRow>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Ranges, AccessibleScrollBar,
                         ::testing::Values(RangeRow{"Upward", 10, 100, 40, 5, 10, 100},
                                           RangeRow{"Inverted", 100, 10, 40, 5, 10, 100},
                                           RangeRow{"Negative", -50, -10, -20, 2, -50, -10},
                                           RangeRow{"Full", -32768, 32767, 32767, 1, -32768,
                                                    32767}),
                         RangeName);

TEST(AccessibleScrollBar, APlainQScrollBarKeepsQtsOwnInterface) {
  QScrollBar plain(Qt::Vertical);
  plain.setRange(0, 50);
  plain.setValue(30);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&plain);
  ASSERT_NE(iface, nullptr);
  ASSERT_NE(iface->valueInterface(), nullptr);
  EXPECT_EQ(iface->valueInterface()->currentValue().toInt(), 30);
  iface->valueInterface()->setCurrentValue(20);
  EXPECT_EQ(plain.value(), 20);
}

}  // namespace
}  // namespace tolvane::testing
