#pragma once

#include <string_view>

#include "tests/scenario/input_driver.h"
#include "toolkit/headless/toolkit.h"

namespace tolvane::testing {

// Drives windows of its own headless toolkit through its simulated user.
class HeadlessInputDriver final : public InputDriver {
 public:
  tk::Toolkit& Toolkit() override { return toolkit_; }
  tk::headless::HeadlessToolkit& Headless() { return toolkit_; }

  void TypeChar(tk::Window& window, char c) override;
  void PressKey(tk::Window& window, int keyCode, int shift = tk::shift::None) override;
  void ClickArrow(tk::ScrollBar& bar, bool topArrow) override;
  void HoldArrow(tk::ScrollBar& bar, bool topArrow, int repeats) override;
  void ClickTrough(tk::ScrollBar& bar, bool aboveThumb) override;
  void TurnWheel(tk::TextBox& box, int delta) override;
  void SetClipboardText(std::string_view text) override;
  void DropText(tk::TextBox& box, std::string_view text) override;
  void ClickButton(tk::Button& button) override;
  // Delivers the repaints that size changes left pending.
  void Settle() override;

 private:
  tk::headless::HeadlessToolkit toolkit_;
};

}  // namespace tolvane::testing
