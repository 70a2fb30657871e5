#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "tests/win32/win32_input_driver.h"
#include "toolkit/win32/text_box.h"
#include "toolkit/win32/windows_api.h"

namespace tolvane::testing {

// A shown window with real controls and no spinner: a button "Before", a
// container holding a text box and a scroll bar, and a button "After".
class NativeForm : public ::testing::Test {
 protected:
  NativeForm() {
    window = driver.Toolkit().NewWindow({"Native", 4200, 1200, true});
    before = &window->AddButton({"Before", {120, 120, 1100, 400}, 0});
    host = &window->AddContainer({{1400, 160, 1305, 330}, 1});
    text = &host->AddTextBox();
    bar = &host->AddScrollBar();
    after = &window->AddButton({"After", {2900, 120, 1100, 400}, 2});
    text->Move(1, 1, 60, 20);
    bar->Move(66, 0, 17, 22);
    window->Show();
    before->SetFocus();
    driver.Settle();
  }
  ~NativeForm() override {
    window->Unload();
    driver.Settle();
  }

  HWND Native(tk::WindowHandle handle) const { return reinterpret_cast<HWND>(handle); }
  HWND TextHwnd() const { return dynamic_cast<tk::win32::TextBox&>(*text).Native(); }

  Win32InputDriver driver;
  std::unique_ptr<tk::Window> window;
  tk::Button* before = nullptr;
  tk::Container* host = nullptr;
  tk::TextBox* text = nullptr;
  tk::ScrollBar* bar = nullptr;
  tk::Button* after = nullptr;
};

}  // namespace tolvane::testing
