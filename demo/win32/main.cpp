#include "demo/form1.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/windows_api.h"

// The Windows program: Form1 until it is closed.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  tk::win32::Toolkit toolkit;
  return tolvane::demo::RunDemo(toolkit);
}
