#include <gtest/gtest.h>

#include "tests/qt_widget/dialog_stage.h"
#include "tests/scenario/scenario_gtest.h"

namespace tolvane::testing {
namespace {

// The rows every backend runs, on the widget in a plain QDialog, through
// real Qt input events off screen.
class WidgetScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(WidgetScenario, EndsAsExpected) {
  DialogStage stage;
  ExpectOutcome(GetParam(), RunScenario(stage, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Spinner, WidgetScenario, ::testing::ValuesIn(SpinnerScenarios()),
                         ScenarioRowName);

}  // namespace
}  // namespace tolvane::testing
