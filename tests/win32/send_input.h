#pragma once

#include <functional>
#include <vector>

#include "toolkit/win32/windows_api.h"

// Real input for the Win32 test programs: what SendInput is given for keys
// and the mouse, and the loop that delivers it until its last message.
namespace tolvane::testing {

// A key pressed and released inside its modifiers, which are pressed in
// order and released in reverse.
std::vector<INPUT> KeyPress(WORD vk, const std::vector<WORD>& modifiers = {});
// The left button's press, and its release when release is true.
std::vector<INPUT> LeftClick(bool release = true);
// Fails the test unless SendInput takes all of them.
void SendInputs(const std::vector<INPUT>& inputs);

// Whether m releases vk. Alt changes which of the two a release is; either
// ends the key.
bool IsKeyUp(const MSG& m, WPARAM vk);
// A press of the left button. A quick second click on the same spot
// arrives as a double click, which the scroll bar takes as a press too.
bool IsPress(const MSG& m);

// The middle of a vertical scroll bar's top or bottom arrow on the screen.
POINT ArrowPoint(HWND bar, bool topArrow);
// The middle of a window on the screen.
POINT CentreOf(HWND window);

// Delivers messages while open() holds until `last` says one was the end
// of the input just sent. Fails the test if it never comes.
void DeliverUntil(const std::function<bool(const MSG&)>& last,
                  const std::function<void(MSG&)>& deliver, const std::function<bool()>& open);

}  // namespace tolvane::testing
