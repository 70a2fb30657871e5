#include "tests/scenario/scenario.h"

#include <memory>
#include <utility>

#include "spinner/tolvane.h"
#include "toolkit/property_bag.h"

namespace tolvane::testing {

namespace {

using A = Action;
using tk::key::Backspace;
using tk::key::Delete;
using tk::key::Down;
using tk::key::End;
using tk::key::Home;
using tk::key::Left;
using tk::key::PageDown;
using tk::key::PageUp;
using tk::key::Up;
using tk::shift::Ctrl;

// The opt-in switches a row turns on.
const std::vector<tk::MemoryPropertyBag::Entry> kSelectOnStep{{"SelectOnStep", true}};
const std::vector<tk::MemoryPropertyBag::Entry> kSignedEntry{{"SignedEntry", true}};
const std::vector<tk::MemoryPropertyBag::Entry> kEditKeys{{"EditKeys", true}};
const std::vector<tk::MemoryPropertyBag::Entry> kWheelSteps{{"WheelSteps", true}};
std::vector<tk::MemoryPropertyBag::Entry> LargeChange(int step) {
  return {{"LargeChange", std::int64_t{step}}};
}

std::vector<Scenario> BuildScenarios() {
  // clang-format off
  return {
    // name, min, max, increment, value, actions, value after, text after, changes, focus
    {"tab in selects all so typing replaces", 0, 100, 5, 40, {A::Tab(), A::Type("3")}, 5, "3", 1},
    {"typed 7 snaps to 10 while the text keeps 7", 0, 100, 5, 0, {A::Tab(), A::Type("7")}, 10, "7", 1},
    {"typed 72 gives 75 shown when focus leaves", 0, 100, 5, 0,
     {A::Tab(), A::Type("72"), A::ClickElsewhere()}, 75, "75", 3, Focus::After},
    {"typed 250 clamps to Max while the text keeps 250", 0, 100, 5, 0,
     {A::Tab(), A::Type("250")}, 100, "250", 3},
    {"typed 250 shows 100 once Tab leaves", 0, 100, 5, 0,
     {A::Tab(), A::Type("250"), A::Tab()}, 100, "100", 4, Focus::After},
    {"backspace to empty gives Min 0", 0, 100, 5, 35, {A::Tab(), A::Type("\b")}, 0, "", 1},
    {"backspace to empty gives Min 10", 10, 100, 5, 35, {A::Tab(), A::Type("\b")}, 10, "", 1},
    {"Up steps toward Min", 0, 100, 5, 15, {A::Tab(), A::Key(Up)}, 10, "10", 1},
    {"Up at Min stays at Min", 0, 100, 5, 0, {A::Tab(), A::Key(Up)}, 0, "0", 0},
    {"Down steps toward Max", 0, 100, 5, 10, {A::Tab(), A::Key(Down)}, 15, "15", 1},
    {"Down at 32767 stays without overflow", 0, 32767, 1, 32767, {A::Tab(), A::Key(Down)},
     32767, "32767", 0},
    {"Down past a Max that is no multiple stops at Max", 0, 32, 5, 30, {A::Tab(), A::Key(Down)},
     32, "32", 1},
    {"shift held still steps", 0, 100, 5, 10, {A::Tab(), A::Key(Down, tk::shift::Shift)}, 15, "15", 1},
    {"Up then Down from 0 with step 1 shows 1", 0, 32767, 1, 0,
     {A::Tab(), A::Key(Up), A::Key(Down)}, 1, "1", 1},
    {"bottom arrow moves by the step without snapping", 0, 100, 5, 7, {A::BottomArrow()},
     12, "12", 1},
    {"a key after an arrow click snaps", 0, 100, 5, 7, {A::BottomArrow(), A::Key(Down)},
     20, "17", 2},
    {"an arrow click after a key step shows its value", 0, 100, 5, 10,
     {A::Tab(), A::Key(Down), A::BottomArrow()}, 20, "20", 2},
    {"top arrow moves toward Min", 0, 100, 5, 50, {A::Tab(), A::TopArrow()}, 45, "45", 1},
    {"arrow click with the text focused selects it", 0, 100, 5, 50,
     {A::Tab(), A::TopArrow(), A::Type("3")}, 5, "3", 2},
    {"a key steps from the value, not from the typed text", 0, 100, 5, 0,
     {A::Tab(), A::Type("250"), A::Key(Up)}, 95, "95", 4},
    {"Up at Min rewrites a text that differs", 0, 100, 5, 35,
     {A::Tab(), A::Type("\b"), A::Key(Up)}, 0, "0", 2},
    {"top arrow at Min changes nothing", 0, 100, 5, 0, {A::Tab(), A::TopArrow()}, 0, "0", 0},
    {"bottom arrow at Max changes nothing", 0, 100, 5, 100, {A::Tab(), A::BottomArrow()},
     100, "100", 0},
    {"arrow click from outside puts focus in the text", 0, 100, 5, 10,
     {A::Tab(), A::Tab(), A::BottomArrow()}, 15, "15", 1},
    {"letters, minus and point are dropped", 0, 100, 5, 0, {A::Tab(), A::Type("a-.5")}, 5, "5", 1},
    {"Home, End, Left and Delete still edit", 0, 1000, 1, 0,
     {A::Tab(), A::Type("123"), A::Key(Home), A::Key(Delete), A::Key(End), A::Key(Left),
      A::Type("4")}, 243, "243", 5},
    {"backspace key deletes before the caret", 0, 1000, 1, 0,
     {A::Tab(), A::Type("98"), A::Key(Backspace)}, 9, "9", 3},
    {"length cap of Max 9 takes two characters", 0, 9, 1, 0, {A::Tab(), A::Type("123")},
     9, "12", 2},
    {"next Tab leaves the spinner", 0, 100, 5, 10, {A::Tab(), A::Tab()}, 10, "10", 0, Focus::After},
    {"Shift+Tab leaves the spinner backwards", 0, 100, 5, 10, {A::Tab(), A::ShiftTab()},
     10, "10", 0, Focus::Before},
    {"Shift+Tab from after lands in the text", 0, 100, 5, 10,
     {A::Tab(), A::Tab(), A::ShiftTab(), A::Type("2")}, 5, "2", 1},
    {"negative bounds step and show a sign", -50, 50, 1, -10,
     {A::Tab(), A::Key(Up), A::Key(Up)}, -12, "-12", 2},
    {"Min above Max keeps typing at Min", 60, 40, 1, 50, {A::Tab(), A::Type("45")}, 60, "45", 2},
    {"paste of 12abc keeps 12 and the value typing 12 gives", 0, 100, 5, 0,
     {A::Tab(), A::Paste("12abc")}, 15, "12", 1},
    {"paste past the cap is cut at the cap", 0, 100, 1, 0, {A::Tab(), A::Paste("98765")},
     100, "9876", 1},
    {"paste of letters only changes nothing and raises no Change", 0, 100, 5, 40,
     {A::Tab(), A::Paste("abc")}, 40, "40", 0},
    {"paste replaces the selection", 0, 1000, 1, 40,
     {A::Tab(), A::Key(End), A::Key(Left, tk::shift::Shift), A::Paste("x7")}, 47, "47", 1},
    {"drop of 12abc goes in at the drop point as 12", 0, 10000, 1, 40,
     {A::Tab(), A::Drop("12abc")}, 4012, "4012", 1},
    {"drop past the cap is cut at the cap", 0, 1000, 1, 40, {A::Tab(), A::Drop("98765")},
     1000, "40987", 1},
    {"drop of letters only changes nothing, the selection included", 0, 10000, 1, 40,
     {A::Tab(), A::Drop("abc"), A::Type("5")}, 5, "5", 1},
    {"paste keeps its first line only", 0, 1000, 1, 0, {A::Tab(), A::Paste("3\n4")}, 3, "3", 1},
    {"paste between typed digits goes in at the caret", 0, 1000, 1, 0,
     {A::Tab(), A::Type("19"), A::Key(Left), A::Paste("-8")}, 189, "189", 3},
    {"Accelerate: steps within the first second move one increment", 0, 100, 5, 10,
     {A::Tab(), A::Key(Down), A::Key(Down), A::Key(Down), A::Key(Up)}, 20, "20", 4, Focus::Text,
     {{"Accelerate", true}}},
    {"Accelerate: arrow clicks move one increment", 0, 100, 5, 50,
     {A::Tab(), A::TopArrow(), A::TopArrow(), A::BottomArrow()}, 45, "45", 3, Focus::Text,
     {{"Accelerate", true}}},
    // SelectOnStep
    {"by default typing after Down goes in before the text", 0, 1000, 5, 70,
     {A::Tab(), A::Key(Down), A::Type("5")}, 575, "575", 2},
    {"by default typing after Up at Min goes in before the text", 0, 100, 5, 0,
     {A::Tab(), A::Key(Up), A::Type("5")}, 50, "50", 1},
    {"with SelectOnStep typing after Down replaces the text", 0, 1000, 5, 70,
     {A::Tab(), A::Key(Down), A::Type("5")}, 5, "5", 2, Focus::Text, kSelectOnStep},
    {"with SelectOnStep Up at Min keeps the text selected", 0, 100, 5, 0,
     {A::Tab(), A::Key(Up), A::Type("5")}, 5, "5", 1, Focus::Text, kSelectOnStep},
    {"with SelectOnStep and LargeChange PageDown selects the text", 0, 100, 5, 10,
     {A::Tab(), A::Key(PageDown), A::Type("3")}, 5, "3", 2, Focus::Text,
     {{"SelectOnStep", true}, {"LargeChange", std::int64_t{20}}}},
    // LargeChange
    {"by default PageDown changes nothing", 0, 100, 5, 10, {A::Tab(), A::Key(PageDown)},
     10, "10", 0},
    {"with LargeChange PageDown steps by it", 0, 100, 5, 10, {A::Tab(), A::Key(PageDown)},
     30, "30", 1, Focus::Text, LargeChange(20)},
    {"with LargeChange PageUp stops at Min", 0, 100, 5, 10, {A::Tab(), A::Key(PageUp)},
     0, "0", 1, Focus::Text, LargeChange(20)},
    {"with LargeChange PageDown saturates at 32767", 0, 32767, 1, 32760,
     {A::Tab(), A::Key(PageDown)}, 32767, "32767", 1, Focus::Text, LargeChange(32767)},
    {"with LargeChange PageDown steps from the value, not the typed text", 0, 100, 5, 0,
     {A::Tab(), A::Type("7"), A::Key(PageDown)}, 30, "30", 2, Focus::Text, LargeChange(20)},
    // SignedEntry
    {"with SignedEntry -7 snaps up to -5", -50, 50, 5, 0, {A::Tab(), A::Type("-7")},
     -5, "-7", 2, Focus::Text, kSignedEntry},
    {"with SignedEntry a lone minus counts as 0", -50, 50, 5, 20, {A::Tab(), A::Type("-")},
     0, "-", 1, Focus::Text, kSignedEntry},
    {"with SignedEntry -0 counts as 0", -50, 50, 5, 20, {A::Tab(), A::Type("-0")},
     0, "-0", 2, Focus::Text, kSignedEntry},
    {"with SignedEntry a minus after a digit is dropped", -50, 50, 1, 0,
     {A::Tab(), A::Type("5-")}, 5, "5", 1, Focus::Text, kSignedEntry},
    {"with SignedEntry a second minus is dropped", -50, 50, 1, 0,
     {A::Tab(), A::Type("-"), A::Key(Home), A::Type("-")}, 0, "-", 1, Focus::Text, kSignedEntry},
    {"with SignedEntry -60 clamps to Min and shows it once Tab leaves", -50, 50, 1, 0,
     {A::Tab(), A::Type("-60"), A::Tab()}, -50, "-50", 4, Focus::After, kSignedEntry},
    {"with SignedEntry a range not below zero still drops the minus", 0, 100, 5, 0,
     {A::Tab(), A::Type("-5")}, 5, "5", 1, Focus::Text, kSignedEntry},
    {"with SignedEntry a pasted 5- drops the minus it would misplace", -50, 50, 1, 0,
     {A::Tab(), A::Paste("5-")}, 5, "5", 1, Focus::Text, kSignedEntry},
    {"with SignedEntry a pasted --5 keeps the first minus only", -50, 50, 1, 0,
     {A::Tab(), A::Paste("--5")}, -5, "-5", 1, Focus::Text, kSignedEntry},
    {"with SignedEntry a digit typed or pasted before the minus is dropped", -50, 50, 1, 0,
     {A::Tab(), A::Type("-3"), A::Key(Home), A::Type("5"), A::Paste("7")}, -3, "-3", 2,
     Focus::Text, kSignedEntry},
    // EditKeys
    {"by default Ctrl+C and Ctrl+V do nothing", 0, 10000, 1, 12,
     {A::Tab(), A::Key('C', Ctrl), A::Key(End), A::Key('V', Ctrl)}, 12, "12", 0},
    {"by default Ctrl+A selects nothing, so typing goes in at the caret", 0, 1000, 1, 40,
     {A::Tab(), A::Key(End), A::Key('A', Ctrl), A::Type("3")}, 403, "403", 1},
    {"with EditKeys Ctrl+A selects all so typing replaces", 0, 100, 5, 40,
     {A::Tab(), A::Key(End), A::Key('A', Ctrl), A::Type("3")}, 5, "3", 1, Focus::Text, kEditKeys},
    {"with EditKeys Ctrl+C then Ctrl+V at the end doubles the text", 0, 10000, 1, 12,
     {A::Tab(), A::Key('C', Ctrl), A::Key(End), A::Key('V', Ctrl)}, 1212, "1212", 1, Focus::Text,
     kEditKeys},
    {"with EditKeys Ctrl+X cuts and Ctrl+Z undoes", 0, 100, 5, 40,
     {A::Tab(), A::Key('X', Ctrl), A::Key('Z', Ctrl)}, 40, "40", 2, Focus::Text, kEditKeys},
    // WheelSteps
    {"by default the wheel does not step", 0, 100, 5, 50, {A::Tab(), A::Wheel(120)},
     50, "50", 0},
    {"with WheelSteps a notch away steps like Up and selects", 0, 100, 5, 50,
     {A::Tab(), A::Wheel(120), A::Type("3")}, 5, "3", 2, Focus::Text, kWheelSteps},
    {"with WheelSteps two notches toward you step twice", 0, 100, 5, 50,
     {A::Tab(), A::Wheel(-240)}, 60, "60", 1, Focus::Text, kWheelSteps},
    {"with WheelSteps half notches add up", 0, 100, 5, 50,
     {A::Tab(), A::Wheel(60), A::Wheel(60)}, 45, "45", 1, Focus::Text, kWheelSteps},
    {"with WheelSteps the wheel stops at Min", 0, 100, 5, 3, {A::Tab(), A::Wheel(120)},
     0, "0", 1, Focus::Text, kWheelSteps},
    {"with WheelSteps an unfocused spinner leaves the wheel alone", 0, 100, 5, 50,
     {A::Wheel(120)}, 50, "50", 0, Focus::Before, kWheelSteps},
  };
  // clang-format on
}

// The scenario window on a toolkit: a button "Before" (tab index 0), the
// spinner (1) and a button "After" (2).
class ToolkitStage final : public ScenarioStage {
 public:
  explicit ToolkitStage(InputDriver& driver)
      : driver_(driver),
        window_(driver.Toolkit().NewWindow({"Scenario", 4200, 1200, true})),
        before_(window_->AddButton({"Before", {120, 120, 1100, 400}, 0})),
        host_(window_->AddContainer({{1400, 160, 1305, 315}, 1})),
        after_(window_->AddButton({"After", {2900, 120, 1100, 400}, 2})),
        spinner_(std::make_unique<Tolvane>(host_)) {}

