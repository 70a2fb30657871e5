#include "toolkit/win32/input_method.h"

#include <imm.h>

namespace tk::win32 {

std::wstring CommittedText(HWND hwnd) {
  const HIMC context = ImmGetContext(hwnd);
  if (context == nullptr) return {};
  std::wstring text;
  const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
  if (bytes > 0) {
    text.resize(static_cast<std::size_t>(bytes) / sizeof(wchar_t));
    ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(), static_cast<DWORD>(bytes));
  }
  ImmReleaseContext(hwnd, context);
  return text;
}

LPARAM CompositionOnly(LPARAM flags) {
  return flags & ~static_cast<LPARAM>(GCS_RESULTSTR | GCS_RESULTCLAUSE | GCS_RESULTREADSTR |
                                      GCS_RESULTREADCLAUSE);
}

}  // namespace tk::win32
