#include "demo/form1.h"
#include "demo/win32/compare_dialog.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/windows_api.h"

// The Windows program: Form1 until it is closed, and beside it the spinner's
// window class next to the up-down control in a dialog of its own.
int WINAPI WinMain(_In_ HINSTANCE instance, _In_opt_ HINSTANCE, _In_ LPSTR, _In_ int) {
  tk::win32::Toolkit toolkit;
  const tolvane::demo::Comparison comparison(instance);
  return tolvane::demo::RunDemo(toolkit);
}
