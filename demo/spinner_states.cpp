#include "demo/spinner_states.h"

#include "toolkit/property_bag.h"

namespace tolvane::demo {

SpinnerStates MakeSpinnerStates(tk::Toolkit& toolkit, tk::Int16 heldMax) {
  SpinnerStates states{toolkit.NewWindow({"Spinner states", 6300, 900, true}), {}};
  const char* captions[] = {"Normal", "Pressed", "At Min", "At Max", "Disabled"};
  for (int i = 0; i < 5; ++i) {
    const float left = 120.0f + 1230.0f * static_cast<float>(i);
    states.window->AddLabel({captions[i], {left, 60, 1100, 255}, 2 * i});
    auto& host = states.window->AddContainer({{left, 360, 1100, 315}, 2 * i + 1});
    auto spinner = std::make_unique<Tolvane>(host);
    tk::MemoryPropertyBag empty;
    host.LoadProperties(empty);
    spinner->Max(i == 1 ? heldMax : 10);
    spinner->Value(i == 1 ? static_cast<tk::Int16>(heldMax / 2) : i == 2 ? 0 : i == 3 ? 10 : 5);
    if (i == 4) spinner->Enabled(false);
    states.spinners.push_back(std::move(spinner));
  }
  return states;
}

}  // namespace tolvane::demo
