#include "adapters/win32/spinner_class.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "tolvane/spinner_window.h"
#include "toolkit/win32/procedure_boundary.h"
#include "toolkit/win32/toolkit.h"

namespace tolvane::win32 {

namespace {

// Every live control, owned here; the window's GWLP_USERDATA points at its own.
std::vector<std::unique_ptr<SpinnerControl>>& Controls() {
  static std::vector<std::unique_ptr<SpinnerControl>> controls;
  return controls;
}

SpinnerControl* ControlOf(HWND hwnd) {
  return reinterpret_cast<SpinnerControl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT Create(HWND hwnd) {
  try {
    Controls().push_back(std::make_unique<SpinnerControl>(hwnd));
  } catch (...) {
    return -1;  // CreateWindowExW fails; the dialog does not open
  }
  SpinnerControl& control = *Controls().back();
  // The load's own text change comes back through the window's procedure.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
  Hold hold(control);
  control.Load();
  return 0;
}

LRESULT Handle(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  if (id == WM_CREATE) return Create(hwnd);
  SpinnerControl* control = ControlOf(hwnd);
  if (!control) return DefWindowProcW(hwnd, id, wParam, lParam);
  Hold hold(*control);
  if (id == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    control->WindowDestroyed();
    return DefWindowProcW(hwnd, id, wParam, lParam);
  }
  try {
    return control->Route(Message{hwnd, id, wParam, lParam, &DefWindowProcW});
  } catch (...) {
    // Nothing may unwind through Windows; the message is simply not handled.
    tk::win32::KeepEscaped(std::current_exception());
    return DefWindowProcW(hwnd, id, wParam, lParam);
  }
}

LRESULT CALLBACK SpinnerWindowProc(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = tk::win32::Guarded([&] { return Handle(hwnd, id, wParam, lParam); });
  // The host's loop is below: there is no caller of ours to throw to.
  tk::win32::ReportEscaped();
  return result;
}

}  // namespace

tk::win32::Toolkit& Services() {
  static tk::win32::Toolkit services;
  return services;
}

void Release(SpinnerControl& control) {
  if (!control.Leave() || !control.Destroyed()) return;
  auto& controls = Controls();
  std::erase_if(controls, [&](const auto& c) { return c.get() == &control; });
}

}  // namespace tolvane::win32

extern "C" BOOL WINAPI TolvaneRegisterSpinnerClass(HINSTANCE instance) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof existing;
  if (GetClassInfoExW(instance, TOLVANE_SPINNER_CLASS, &existing)) return TRUE;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // Global: dialog templates of every module in the process find it.
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS;
  wc.lpfnWndProc = &tolvane::win32::SpinnerWindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = TOLVANE_SPINNER_CLASS;
  if (RegisterClassExW(&wc)) return TRUE;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS ? TRUE : FALSE;
}
