#pragma once

#include "adapters/win32/spinner_control.h"

namespace tolvane::win32 {

// The process's toolkit services, shared by every spinner window.
tk::win32::Toolkit& Services();

// Ends one handler's hold on a control: frees it once its window is gone
// and no handler of it is still running.
void Release(SpinnerControl& control);

// Holds a control for the length of one message.
class Hold {
 public:
  explicit Hold(SpinnerControl& control) : control_(control) { control_.Enter(); }
  ~Hold() { Release(control_); }
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;

 private:
  SpinnerControl& control_;
};

}  // namespace tolvane::win32
