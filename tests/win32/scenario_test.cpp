#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/scenario/scenario.h"
#include "tests/win32/win32_input_driver.h"

namespace tolvane::testing {
namespace {

class Win32Scenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(Win32Scenario, EndsAsOnEveryBackend) {
  const Scenario& row = GetParam();
  Win32InputDriver driver;
  const Outcome seen = RunScenario(driver, row);
  EXPECT_EQ(seen.value, row.value_after);
  EXPECT_EQ(seen.text, row.text_after);
  EXPECT_EQ(seen.changes, row.changes);
  EXPECT_EQ(seen.focus, row.focus_after);
}

std::string RowName(const ::testing::TestParamInfo<Scenario>& info) {
  std::string name;
  for (char c : info.param.name) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Spinner, Win32Scenario, ::testing::ValuesIn(SpinnerScenarios()), RowName);

}  // namespace
}  // namespace tolvane::testing
