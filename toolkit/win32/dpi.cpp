#include "toolkit/win32/dpi.h"

#include <cmath>

#include "toolkit/win32/handles.h"

namespace tk::win32 {

namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFn = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);

// One user32 export, or null on a system that lacks it.
template <class Function>
Function User32(const char* name) {
  // GetProcAddress returns a generic function pointer; the cast goes through
  // void* so that the compiler accepts the change of signature.
  void* found = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name));
  return reinterpret_cast<Function>(found);
}

struct PerMonitorFunctions {
  GetDpiForWindowFn dpiForWindow = User32<GetDpiForWindowFn>("GetDpiForWindow");
  GetSystemMetricsForDpiFn metricsForDpi =
      User32<GetSystemMetricsForDpiFn>("GetSystemMetricsForDpi");
  AdjustWindowRectExForDpiFn adjustForDpi =
      User32<AdjustWindowRectExForDpiFn>("AdjustWindowRectExForDpi");
};

const PerMonitorFunctions& PerMonitor() {
  static const PerMonitorFunctions functions;
  return functions;
}

}  // namespace

UINT SystemDpi() {
  WindowDc screen(nullptr);
  return static_cast<UINT>(GetDeviceCaps(screen.get(), LOGPIXELSY));
}

UINT WindowDpi(HWND hwnd) {
  if (hwnd && PerMonitor().dpiForWindow) {
    if (const UINT dpi = PerMonitor().dpiForWindow(hwnd); dpi != 0) return dpi;
  }
  return SystemDpi();
}

int MetricForDpi(int index, UINT dpi) {
  if (PerMonitor().metricsForDpi) return PerMonitor().metricsForDpi(index, dpi);
  return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

SIZE OuterSizeForDpi(SIZE client, DWORD style, DWORD exStyle, UINT dpi) {
  RECT r{0, 0, client.cx, client.cy};
  if (PerMonitor().adjustForDpi) {
    PerMonitor().adjustForDpi(&r, style, FALSE, exStyle, dpi);
  } else {
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
  }
  return {r.right - r.left, r.bottom - r.top};
}

int DpiScale::Pixels(float twips) const {
  return static_cast<int>(std::lround(twips / TwipsPerPixel()));
}

}  // namespace tk::win32
