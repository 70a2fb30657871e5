#pragma once

#include <string>

#include "toolkit/win32/windows_api.h"

namespace tk::win32 {

// The text an input method has just committed to a window (what
// WM_IME_COMPOSITION's GCS_RESULTSTR announces), or nothing.
std::wstring CommittedText(HWND hwnd);

// WM_IME_COMPOSITION's flags without those of a commit: what is left is the
// composition still being made.
LPARAM CompositionOnly(LPARAM flags);

}  // namespace tk::win32
