#pragma once

#include <memory>
#include <string>

#include "toolkit/toolkit.h"
#include "toolkit/win32/windows_api.h"

namespace tk::win32 {

// The toolkit services on user32 and gdi32, for the program's one GUI
// thread.
class Toolkit final : public tk::Toolkit {
 public:
  // Registers the window classes; reads the screen's DPI once.
  Toolkit();
  // Frees the windows let go from handlers that no message loop has freed.
  ~Toolkit() override;
  Toolkit(const Toolkit&) = delete;
  Toolkit& operator=(const Toolkit&) = delete;

  // The contract of toolkit/toolkit.h.
  float TwipsPerPixelX() const override;
  float TwipsPerPixelY() const override;
  WindowHandle GetCapture() const override;
  int GetSystemMetrics(SystemMetric metric) const override;
  void MsgBoxExclamation(std::string_view text) override;
  std::unique_ptr<tk::Window> NewWindow(const WindowSettings& settings) override;
  int Run() override;

  // Delivers every message already queued, as the message loop would, and
  // returns without waiting for more.
  void PumpMessages();
  // Delivers one message as the message loop does: the dialog manager of
  // its top-level window first.
  void Deliver(MSG& msg) const;
  // The title of message boxes: the program's name.
  const std::wstring& ProgramTitle() const { return title_; }
  // Windows created and not yet closed.
  int LoadedWindows() const { return loadedWindows_; }

  // Bookkeeping of the windows, for the message loop.
  void WindowOpened() { ++loadedWindows_; }
  void WindowClosed() { --loadedWindows_; }

 private:
  std::wstring title_;
  int dpiX_;
  int dpiY_;
  int loadedWindows_ = 0;
};

}  // namespace tk::win32
