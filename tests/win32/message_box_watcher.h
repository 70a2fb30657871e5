#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/win32/windows_api.h"

namespace tolvane::testing {

// What one message box showed before the watcher dismissed it.
struct SeenMessageBox {
  std::wstring title;
  std::vector<std::wstring> texts;    // its static texts
  std::vector<std::wstring> buttons;  // captions of its visible buttons
  bool exclamationIcon = false;
};

// Watches the GUI thread for message boxes (dialog class #32770) from a
// second thread, records each and presses its OK button, so that a test
// can go through code that shows a modal box.
class MessageBoxWatcher {
 public:
  // `host` is a dialog of the test's own (also #32770) that is no box.
  explicit MessageBoxWatcher(HWND host = nullptr);
  ~MessageBoxWatcher();
  MessageBoxWatcher(const MessageBoxWatcher&) = delete;
  MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

  // Stops watching and returns the boxes seen, in order.
  std::vector<SeenMessageBox> Stop();

 private:
  void Watch(const std::stop_token& stop);

  DWORD guiThread_;
  HWND host_;
  std::mutex mutex_;
  std::vector<SeenMessageBox> seen_;
  std::jthread thread_;
};

}  // namespace tolvane::testing
