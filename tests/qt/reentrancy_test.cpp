#include <gtest/gtest.h>

#include "tests/qt/qt_input_driver.h"
#include "tests/qt/qt_test_toolkit.h"
#include "tests/scenario/reentrancy_gtest.h"

namespace tolvane::testing {
namespace {

// Every trigger of Change with every thing a host may do from its handler,
// through real Qt input events off screen.
class QtReentrancy : public ::testing::TestWithParam<ReentrancyCase> {};

TEST_P(QtReentrancy, NothingBreaks) {
  QtInputDriver driver(TestToolkit());
  ExpectNoFaults(RunReentrancyCase(driver, GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Handlers, QtReentrancy, ::testing::ValuesIn(ReentrancyTable()),
                         ReentrancyRowName);

}  // namespace
}  // namespace tolvane::testing
