#include <iostream>

#include "spinner/tolvane.h"
#include "toolkit/headless/headless.h"
#include "toolkit/property_bag.h"

// A host's own test on the installed headless toolkit: typing 72 with a
// step of 5 holds 75.
int main() {
  tk::headless::HeadlessToolkit kit;
  auto window = kit.NewHeadlessWindow({"Test", 4200, 1200, true});
  tk::headless::HeadlessContainer& host = window->AddContainer({{1400, 160, 1305, 315}, 0});
  tolvane::Tolvane spinner(host);
  tk::MemoryPropertyBag stored({{"Max", std::int64_t{100}}});
  host.LoadProperties(stored);
  spinner.Increment(5);
  window->Show();
  window->TypeText("72");
  std::cout << "headless spinner value " << spinner.ScrollBarChild().Value() << '\n';
  return spinner.ScrollBarChild().Value() == 75 ? 0 : 1;
}
