#pragma once

#include <memory>
#include <string_view>

#include "toolkit/toolkit.h"
#include "toolkit/win32/dpi.h"

namespace tk::win32 {

class Toolkit;

// The toolkit's services as one window sees them: twips per pixel and
// system metrics at that window's DPI, which on a per-monitor aware system
// is its monitor's and changes when it moves; everything else is the
// toolkit's own.
class DpiServices final : public tk::Toolkit {
 public:
  // `scale` belongs to the window and is read at each call.
  DpiServices(tk::win32::Toolkit& toolkit, const DpiScale& scale)
      : toolkit_(toolkit), scale_(scale) {}

  float TwipsPerPixelX() const override { return scale_.TwipsPerPixel(); }
  float TwipsPerPixelY() const override { return scale_.TwipsPerPixel(); }
  WindowHandle GetCapture() const override;
  int GetSystemMetrics(SystemMetric metric) const override;
  void MsgBoxExclamation(std::string_view text) override;
  std::unique_ptr<Window> NewWindow(const WindowSettings& settings) override;
  int Run() override;

 private:
  tk::win32::Toolkit& toolkit_;
  const DpiScale& scale_;
};

}  // namespace tk::win32
