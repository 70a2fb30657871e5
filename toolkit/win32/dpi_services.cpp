#include "toolkit/win32/dpi_services.h"

#include "toolkit/win32/toolkit.h"

namespace tk::win32 {

WindowHandle DpiServices::GetCapture() const { return toolkit_.GetCapture(); }

int DpiServices::GetSystemMetrics(SystemMetric metric) const {
  switch (metric) {
    case SystemMetric::CxVScroll:
      return MetricForDpi(SM_CXVSCROLL, scale_.Dpi());
  }
  return 0;
}

void DpiServices::MsgBoxExclamation(std::string_view text) { toolkit_.MsgBoxExclamation(text); }

std::unique_ptr<Window> DpiServices::NewWindow(const WindowSettings& settings) {
  return toolkit_.NewWindow(settings);
}

int DpiServices::Run() { return toolkit_.Run(); }

}  // namespace tk::win32
