#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/qt/qt_input_driver.h"
#include "tests/qt/qt_test_toolkit.h"
#include "tests/scenario/scenario.h"

namespace tolvane::testing {
namespace {

class QtScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(QtScenario, EndsAsExpected) {
  const Scenario& row = GetParam();
  QtInputDriver driver(TestToolkit());
  const Outcome seen = RunScenario(driver, row);
  EXPECT_EQ(seen.value, row.value_after);
  EXPECT_EQ(seen.text, row.text_after);
  EXPECT_EQ(seen.changes, row.changes);
  EXPECT_EQ(seen.focus, row.focus_after);
}

std::string RowName(const ::testing::TestParamInfo<Scenario>& info) {
  std::string name;
  for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Spinner, QtScenario, ::testing::ValuesIn(SpinnerScenarios()), RowName);

}  // namespace
}  // namespace tolvane::testing
