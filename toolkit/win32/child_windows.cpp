#include "toolkit/win32/child_windows.h"

#include <cmath>

namespace tk::win32 {

namespace {
int Pixels(float value) { return static_cast<int>(std::lround(value)); }
}  // namespace

UniqueWindow CreateChild(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent,
                         int controlId, const wchar_t* text, void* owner) {
  // The control id travels in the menu argument for child windows.
  auto* id = reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId));
  return UniqueWindow(CreateWindowExW(exStyle, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0,
                                      0, 0, 0, parent, id, GetModuleHandleW(nullptr), owner));
}

Rect ChildBounds(HWND child) {
  RECT r{};
  if (!child || !GetWindowRect(child, &r)) return {};
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return {static_cast<float>(r.left), static_cast<float>(r.top),
          static_cast<float>(r.right - r.left), static_cast<float>(r.bottom - r.top)};
}

void MoveChild(HWND child, float left, float top, float width, float height) {
  if (!child) return;
  MoveWindow(child, Pixels(left), Pixels(top), Pixels(width), Pixels(height), TRUE);
}

bool IsInside(HWND scope, HWND window) {
  return window && scope && (window == scope || IsChild(scope, window));
}

bool SameTopLevel(HWND a, HWND b) {
  return a && b && GetAncestor(a, GA_ROOT) == GetAncestor(b, GA_ROOT);
}

bool FocusLeftForGood(HWND from, HWND next) {
  if (next) return SameTopLevel(from, next);
  return !IsWindowEnabled(from) || GetActiveWindow() == GetAncestor(from, GA_ROOT);
}

void ParkFocus(HWND scope) {
  if (!scope) return;
  HWND root = GetAncestor(scope, GA_ROOT);
  HWND focus = GetFocus();
  if (IsInside(scope, focus) || (!focus && GetActiveWindow() == root)) ::SetFocus(root);
}

void SetStyleBit(HWND hwnd, LONG_PTR bit, bool on) {
  if (!hwnd) return;
  const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
  const LONG_PTR wanted = on ? (style | bit) : (style & ~bit);
  if (wanted != style) SetWindowLongPtrW(hwnd, GWL_STYLE, wanted);
}

void ChainTabOrder(const std::vector<HWND>& siblings) {
  constexpr UINT kOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
  HWND previous = HWND_TOP;
  for (HWND hwnd : siblings) {
    SetWindowPos(hwnd, previous, 0, 0, 0, 0, kOrderOnly);
    previous = hwnd;
  }
}

WindowHandle ToHandle(HWND hwnd) { return reinterpret_cast<WindowHandle>(hwnd); }

}  // namespace tk::win32
