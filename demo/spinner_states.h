#pragma once

#include <memory>
#include <vector>

#include "spinner/tolvane.h"
#include "toolkit/toolkit.h"
#include "toolkit/types.h"
#include "toolkit/window.h"

namespace tolvane::demo {

// A window of five spinners, one in each arrow state: normal, one whose top
// arrow is to be held, at Min, at Max, disabled; each captioned above.
struct SpinnerStates {
  std::unique_ptr<tk::Window> window;
  std::vector<std::unique_ptr<Tolvane>> spinners;

  // The spinner whose top arrow is to be held.
  Tolvane& Held() const { return *spinners[1]; }
};

// The held spinner runs to heldMax and starts half way; the others hold
// 0..10. The window is not shown yet.
SpinnerStates MakeSpinnerStates(tk::Toolkit& toolkit, tk::Int16 heldMax);

}  // namespace tolvane::demo
