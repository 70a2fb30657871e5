#pragma once

#include <string>

#include "fuzz/checks/spinner_rig.h"
#include "toolkit/font.h"
#include "toolkit/property_bag.h"
#include "toolkit/types.h"

namespace tolvane::fuzzcheck {

// Everything of a spinner that loading its stored set may change.
struct SpinnerState {
  tk::Int16 min = 0;
  tk::Int16 max = 0;
  tk::Int16 value = 0;
  tk::Int16 increment = 0;
  bool enabled = false;
  bool textEnabled = false;
  bool barEnabled = false;
  tk::Colour foreColor = 0;
  tk::Colour backColor = 0;
  tk::Font font;
  std::string text;
  int maxLength = 0;

  friend bool operator==(const SpinnerState&, const SpinnerState&) = default;
};

SpinnerState Observe(const SpinnerRig& rig);

// Loads the bag into the rig's spinner and checks the outcome against a
// step-by-step prediction: every entry that converts and fits loads, every
// other step leaves its target alone, one warning at most, nothing thrown.
void CheckLoad(SpinnerRig& rig, tk::MemoryPropertyBag& bag);

// Writes the spinner's set and checks that each entry either is left out
// at its default or holds the spinner's state.
tk::MemoryPropertyBag CheckWrite(const SpinnerRig& rig);

}  // namespace tolvane::fuzzcheck
