#pragma once

#include "toolkit/win32/windows_api.h"

namespace tk::win32 {

// Shift, Ctrl and Alt as tk::shift bits, from the keyboard state of the
// message being handled.
int CurrentShiftState();

// Removes the WM_CHAR that TranslateMessage queued for the key now being
// handled, if there is one.
void DropQueuedCharacter(HWND hwnd);

}  // namespace tk::win32
