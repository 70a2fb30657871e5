#include "demo/win32/compare_dialog.h"

#include "demo/win32/compare_ids.h"
#include "tolvane/spinner_window.h"

namespace tolvane::demo {

namespace {

constexpr int kMin = 0;
constexpr int kMax = 100;
constexpr int kStep = 5;
constexpr int kStart = 10;
// Top left of the screen, clear of Form1 in its centre.
constexpr int kPlace = 40;

void SetUp(HWND dialog) {
  HWND spinner = GetDlgItem(dialog, IDC_COMPARE_SPINNER);
  SendMessageW(spinner, TSM_SETRANGE32, kMin, kMax);
  SendMessageW(spinner, TSM_SETINCREMENT, kStep, 0);
  SendMessageW(spinner, TSM_SETPOS32, 0, kStart);

  HWND updown = GetDlgItem(dialog, IDC_COMPARE_UPDOWN);
  SendMessageW(updown, UDM_SETRANGE32, kMin, kMax);
  UDACCEL step{0, kStep};
  SendMessageW(updown, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&step));
  SendMessageW(updown, UDM_SETPOS32, 0, kStart);

  SetWindowPos(dialog, nullptr, kPlace, kPlace, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

INT_PTR CALLBACK CompareProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetUp(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        DestroyWindow(dialog);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

Comparison::Comparison(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&controls);
  if (!TolvaneRegisterSpinnerClass(instance)) return;
  dialog_ = CreateDialogParamW(instance, MAKEINTRESOURCEW(IDD_COMPARE), nullptr, &CompareProc, 0);
  if (dialog_) ShowWindow(dialog_, SW_SHOWNOACTIVATE);
}

Comparison::~Comparison() {
  // Closed by its user already, or still open when Form1 ends the program.
  if (dialog_ && IsWindow(dialog_)) DestroyWindow(dialog_);
}

}  // namespace tolvane::demo
