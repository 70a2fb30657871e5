#pragma once

#include <memory>

#include "spinner/tolvane.h"
#include "toolkit/headless/headless.h"

namespace tolvane::fuzzcheck {

// One spinner on a headless window, between a button before it and one
// after it in tab order, counting the Change events it raises. Not shown
// until the caller shows it.
struct SpinnerRig {
  SpinnerRig();

  tk::headless::HeadlessToolkit kit;
  std::unique_ptr<tk::headless::HeadlessWindow> window;
  tk::headless::HeadlessButton& before;
  tk::headless::HeadlessContainer& host;
  tk::headless::HeadlessButton& after;
  Tolvane spinner;
  tk::headless::HeadlessTextBox& text;
  tk::headless::HeadlessScrollBar& bar;
  int changes = 0;
};

}  // namespace tolvane::fuzzcheck
