#include <gtest/gtest.h>

#include "tests/headless/headless_input_driver.h"
#include "tests/scenario/scenario_gtest.h"

namespace tolvane::testing {
namespace {

// The rows every backend runs, through the headless toolkit's simulated user.
class HeadlessScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(HeadlessScenario, EndsAsExpected) {
  HeadlessInputDriver driver;
  ExpectOutcome(GetParam(), RunScenario(driver, GetParam()));
}

// The simulated bar repeats 500 ms after the press, then every 50 ms: the
// repeats from one second after the first go 5 increments at a time.
TEST(HeadlessHeldArrow, AccelerateMultipliesTheStepsAfterOneSecond) {
  HeadlessInputDriver driver;
  EXPECT_EQ(HoldBottomArrow(driver, false, 30), 31);
  EXPECT_EQ(HoldBottomArrow(driver, true, 30), 21 + 10 * 5);
}

INSTANTIATE_TEST_SUITE_P(Spinner, HeadlessScenario, ::testing::ValuesIn(SpinnerScenarios()),
                         ScenarioRowName);

}  // namespace
}  // namespace tolvane::testing