  Tolvane& Spinner() override { return *spinner_; }
  void Load(tk::PropertyBag& stored) override { host_.LoadProperties(stored); }

  void Start() override {
    window_->Show();
    driver_.Settle();
    before_.SetFocus();
    driver_.Settle();
  }

  void CountChanges(std::function<void()> counter) override {
    spinner_->OnChange(std::move(counter));
  }

  void Perform(const Action& action) override {
    auto& bar = const_cast<tk::ScrollBar&>(spinner_->ScrollBarChild());
    switch (action.kind) {
      case Action::Kind::Type:
        for (char c : action.text) driver_.TypeChar(*window_, c);
        break;
      case Action::Kind::Key:
        driver_.PressKey(*window_, action.keyCode, action.shift);
        break;
      case Action::Kind::TopArrow:
      case Action::Kind::BottomArrow:
        driver_.ClickArrow(bar, action.kind == Action::Kind::TopArrow);
        break;
      case Action::Kind::Tab:
        driver_.PressKey(*window_, tk::key::Tab);
        break;
      case Action::Kind::ShiftTab:
        driver_.PressKey(*window_, tk::key::Tab, tk::shift::Shift);
        break;
      case Action::Kind::ClickElsewhere:
        driver_.ClickButton(after_);
        break;
      case Action::Kind::Paste:
        driver_.SetClipboardText(action.text);
        driver_.PressKey(*window_, tk::key::Insert, tk::shift::Shift);
        break;
      case Action::Kind::Wheel:
        driver_.TurnWheel(const_cast<tk::TextBox&>(spinner_->TextBoxChild()), action.delta);
        break;
      case Action::Kind::Drop:
        driver_.DropText(const_cast<tk::TextBox&>(spinner_->TextBoxChild()), action.text);
        break;
    }
    driver_.Settle();
  }

