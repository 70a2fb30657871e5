#pragma once

#include "toolkit/win32/windows_api.h"

namespace tolvane::demo {

// The comparison dialog (the spinner's window class beside an up-down
// control with its buddy edit), open beside Form1 until either is closed.
class Comparison {
 public:
  explicit Comparison(HINSTANCE instance);
  ~Comparison();
  Comparison(const Comparison&) = delete;
  Comparison& operator=(const Comparison&) = delete;

 private:
  HWND dialog_ = nullptr;
};

}  // namespace tolvane::demo
