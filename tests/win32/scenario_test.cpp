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

INSTANTIATE_TEST_SUITE_P(Spinner, Win32Scenario, ::testing::ValuesIn(SpinnerScenarios()),
                         ScenarioRowName);

}  // namespace
}  // namespace tolvane::testing
