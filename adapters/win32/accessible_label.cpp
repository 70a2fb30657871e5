#include "adapters/win32/accessible_label.h"

#include <cwctype>
#include <iterator>

namespace tolvane::win32 {

namespace {

bool IsLabel(HWND hwnd) {
  wchar_t name[16] = {};
  GetClassNameW(hwnd, name, static_cast<int>(std::size(name)));
  if (_wcsicmp(name, L"Static") == 0) return true;
  return (SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) != 0;
}

}  // namespace

LabelText ParseCaption(std::wstring_view caption) {
  LabelText text;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != L'&' && text.shortcut.empty()) {
        text.shortcut = L"Alt+";
        text.shortcut += static_cast<wchar_t>(std::towupper(caption[i]));
      }
    }
    text.name += caption[i];
  }
  return text;
}

LabelText LabelBefore(HWND control) {
  for (HWND sibling = GetWindow(control, GW_HWNDPREV); sibling;
       sibling = GetWindow(sibling, GW_HWNDPREV)) {
    // Its own style, not IsWindowVisible: a dialog not shown yet has names too.
    if (!(GetWindowLongPtrW(sibling, GWL_STYLE) & WS_VISIBLE)) continue;
    if (!IsLabel(sibling)) return {};
    std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(sibling)) + 1, L'\0');
    caption.resize(static_cast<std::size_t>(
        GetWindowTextW(sibling, caption.data(), static_cast<int>(caption.size()))));
    return ParseCaption(caption);
  }
  return {};
}

}  // namespace tolvane::win32
