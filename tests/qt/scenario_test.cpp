#include <gtest/gtest.h>

#include "tests/qt/qt_input_driver.h"
#include "tests/qt/qt_test_toolkit.h"
#include "tests/scenario/scenario_gtest.h"

namespace tolvane::testing {
namespace {

// The rows every backend runs, through real Qt input events off screen.
class QtScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(QtScenario, EndsAsExpected) {
  QtInputDriver driver(TestToolkit());
  ExpectOutcome(GetParam(), RunScenario(driver, GetParam()));
}

// A real hold: QScrollBar repeats on its own timer, so the accelerated hold
// only has to outrun the plain one clearly.
TEST(QtHeldArrow, AccelerateOutrunsAPlainHold) {
  QtInputDriver driver(TestToolkit());
  const int plain = HoldBottomArrow(driver, false, 30);
  EXPECT_EQ(plain, 31);
  EXPECT_GE(HoldBottomArrow(driver, true, 30), plain + 20);
}

INSTANTIATE_TEST_SUITE_P(Spinner, QtScenario, ::testing::ValuesIn(SpinnerScenarios()),
                         ScenarioRowName);

}  // namespace
}  // namespace tolvane::testing
