#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/qt/qt_input_driver.h"
#include "tests/qt/qt_test_toolkit.h"
#include "toolkit/container.h"
#include "toolkit/window.h"

namespace tolvane::testing {

// A shown, active window: a button, a container holding a text box and a
// scroll bar with no spinner on them, and a second button. Every
// notification is written to log, in order.
class BareControls {
 public:
  BareControls();

  QtInputDriver driver{TestToolkit()};
  std::unique_ptr<tk::Window> window;
  tk::Button& before;
  tk::Container& host;
  tk::TextBox& text;
  tk::ScrollBar& bar;
  tk::Button& after;
  std::vector<std::string> log;
};

}  // namespace tolvane::testing
