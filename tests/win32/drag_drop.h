#pragma once

#include <string_view>

#include "toolkit/win32/windows_api.h"

namespace tolvane::testing {

// Drags text, offered as a copy or a move, from a source of this program to
// a point of the screen and drops it there through OLE's own drag loop, as
// another program's drag would arrive. Returns the effect the target chose
// (DROPEFFECT_NONE when it took nothing).
DWORD DragTextTo(POINT screen, std::wstring_view text);

}  // namespace tolvane::testing
