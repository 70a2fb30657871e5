#pragma once

#include <string>

#include "toolkit/win32/windows_api.h"

namespace tolvane::win32 {

// A control's name as screen readers take it from the label before it.
struct LabelText {
  std::wstring name;      // the caption without its access-key mark
  std::wstring shortcut;  // "Alt+V" for "&Value", empty without one
};

// The caption of the nearest visible sibling before `control` in the
// z-order (the dialog's tab order) when that sibling is a static label.
LabelText LabelBefore(HWND control);

// A caption without its "&" marks ("&&" stays one "&"), and its access key.
LabelText ParseCaption(std::wstring_view caption);

}  // namespace tolvane::win32
