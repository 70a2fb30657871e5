#pragma once

#include <vector>

#include "toolkit/types.h"
#include "toolkit/win32/handles.h"

namespace tk::win32 {

// Creates a visible child window of a system or registered class.
UniqueWindow CreateChild(const wchar_t* windowClass, DWORD style, DWORD exStyle, HWND parent,
                         int controlId, const wchar_t* text = L"", void* owner = nullptr);

// Position and size in the parent's client pixels.
Rect ChildBounds(HWND child);
// Moves and sizes a child, rounding to whole pixels.
void MoveChild(HWND child, float left, float top, float width, float height);

// True when `window` is `scope` or one of its descendants.
bool IsInside(HWND scope, HWND window);
// True when both windows belong to the same top-level window.
bool SameTopLevel(HWND a, HWND b);
// True when focus leaving `from` for `next` is a loss the controls report:
// a move within the same top-level window, or to no window while that one
// stays active or `from` has just been disabled. Focus going to another
// top-level window (a message box, another program) is not.
bool FocusLeftForGood(HWND from, HWND next);
// Moves the keyboard focus out of `scope` to its top-level window, where no
// control holds it yet Tab still works.
void ParkFocus(HWND scope);

// Sets or clears one style bit of a window.
void SetStyleBit(HWND hwnd, LONG_PTR bit, bool on);

// Orders sibling windows so that dialog navigation visits them in turn.
void ChainTabOrder(const std::vector<HWND>& siblings);

WindowHandle ToHandle(HWND hwnd);

}  // namespace tk::win32
