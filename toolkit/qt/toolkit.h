#pragma once

#include <array>
#include <memory>
#include <string>

#include "toolkit/toolkit.h"

class QApplication;

namespace tk::qt {

// The toolkit contract on Qt 6 Widgets. One per process; it must outlive
// every window it made.
class QtToolkit final : public tk::Toolkit {
 public:
  // Uses the QApplication already running, or starts one for this process.
  QtToolkit();
  // Starts the QApplication with the program's arguments (Qt may consume some).
  QtToolkit(int& argc, char** argv);
  // Joins the program's own running QApplication and changes none of its
  // settings (quit policy, fonts, palette, style): for controls placed in the
  // program's own windows, which Run does not serve.
  struct Guest {};
  explicit QtToolkit(Guest);
  ~QtToolkit() override;
  QtToolkit(const QtToolkit&) = delete;
  QtToolkit& operator=(const QtToolkit&) = delete;

  // 1440 over the primary screen's logical DPI.
  float TwipsPerPixelX() const override;
  float TwipsPerPixelY() const override;
  // The widget pressed with the mouse and not yet released, as Qt's implicit
  // grab holds it (Qt does not report that grab itself).
  WindowHandle GetCapture() const override;
  // CxVScroll: the style's scroll bar extent.
  int GetSystemMetrics(SystemMetric metric) const override;
  // A modal QMessageBox warning titled with the application's display name.
  void MsgBoxExclamation(std::string_view text) override;
  std::unique_ptr<tk::Window> NewWindow(const WindowSettings& settings) override;
  // QApplication::exec until the last loaded window unloads.
  int Run() override;

  // Backend side: a widget took or let go of the mouse.
  void HoldCapture(WindowHandle widget);
  void ReleaseCapture(WindowHandle widget);
  // Backend side: a window was loaded or unloaded.
  void WindowLoaded();
  void WindowUnloaded();

 private:
  void Configure();

  std::string programName_ = "tolvane";
  int ownArgc_ = 1;
  std::array<char*, 2> ownArgv_{programName_.data(), nullptr};
  std::unique_ptr<QApplication> app_;
  WindowHandle capture_ = 0;
  int loadedWindows_ = 0;
  bool running_ = false;
};

}  // namespace tk::qt
