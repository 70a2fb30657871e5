#include "demo/form1.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/windows_api.h"

// The Windows program: Form1 until it is closed.
int WINAPI WinMain(_In_ HINSTANCE, _In_opt_ HINSTANCE, _In_ LPSTR, _In_ int) {
  tk::win32::Toolkit toolkit;
  return tolvane::demo::RunDemo(toolkit);
}
