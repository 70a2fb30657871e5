#include "tests/qt/bare_controls.h"

#include "toolkit/qt/native.h"

namespace tolvane::testing {

BareControls::BareControls()
    : window(TestToolkit().NewWindow({"Bare controls", 4200, 1200, true})),
      before(window->AddButton({"Before", {120, 120, 1100, 400}, 0})),
      host(window->AddContainer({{1400, 160, 1305, 315}, 1})),
      text(host.AddTextBox()),
      bar(host.AddScrollBar()),
      after(window->AddButton({"After", {2900, 120, 1100, 400}, 2})) {
  text.Move(1, 1, 60, 19);
  bar.Move(68, 0, 16, 21);
  text.events.Change = [this] { log.push_back("text.Change"); };
  text.events.GotFocus = [this] { log.push_back("text.GotFocus"); };
  text.events.LostFocus = [this] { log.push_back("text.LostFocus"); };
  bar.events.Change = [this] { log.push_back("bar.Change"); };
  bar.events.GotFocus = [this] { log.push_back("bar.GotFocus"); };
  host.events.ExitFocus = [this] { log.push_back("ExitFocus"); };
  window->Show();
  QtInputDriver::Activate(tk::qt::NativeWidget(*window));
  driver.Settle();
  before.SetFocus();
  log.clear();
}

}  // namespace tolvane::testing
