#pragma once

#include <string>
#include <string_view>

#include "toolkit/win32/windows_api.h"

namespace tk::win32 {

// The clipboard's text, or nothing when it holds none or is busy.
std::wstring ClipboardText(HWND owner);
// Replaces the clipboard's contents with text; false when it is busy.
bool SetClipboardText(std::wstring_view text);

}  // namespace tk::win32
