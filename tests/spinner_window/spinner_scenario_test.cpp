#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>

#include "tests/scenario/scenario_gtest.h"
#include "tests/spinner_window/spinner_dialog.h"
#include "tolvane/spinner_window.h"
#include "toolkit/property_value.h"
#include "toolkit/win32/clipboard.h"
#include "toolkit/win32/wide_text.h"

namespace tolvane::testing {
namespace {

// The rows every backend runs, on the spinner a dialog template made, set
// up and read only through its messages, with the Change count taken from
// the parent's TSN_CHANGE notifications.
Outcome RunOnDialog(const Scenario& row) {
  SpinnerDialog dialog;
  // Loaded with step 1 so the stored value is not snapped, then the step.
  const std::string stored = "{\"Max\":" + std::to_string(row.max) +
                             ",\"Min\":" + std::to_string(row.min) +
                             ",\"Value\":" + std::to_string(row.value) + "}";
  EXPECT_TRUE(dialog.Send(TSM_SETPROPERTIES, 0, reinterpret_cast<LPARAM>(stored.c_str())));
  if (row.increment != 1) {
    EXPECT_TRUE(dialog.Send(TSM_SETINCREMENT, static_cast<WPARAM>(row.increment)));
  }
  // The row's switches through their own messages.
  for (const auto& [name, value] : row.stored) {
    const WPARAM on = tk::ToBool(value) ? TRUE : FALSE;
    const LPARAM bit = name == "WheelSteps"     ? TSO_WHEELSTEPS
                       : name == "SelectOnStep" ? TSO_SELECTONSTEP
                       : name == "EditKeys"     ? TSO_EDITKEYS
                       : name == "SignedEntry"  ? TSO_SIGNEDENTRY
                                                : 0;
    if (name == "Accelerate") {
      EXPECT_TRUE(dialog.Send(TSM_SETACCELERATE, on));
      EXPECT_EQ(dialog.Send(TSM_GETACCELERATE), static_cast<LRESULT>(on));
    } else if (name == "LargeChange") {
      const auto step = static_cast<WPARAM>(std::get<std::int64_t>(value));
      EXPECT_TRUE(dialog.Send(TSM_SETLARGECHANGE, step));
    } else if (bit != 0) {
      dialog.Send(TSM_SETOPTIONS, static_cast<WPARAM>(bit), on ? bit : 0);
      EXPECT_EQ(dialog.Send(TSM_GETOPTIONS) & bit, on ? bit : 0);
    } else {
      ADD_FAILURE() << "no message for " << name;
    }
  }
  dialog.Show();
  SetFocus(dialog.Item(IDC_BEFORE));
  dialog.Settle();
  dialog.notices.clear();

  for (const Action& action : row.actions) {
    switch (action.kind) {
      case Action::Kind::Type:
        dialog.Type(action.text);
        break;
      case Action::Kind::Key:
        dialog.PressKey(static_cast<WORD>(action.keyCode), (action.shift & tk::shift::Shift) != 0,
                        (action.shift & tk::shift::Alt) != 0,
                        (action.shift & tk::shift::Ctrl) != 0);
        break;
      case Action::Kind::TopArrow:
      case Action::Kind::BottomArrow:
        dialog.ClickArrow(action.kind == Action::Kind::TopArrow);
        break;
      case Action::Kind::Tab:
        dialog.PressKey(VK_TAB);
        break;
      case Action::Kind::ShiftTab:
        dialog.PressKey(VK_TAB, true);
        break;
      case Action::Kind::ClickElsewhere:
        dialog.Click(dialog.Item(IDC_AFTER));
        break;
      case Action::Kind::Paste:
        tk::win32::SetClipboardText(tk::win32::Widen(action.text));
        dialog.PressKey(VK_INSERT, true);
        break;
      case Action::Kind::Wheel:
        dialog.TurnWheel(action.delta);
        break;
      case Action::Kind::Drop:
        dialog.DropText(tk::win32::Widen(action.text));
        break;
    }
  }

  Outcome outcome;
  outcome.value = dialog.Value();
  outcome.text = tk::win32::Narrow(dialog.SpinnerText());
  for (const Notice& n : dialog.notices) outcome.changes += n.code == TSN_CHANGE ? 1 : 0;
  const HWND focus = GetFocus();
  outcome.focus = focus == dialog.Text()             ? Focus::Text
                  : focus == dialog.Bar()            ? Focus::ScrollBar
                  : focus == dialog.Item(IDC_BEFORE) ? Focus::Before
                  : focus == dialog.Item(IDC_AFTER)  ? Focus::After
                                                     : Focus::Other;
  return outcome;
}

class SpinnerWindowScenario : public ::testing::TestWithParam<Scenario> {};

TEST_P(SpinnerWindowScenario, EndsAsExpected) {
  ExpectOutcome(GetParam(), RunOnDialog(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Spinner, SpinnerWindowScenario, ::testing::ValuesIn(SpinnerScenarios()),
                         ScenarioRowName);

}  // namespace
}  // namespace tolvane::testing
