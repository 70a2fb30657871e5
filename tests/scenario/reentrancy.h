#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "tests/scenario/input_driver.h"

namespace tolvane::testing {

// What raises the spinner's Change.
enum class Trigger {
  TypedDigit,
  Backspace,
  Up,
  Down,
  ArrowClick,
  ArrowRepeat,
  TroughClick,
  FocusOut,
  ValueAssignment,
  StoredSetLoad,
  Paste,
  Drop,
  Wheel,
};

// What the host's Change handler then does, the first time it runs.
enum class Reaction {
  AssignMembers,
  WarningBox,
  ReplaceHandler,
  ClearHandler,
  Hide,
  Disable,
  DestroySpinner,
  DestroyWindow,
};

struct ReentrancyCase {
  Trigger trigger;
  Reaction reaction;
};

// Every trigger with every reaction.
std::vector<ReentrancyCase> ReentrancyTable();

// "ArrowRepeat_DestroyWindow".
std::string NameOf(const ReentrancyCase& row);
inline void PrintTo(const ReentrancyCase& row, std::ostream* os) { *os << NameOf(row); }

// Runs one row on the driver's toolkit: a window with a button, the spinner
// (Min 0, Max 100, Increment 5, Value 50, focus in its text) and a second
// button; the handler reacts, then the gesture ends. Returns what went
// wrong that a sanitizer would not see, one line each; empty when nothing.
std::vector<std::string> RunReentrancyCase(InputDriver& driver, const ReentrancyCase& row);

}  // namespace tolvane::testing
