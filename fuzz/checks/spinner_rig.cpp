#include "fuzz/checks/spinner_rig.h"

namespace tolvane::fuzzcheck {

using tk::headless::AsHeadless;

SpinnerRig::SpinnerRig()
    : window(kit.NewHeadlessWindow({"Fuzz", 4200, 1200, true})),
      before(window->AddButton({"Before", {120, 120, 1100, 400}, 0})),
      host(window->AddContainer({{1400, 160, 1305, 315}, 1})),
      after(window->AddButton({"After", {2900, 120, 1100, 400}, 2})),
      spinner(host),
      // The spinner hands out its children read-only; the rig plays the user.
      text(AsHeadless(const_cast<tk::TextBox&>(spinner.TextBoxChild()))),
      bar(AsHeadless(const_cast<tk::ScrollBar&>(spinner.ScrollBarChild()))) {
  spinner.OnChange([this] { ++changes; });
}

}  // namespace tolvane::fuzzcheck
