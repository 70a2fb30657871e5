#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "demo/form1.h"
#include "tests/scenario/input_driver.h"

namespace tolvane::demo::testing {

// One toolkit to run the demonstration on, with its real input path.
struct Backend {
  std::string name;
  std::function<std::unique_ptr<tolvane::testing::InputDriver>()> makeDriver;
  // Has the user do something once the toolkit's message loop is running.
  std::function<void(tk::Toolkit&, std::function<void()>)> whileRunning;
  friend void PrintTo(const Backend& backend, std::ostream* os) { *os << backend.name; }
};

// Form1 loaded and shown on the backend, as the program opens it.
class Form1EndToEnd : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override;

  tk::Window& Window() { return form->Window(); }
  Tolvane& Tolvane1() { return form->Spinner("Tolvane1"); }
  tk::Button& Command1() { return form->Button("Command1"); }

  std::unique_ptr<tolvane::testing::InputDriver> driver;
  std::optional<LoadedForm> form;  // goes before the driver's toolkit
};

std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

}  // namespace tolvane::demo::testing
