#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/headless/headless.h"

namespace tk::headless::testing {

// A window as the tests need it: a button, a label with access key V, a
// container holding a text box and a scroll bar, and a default/cancel
// button; every notification is written to log.
struct TestForm {
  HeadlessToolkit kit;
  std::unique_ptr<HeadlessWindow> window = kit.NewHeadlessWindow({"Test", 6000, 3000, true});
  HeadlessButton& before = window->AddButton({"&Before", {}, 0});
  HeadlessLabel& label = window->AddLabel({"&Value:", {}, 1});
  HeadlessContainer& box = window->AddContainer({{0, 0, 2040, 570}, 2});
  HeadlessTextBox& text = box.AddTextBox();
  HeadlessScrollBar& bar = box.AddScrollBar();
  HeadlessButton& after = window->AddButton({"OK", {}, 3, true, true});
  std::vector<std::string> log;

  TestForm() {
    text.events.GotFocus = [this] { log.push_back("text.GotFocus"); };
    text.events.LostFocus = [this] { log.push_back("text.LostFocus"); };
    text.events.Change = [this] { log.push_back("text.Change " + text.Text()); };
    text.events.KeyDown = [this](int& code, int shift) {
      log.push_back("text.KeyDown " + std::to_string(code) + " " + std::to_string(shift));
    };
    text.events.KeyPress = [this](int& code) {
      log.push_back("text.KeyPress " + std::to_string(code));
    };
    bar.events.GotFocus = [this] { log.push_back("bar.GotFocus"); };
    bar.events.Change = [this] { log.push_back("bar.Change " + std::to_string(bar.Value())); };
    box.events.ExitFocus = [this] { log.push_back("box.ExitFocus"); };
    before.events.Click = [this] { log.push_back("before.Click"); };
    after.events.Click = [this] { log.push_back("after.Click"); };
  }

  // Shows the window and forgets what that logged.
  void Open() {
    window->Show();
    log.clear();
  }
};

}  // namespace tk::headless::testing
