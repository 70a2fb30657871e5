#include <windows.h>

#include <cstdio>

#include "tolvane/spinner_window.h"

namespace {

constexpr int kDialog = 100;
constexpr int kQuantity = 200;

int changes = 0;
int lastNewValue = -1;

// Sets the spinner up by message, edits its text, reads it back, and ends
// the dialog with 0 when all of it worked.
INT_PTR CALLBACK OrderProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND spinner = GetDlgItem(dialog, kQuantity);
      bool ok = spinner != nullptr;
      ok = ok && SendMessageW(spinner, TSM_SETRANGE32, 0, 100);
      ok = ok && SendMessageW(spinner, TSM_SETINCREMENT, 5, 0);
      ok = ok && SendMessageW(spinner, TSM_SETPOS32, 0, 40);
      ok = ok && SendMessageW(spinner, TSM_GETPOS32, 0, 0) == 40;
      ok = ok && !SendMessageW(spinner, TSM_SETPOS32, 0, 101) &&
           GetLastError() == ERROR_INVALID_PARAMETER;
      changes = 0;
      SetWindowTextW(spinner, L"72");
      ok = ok && changes == 1 && lastNewValue == 75;
      ok = ok && SendMessageW(spinner, TSM_GETPOS32, 0, 0) == 75;
      if (!ok) std::fprintf(stderr, "the spinner did not answer as expected\n");
      EndDialog(dialog, ok ? 0 : 1);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kQuantity && HIWORD(wParam) == TSN_CHANGE) ++changes;
      return TRUE;
    case WM_NOTIFY: {
      const auto* notice = reinterpret_cast<const NMTOLVANEVALUE*>(lParam);
      if (notice->hdr.code == TSN_VALUECHANGED) lastNewValue = notice->newValue;
      return TRUE;
    }
    default:
      return FALSE;
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
#ifdef CONSUMER_LOADS_DLL
  // Nothing of the DLL is called, so the linker records no import: load it,
  // and loading registers the class.
  if (!LoadLibraryW(L"tolvane.dll")) return 3;
#else
  if (!TolvaneRegisterSpinnerClass(instance)) return 2;
#endif
  return static_cast<int>(
      DialogBoxParamW(instance, MAKEINTRESOURCEW(kDialog), nullptr, &OrderProc, 0));
}
