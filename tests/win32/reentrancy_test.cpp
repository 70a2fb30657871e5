#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/reentrancy_gtest.h"
#include "tests/win32/exception_watch.h"
#include "tests/win32/procedure_watch.h"
#include "tests/win32/win32_input_driver.h"

namespace tolvane::testing {
namespace {

// Every trigger of Change with every thing a host may do from its handler,
// through SendInput into the real controls. An exception anywhere in the
// row fails it, also one that a window procedure's caller would swallow, as
// does a window destroyed while a procedure of its own is still running.
class Win32Reentrancy : public ::testing::TestWithParam<ReentrancyCase> {};

TEST_P(Win32Reentrancy, NothingBreaks) {
  Win32InputDriver driver;
  const ExceptionWatch exceptions;
  const ProcedureWatch procedures;
  ExpectNoFaults(RunReentrancyCase(driver, GetParam()));
  ExpectNoFaults(exceptions.Seen());
  ExpectNoFaults(procedures.Seen());
}

INSTANTIATE_TEST_SUITE_P(Handlers, Win32Reentrancy, ::testing::ValuesIn(ReentrancyTable()),
                         ReentrancyRowName);

}  // namespace
}  // namespace tolvane::testing
