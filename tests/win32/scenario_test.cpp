#include <gtest/gtest.h>

#include "tests/scenario/scenario_gtest.h"
#include "tests/win32/win32_input_driver.h"

namespace tolvane::testing {
namespace {

// The rows every backend runs, through SendInput into the real controls.
class Win32Scenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(Win32Scenario, EndsAsExpected) {
  Win32InputDriver driver;
  ExpectOutcome(GetParam(), RunScenario(driver, GetParam()));
}

// A real hold: the scroll bar repeats on its own timer for as long as the
// driver holds, so the accelerated hold only has to outrun the plain one.
TEST(Win32HeldArrow, AccelerateOutrunsAPlainHold) {
  Win32InputDriver driver;
  const int plain = HoldBottomArrow(driver, false, 30);
  EXPECT_GT(plain, 10);
  EXPECT_GE(HoldBottomArrow(driver, true, 30), plain + 20);
}

INSTANTIATE_TEST_SUITE_P(Spinner, Win32Scenario, ::testing::ValuesIn(SpinnerScenarios()),
                         ScenarioRowName);

}  // namespace
}  // namespace tolvane::testing
