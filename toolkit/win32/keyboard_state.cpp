#include "toolkit/win32/keyboard_state.h"

#include "toolkit/types.h"

namespace tk::win32 {

namespace {
bool IsDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }
}  // namespace

int CurrentShiftState() {
  int state = shift::None;
  if (IsDown(VK_SHIFT)) state |= shift::Shift;
  if (IsDown(VK_CONTROL)) state |= shift::Ctrl;
  if (IsDown(VK_MENU)) state |= shift::Alt;
  return state;
}

void DropQueuedCharacter(HWND hwnd) {
  MSG queued;
  PeekMessageW(&queued, hwnd, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD);
}

}  // namespace tk::win32
