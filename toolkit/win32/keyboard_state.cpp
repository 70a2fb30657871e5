#include "toolkit/win32/keyboard_state.h"

#include "toolkit/types.h"

namespace tk::win32 {

int CurrentShiftState() {
  // The three keys in one query, the state GetKeyState reads: under Wine each
  // query is a trip to the server.
  BYTE keys[256] = {};
  if (!GetKeyboardState(keys)) return shift::None;
  const auto down = [&](int virtualKey) { return (keys[virtualKey] & 0x80) != 0; };
  int state = shift::None;
  if (down(VK_SHIFT)) state |= shift::Shift;
  if (down(VK_CONTROL)) state |= shift::Ctrl;
  if (down(VK_MENU)) state |= shift::Alt;
  return state;
}

void DropQueuedCharacter(HWND hwnd) {
  MSG queued;
  PeekMessageW(&queued, hwnd, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD);
}

}  // namespace tk::win32
