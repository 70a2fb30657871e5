#include "tolvane/spinner_window.h"

// tolvane.dll: loading it registers the spinner's class, so a program's
// dialog templates can name it without calling anything first.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    return TolvaneRegisterSpinnerClass(instance);
  }
  // At process exit (reserved set) the class goes with the process.
  if (reason == DLL_PROCESS_DETACH && !reserved) UnregisterClassW(TOLVANE_SPINNER_CLASS, instance);
  return TRUE;
}
