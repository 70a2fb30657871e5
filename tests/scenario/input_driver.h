#pragma once

#include <string_view>

#include "toolkit/toolkit.h"

namespace tolvane::testing {

// What a person does to a window, performed through one backend's real
// input path. The scenario table drives every backend through this.
class InputDriver {
 public:
  virtual ~InputDriver() = default;

  virtual tk::Toolkit& Toolkit() = 0;

  // Types one character into the focused control: key down, character, key up.
  virtual void TypeChar(tk::Window& window, char c) = 0;
  // Presses and releases one key (tk::key codes) on the focused control;
  // Tab, Enter and Escape reach the window's own navigation.
  virtual void PressKey(tk::Window& window, int keyCode, int shift = tk::shift::None) = 0;
  // Presses the mouse on the top or bottom arrow of the scroll bar and
  // releases it, at the arrow's real position.
  virtual void ClickArrow(tk::ScrollBar& bar, bool topArrow) = 0;
  // Holds the mouse on an arrow until the bar has auto-repeated this many
  // steps after the first (fewer when a handler ends the press), then
  // releases it.
  virtual void HoldArrow(tk::ScrollBar& bar, bool topArrow, int repeats) = 0;
  // Clicks the track between the thumb and the top or bottom arrow.
  virtual void ClickTrough(tk::ScrollBar& bar, bool aboveThumb) = 0;
  // Shows the toolkit's warning box and dismisses it as the user would.
  virtual void ShowMessageBox(std::string_view text) { Toolkit().MsgBoxExclamation(text); }
  // Turns the mouse wheel over the text box by delta (120 a notch, away
  // from the user positive), with the pointer resting over it.
  virtual void TurnWheel(tk::TextBox& box, int delta) = 0;
  // Puts text on the clipboard, as another program's copy would.
  virtual void SetClipboardText(std::string_view text) = 0;
  // Drags text from another program over the text box and drops it past
  // the end of its text, as a person does with the mouse.
  virtual void DropText(tk::TextBox& box, std::string_view text) = 0;
  // Clicks a button with the mouse (focus moves to it, then Click).
  virtual void ClickButton(tk::Button& button) = 0;
  // Delivers whatever the backend still has queued.
  virtual void Settle() {}
};

}  // namespace tolvane::testing
