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

INSTANTIATE_TEST_SUITE_P(Spinner, QtScenario, ::testing::ValuesIn(SpinnerScenarios()),
                         ScenarioRowName);

}  // namespace
}  // namespace tolvane::testing
