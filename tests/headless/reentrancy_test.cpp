#include <gtest/gtest.h>

#include "tests/headless/headless_input_driver.h"
#include "tests/scenario/reentrancy_gtest.h"

namespace tolvane::testing {
namespace {

// Every trigger of Change with every thing a host may do from its handler,
// through the headless toolkit's simulated user.
class HeadlessReentrancy : public ::testing::TestWithParam<ReentrancyCase> {};

TEST_P(HeadlessReentrancy, NothingBreaks) {
  HeadlessInputDriver driver;
  ExpectNoFaults(RunReentrancyCase(driver, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Handlers, HeadlessReentrancy, ::testing::ValuesIn(ReentrancyTable()),
                         ReentrancyRowName);

}  // namespace
}  // namespace tolvane::testing
