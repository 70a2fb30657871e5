#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/scenario/input_driver.h"
#include "toolkit/property_bag.h"

namespace tolvane {
class Tolvane;
}

namespace tolvane::testing {

// One thing a person does in the scenario window.
struct Action {
  enum class Kind {
    Type,
    Key,
    TopArrow,
    BottomArrow,
    Tab,
    ShiftTab,
    ClickElsewhere,
    Paste,
    Wheel,
    Drop
  };
  Kind kind = Kind::Type;
  std::string text = {};  // Type: the characters; Paste: the clipboard's text; Drop: the text
  int keyCode = 0;        // Key
  int shift = 0;          // Key
  int delta = 0;          // Wheel: 120 a notch, away from the user positive

  static Action Type(std::string chars) { return {Kind::Type, std::move(chars)}; }
  static Action Key(int code, int shiftState = 0) { return {Kind::Key, {}, code, shiftState}; }
  static Action TopArrow() { return {Kind::TopArrow}; }
  static Action BottomArrow() { return {Kind::BottomArrow}; }
  static Action Tab() { return {Kind::Tab}; }
  static Action ShiftTab() { return {Kind::ShiftTab}; }
  static Action ClickElsewhere() { return {Kind::ClickElsewhere}; }
  // Copies text to the clipboard and pastes it with Shift+Insert.
  static Action Paste(std::string chars) { return {Kind::Paste, std::move(chars)}; }
  static Action Wheel(int turn) { return {Kind::Wheel, {}, 0, 0, turn}; }
  // Drags text from another program and drops it on the text box, past the
  // end of its text.
  static Action Drop(std::string chars) { return {Kind::Drop, std::move(chars)}; }
};

enum class Focus { Before, Text, ScrollBar, After, Other };

struct Scenario {
  std::string name;  // says what the row shows, e.g. "typed 7 snaps to 10"
  int min = 0, max = 100, increment = 5, value = 0;
  std::vector<Action> actions;
  // Expected afterwards. The value is read from the scroll bar (reading the
  // spinner's Value would rewrite the text).
  int value_after = 0;
  std::string text_after;
  int changes = 0;  // Change events raised during the actions
  Focus focus_after = Focus::Text;
  // Further entries of the row's stored set, e.g. {"Accelerate", true}.
  std::vector<tk::MemoryPropertyBag::Entry> stored = {};
};

// gtest prints a row by its name.
inline void PrintTo(const Scenario& row, std::ostream* os) { *os << row.name; }

struct Outcome {
  int value = 0;
  std::string text;
  int changes = 0;
  Focus focus = Focus::Other;
};

// The rows every backend must pass.
const std::vector<Scenario>& SpinnerScenarios();

// Where a row runs: a window with a control before the spinner (in tab
// order) and one after it, and a person acting through real input.
class ScenarioStage {
 public:
  virtual ~ScenarioStage() = default;

  virtual Tolvane& Spinner() = 0;
  // Hands the spinner its stored set.
  virtual void Load(tk::PropertyBag& stored) = 0;
  // Shows the window and puts focus on the control before the spinner.
  virtual void Start() = 0;
  // Counts the spinner's Change events from now on (nullptr: stops).
  virtual void CountChanges(std::function<void()> counter) = 0;
  virtual void Perform(const Action& action) = 0;
  virtual Focus Focused() = 0;
  // Closes the window.
  virtual void Finish() = 0;
};

// Runs a row on a stage and reports what it sees.
Outcome RunScenario(ScenarioStage& stage, const Scenario& row);

// Opens the scenario window on the driver's toolkit: a button "Before" (tab
// index 0), the spinner (1) loaded with the row's Min, Max, Increment and
// Value, and a button "After" (2); shows it, puts focus on "Before", runs
// the actions and reports what it sees.
Outcome RunScenario(InputDriver& driver, const Scenario& row);

// Holds the bottom arrow of a spinner 0..1000 stepping by 1, with Accelerate
// on or off, for that many auto-repeats in the scenario window; returns the
// value reached. How long a repeat takes is the backend's own, so only the
// headless result is exact.
int HoldBottomArrow(InputDriver& driver, bool accelerate, int repeats);

}  // namespace tolvane::testing
