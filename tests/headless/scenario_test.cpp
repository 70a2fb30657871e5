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

INSTANTIATE_TEST_SUITE_P(Spinner, HeadlessScenario, ::testing::ValuesIn(SpinnerScenarios()),
                         ScenarioRowName);

}  // namespace
}  // namespace tolvane::testing
