#include "tests/scenario/reentrancy.h"

#include <array>
#include <memory>

#include "spinner/tolvane.h"
#include "toolkit/property_bag.h"

namespace tolvane::testing {

namespace {

constexpr std::array kTriggers = {
    Trigger::TypedDigit,      Trigger::Backspace,     Trigger::Up,          Trigger::Down,
    Trigger::ArrowClick,      Trigger::ArrowRepeat,   Trigger::TroughClick, Trigger::FocusOut,
    Trigger::ValueAssignment, Trigger::StoredSetLoad, Trigger::Paste,       Trigger::Drop,
    Trigger::Wheel,
};
constexpr std::array kReactions = {
    Reaction::AssignMembers,  Reaction::WarningBox,    Reaction::ReplaceHandler,
    Reaction::ClearHandler,   Reaction::Hide,          Reaction::Disable,
    Reaction::DestroySpinner, Reaction::DestroyWindow,
};

const char* TriggerName(Trigger t) {
  switch (t) {
    case Trigger::TypedDigit:
      return "TypedDigit";
    case Trigger::Backspace:
      return "Backspace";
    case Trigger::Up:
      return "Up";
    case Trigger::Down:
      return "Down";
    case Trigger::ArrowClick:
      return "ArrowClick";
    case Trigger::ArrowRepeat:
      return "ArrowRepeat";
    case Trigger::TroughClick:
      return "TroughClick";
    case Trigger::FocusOut:
      return "FocusOut";
    case Trigger::ValueAssignment:
      return "ValueAssignment";
    case Trigger::StoredSetLoad:
      return "StoredSetLoad";
    case Trigger::Paste:
      return "Paste";
    case Trigger::Drop:
      return "Drop";
    case Trigger::Wheel:
      return "Wheel";
  }
  return "?";
}

const char* ReactionName(Reaction r) {
  switch (r) {
    case Reaction::AssignMembers:
      return "AssignMembers";
    case Reaction::WarningBox:
      return "WarningBox";
    case Reaction::ReplaceHandler:
      return "ReplaceHandler";
    case Reaction::ClearHandler:
      return "ClearHandler";
    case Reaction::Hide:
      return "Hide";
    case Reaction::Disable:
      return "Disable";
    case Reaction::DestroySpinner:
      return "DestroySpinner";
    case Reaction::DestroyWindow:
      return "DestroyWindow";
  }
  return "?";
}

// These take the first handler out: it runs once. (Hiding or disabling may
// raise one more Change, as focus leaves and the text shows the value.)
bool RunsOnce(Reaction r) {
  return r == Reaction::ReplaceHandler || r == Reaction::ClearHandler ||
         r == Reaction::DestroySpinner || r == Reaction::DestroyWindow;
}

// These end the gesture: an auto-repeat steps no further.
bool EndsGesture(Reaction r) { return r == Reaction::Hide || r == Reaction::Disable; }

// The host program: it owns the window and the spinner separately, as a
// form object would, and may drop either from the handler.
struct Host {
  std::unique_ptr<tk::Window> window;
  tk::Button* before = nullptr;
  tk::Button* after = nullptr;
  std::unique_ptr<Tolvane> spinner;
  int runs = 0;
  int laterRuns = 0;
  int valueAtFirstRun = 0;
  std::size_t payloadSeen = 0;
};

tk::ScrollBar& BarOf(Tolvane& spinner) {
  return const_cast<tk::ScrollBar&>(spinner.ScrollBarChild());
}

tk::TextBox& TextOf(Tolvane& spinner) { return const_cast<tk::TextBox&>(spinner.TextBoxChild()); }

void AssignEveryMember(Tolvane& spinner) {
  spinner.Max(90);
  spinner.Min(0);
  spinner.Increment(5);
  spinner.Value(20);
  spinner.Font(spinner.Font());
  spinner.ForeColor(spinner.ForeColor());
  spinner.BackColor(spinner.BackColor());
  spinner.Enabled(true);
  spinner.Refresh();
  (void)spinner.Enabled();
  (void)spinner.Value();
}

void React(InputDriver& driver, Host& host, Reaction reaction) {
  switch (reaction) {
    case Reaction::AssignMembers:
      AssignEveryMember(*host.spinner);
      return;
    case Reaction::WarningBox:
      driver.ShowMessageBox("Changed");
      return;
    case Reaction::ReplaceHandler:
      host.spinner->OnChange([&host] { ++host.laterRuns; });
      return;
    case Reaction::ClearHandler:
      host.spinner->OnChange(nullptr);
      return;
    case Reaction::Hide:
      host.window->Unload();
      return;
    case Reaction::Disable:
      host.spinner->Enabled(false);
      return;
    case Reaction::DestroySpinner:
      host.spinner.reset();
      return;
    case Reaction::DestroyWindow:
      host.window.reset();
      return;
  }
}

void Open(InputDriver& driver, Host& host) {
  host.window = driver.Toolkit().NewWindow({"Reentrancy", 4200, 1200, true});
  host.before = &host.window->AddButton({"Before", {120, 120, 1100, 400}, 0});
  tk::Container& box = host.window->AddContainer({{1400, 160, 1305, 315}, 1});
  host.after = &host.window->AddButton({"After", {2900, 120, 1100, 400}, 2});
  host.spinner = std::make_unique<Tolvane>(box);
  tk::MemoryPropertyBag stored(
      {{"Max", std::int64_t{100}}, {"Min", std::int64_t{0}}, {"Value", std::int64_t{50}}});
  box.LoadProperties(stored);
  host.spinner->Increment(5);
  host.window->Show();
  driver.Settle();
  host.before->SetFocus();
  driver.Settle();
  driver.PressKey(*host.window, tk::key::Tab);
  driver.Settle();
}

void Fire(InputDriver& driver, Host& host, Trigger trigger) {
  tk::Window& window = *host.window;
  switch (trigger) {
    case Trigger::TypedDigit:
      driver.TypeChar(window, '7');
      return;
    case Trigger::Backspace:
      driver.PressKey(window, tk::key::Backspace);
      return;
    case Trigger::Up:
      driver.PressKey(window, tk::key::Up);
      return;
    case Trigger::Down:
      driver.PressKey(window, tk::key::Down);
      return;
    case Trigger::ArrowClick:
      driver.ClickArrow(BarOf(*host.spinner), false);
      return;
    case Trigger::ArrowRepeat:
      driver.HoldArrow(BarOf(*host.spinner), true, 3);
      return;
    case Trigger::TroughClick:
      driver.ClickTrough(BarOf(*host.spinner), false);
      return;
    case Trigger::FocusOut:
      driver.ClickButton(*host.after);
      return;
    case Trigger::ValueAssignment:
      host.spinner->Value(30);
      return;
    case Trigger::StoredSetLoad: {
      tk::MemoryPropertyBag stored({{"Max", std::int64_t{100}}, {"Value", std::int64_t{30}}});
      host.spinner->ContainerOf().LoadProperties(stored);
      return;
    }
    case Trigger::Paste:
      driver.SetClipboardText("5");
      driver.PressKey(window, tk::key::Insert, tk::shift::Shift);
      return;
    case Trigger::Drop:
      driver.DropText(TextOf(*host.spinner), "5");
      return;
    case Trigger::Wheel:
      host.spinner->WheelSteps(true);
      driver.TurnWheel(TextOf(*host.spinner), -120);
      return;
  }
}

}  // namespace

std::vector<ReentrancyCase> ReentrancyTable() {
  std::vector<ReentrancyCase> rows;
  for (const Trigger t : kTriggers) {
    for (const Reaction r : kReactions) rows.push_back({t, r});
  }
  return rows;
}

std::string NameOf(const ReentrancyCase& row) {
  return std::string(TriggerName(row.trigger)) + "_" + ReactionName(row.reaction);
}

std::vector<std::string> RunReentrancyCase(InputDriver& driver, const ReentrancyCase& row) {
  std::vector<std::string> faults;
  Host host;
  Open(driver, host);
  // A focus-out changes the text only when it shows a typed number that
  // differs from the value: 7 snaps to 10.
  if (row.trigger == Trigger::FocusOut) driver.TypeChar(*host.window, '7');
  driver.Settle();

  // Captures enough to live on the heap, and reads it after reacting: if
  // the running handler had been freed, the read would be of freed memory.
  host.spinner->OnChange([&driver, &host, reaction = row.reaction, payload = std::string(64, 'p')] {
    if (++host.runs == 1) {
      host.valueAtFirstRun = host.spinner->ScrollBarChild().Value();
      React(driver, host, reaction);
    }
    host.payloadSeen += payload.size() + static_cast<std::size_t>(payload.back() == 'p');
  });
  Fire(driver, host, row.trigger);
  driver.Settle();

  if (host.runs == 0) faults.emplace_back("the handler never ran");
  if (RunsOnce(row.reaction) && host.runs != 1) {
    faults.push_back("the handler ran " + std::to_string(host.runs) + " times, not once");
  }
  if (host.payloadSeen != 65 * static_cast<std::size_t>(host.runs)) {
    faults.emplace_back("the handler lost what it captured");
  }
  if (driver.Toolkit().GetCapture() != 0) faults.emplace_back("the mouse capture was kept");
  if (EndsGesture(row.reaction) && host.spinner &&
      host.spinner->ScrollBarChild().Value() != host.valueAtFirstRun) {
    faults.emplace_back("the gesture went on stepping");
  }

  // The program goes on: a surviving spinner still edits and notifies.
  if (host.spinner && host.window && host.window->IsLoaded() &&
      host.spinner->ScrollBarChild().Enabled()) {
    const tk::Int16 value = host.spinner->ScrollBarChild().Value();
    if (value < host.spinner->Min() || value > host.spinner->Max()) {
      faults.emplace_back("the value left its bounds");
    }
    host.spinner->OnChange([&host] { ++host.laterRuns; });
    const int before = host.laterRuns;
    host.spinner->Value(host.spinner->Min());
    driver.Settle();
    if (host.laterRuns == before && value != host.spinner->Min()) {
      faults.emplace_back("a later Value assignment raised no Change");
    }
  }
  host.spinner.reset();
  if (host.window) host.window->Unload();
  driver.Settle();
  host.window.reset();
  driver.Settle();
  return faults;
}

}  // namespace tolvane::testing
