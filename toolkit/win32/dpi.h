#pragma once

#include "toolkit/win32/windows_api.h"

namespace tk::win32 {

// The Windows 10 messages, for a build that targets Windows 7 headers.
constexpr UINT kDpiChanged = 0x02E0;             // WM_DPICHANGED
constexpr UINT kDpiChangedAfterParent = 0x02E3;  // WM_DPICHANGED_AFTERPARENT

// DPI helpers that use the per-monitor functions of Windows 10 where they
// exist and fall back to the system DPI on older systems. They are looked up
// at run time, so the programs still start on Windows 7.

// The DPI every window has when there is no per-monitor DPI.
UINT SystemDpi();
// The DPI a window is drawn at now (its monitor's, for a per-monitor aware
// program).
UINT WindowDpi(HWND hwnd);
// A system metric (SM_CXVSCROLL, ...) in pixels at the given DPI.
int MetricForDpi(int index, UINT dpi);
// The outer size of a window whose client area is `client`, at the DPI.
SIZE OuterSizeForDpi(SIZE client, DWORD style, DWORD exStyle, UINT dpi);

// Twips and pixels at one DPI.
class DpiScale {
 public:
  explicit DpiScale(UINT dpi) : dpi_(dpi ? dpi : 96) {}
  UINT Dpi() const { return dpi_; }
  float TwipsPerPixel() const { return 1440.0f / static_cast<float>(dpi_); }
  // Twips to whole pixels, to the nearest.
  int Pixels(float twips) const;

 private:
  UINT dpi_;
};

}  // namespace tk::win32
