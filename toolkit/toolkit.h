#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

#include "toolkit/types.h"
#include "toolkit/window.h"

namespace tk {

enum class SystemMetric { CxVScroll };

// The toolkit's process-wide services: screen, mouse capture, system
// metrics, message boxes, windows and the message loop. Everything runs on
// the one GUI thread.
class Toolkit {
 public:
  virtual ~Toolkit() = default;

  virtual float TwipsPerPixelX() const = 0;
  virtual float TwipsPerPixelY() const = 0;

  // The window holding the mouse capture, or 0.
  virtual WindowHandle GetCapture() const = 0;
  // CxVScroll: width in pixels of a standard vertical scroll bar.
  virtual int GetSystemMetrics(SystemMetric metric) const = 0;

  // A modal warning: exclamation icon, OK button, the program's name as
  // title. Returns when the user has dismissed it.
  virtual void MsgBoxExclamation(std::string_view text) = 0;

  virtual std::unique_ptr<Window> NewWindow(const WindowSettings& settings) = 0;
  // Runs the message loop until no window is loaded; returns the exit code.
  virtual int Run() = 0;

  // A steady clock in milliseconds, for telling how long a press lasts; only
  // differences between readings mean anything.
  virtual std::int64_t Milliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

}  // namespace tk