  Focus Focused() override {
    if (spinner_->TextBoxChild().HasFocus()) return Focus::Text;
    if (spinner_->ScrollBarChild().HasFocus()) return Focus::ScrollBar;
    if (before_.HasFocus()) return Focus::Before;
    if (after_.HasFocus()) return Focus::After;
    return Focus::Other;
  }

  void Finish() override {
    spinner_.reset();
    window_->Unload();
    driver_.Settle();
  }

 private:
  InputDriver& driver_;
  std::unique_ptr<tk::Window> window_;
  tk::Button& before_;
  tk::Container& host_;
  tk::Button& after_;
  std::unique_ptr<Tolvane> spinner_;
};

}  // namespace

const std::vector<Scenario>& SpinnerScenarios() {
  static const std::vector<Scenario> rows = BuildScenarios();
  return rows;
}

Outcome RunScenario(ScenarioStage& stage, const Scenario& row) {
  Tolvane& spinner = stage.Spinner();
  // Loaded with step 1 so that the stored value is not snapped on loading;
  // the step is assigned afterwards, as a host would.
  tk::MemoryPropertyBag stored({{"Max", std::int64_t{row.max}},
                                {"Min", std::int64_t{row.min}},
                                {"Value", std::int64_t{row.value}}});
  for (const auto& [name, value] : row.stored) stored.Set(name, value);
  stage.Load(stored);
  if (row.increment != 1) spinner.Increment(static_cast<tk::Int16>(row.increment));

  Outcome outcome;
  stage.Start();
  stage.CountChanges([&] { ++outcome.changes; });
  for (const Action& action : row.actions) stage.Perform(action);

  outcome.value = spinner.ScrollBarChild().Value();
  outcome.text = spinner.TextBoxChild().Text();
  outcome.focus = stage.Focused();
  stage.CountChanges(nullptr);
  stage.Finish();
  return outcome;
}

Outcome RunScenario(InputDriver& driver, const Scenario& row) {
  ToolkitStage stage(driver);
  return RunScenario(stage, row);
}

int HoldBottomArrow(InputDriver& driver, bool accelerate, int repeats) {
  ToolkitStage stage(driver);
  tk::MemoryPropertyBag stored({{"Max", std::int64_t{1000}}, {"Accelerate", accelerate}});
  stage.Load(stored);
  stage.Start();
  auto& bar = const_cast<tk::ScrollBar&>(stage.Spinner().ScrollBarChild());
  driver.HoldArrow(bar, false, repeats);
  driver.Settle();
  const int reached = bar.Value();
  stage.Finish();
  return reached;
}

}  // namespace tolvane::testing
