#include <gtest/gtest.h>

#include <string>

#include "tests/scenario/reentrancy_gtest.h"
#include "tests/win32/exception_watch.h"
#include "tests/win32/win32_input_driver.h"

namespace tolvane::testing {
namespace {

// Rows the Win32 backend does not pass yet, with why.
const char* KnownFault(const ReentrancyCase& row) {
  if (row.trigger == Trigger::FocusOut && row.reaction == Reaction::WarningBox) {
    return "the native button takes the capture after the box has eaten its release";
  }
  if (row.trigger == Trigger::StoredSetLoad && row.reaction == Reaction::DestroyWindow) {
    return "the EDIT control runs on after WM_SETTEXT's EN_CHANGE destroyed it: "
           "destroying a window from a handler is not deferred on Win32 yet";
  }
  return nullptr;
}

// Every trigger of Change with every thing a host may do from its handler,
// through SendInput into the real controls. An exception anywhere in the
// row fails it, also one that a window procedure's caller would swallow.
class Win32Reentrancy : public ::testing::TestWithParam<ReentrancyCase> {};

TEST_P(Win32Reentrancy, NothingBreaks) {
  if (const char* fault = KnownFault(GetParam())) GTEST_SKIP() << "known fault: " << fault;
  Win32InputDriver driver;
  const ExceptionWatch exceptions;
  ExpectNoFaults(RunReentrancyCase(driver, GetParam()));
  ExpectNoFaults(exceptions.Seen());
}

INSTANTIATE_TEST_SUITE_P(Handlers, Win32Reentrancy, ::testing::ValuesIn(ReentrancyTable()),
                         ReentrancyRowName);

}  // namespace
}  // namespace tolvane::testing
