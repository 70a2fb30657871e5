#include "tests/headless/headless_input_driver.h"

#include "toolkit/headless/headless.h"

namespace tolvane::testing {

using tk::headless::AsHeadless;

void HeadlessInputDriver::TypeChar(tk::Window& window, char c) {
  AsHeadless(window).TypeChar(static_cast<unsigned char>(c));
}

void HeadlessInputDriver::PressKey(tk::Window& window, int keyCode, int shift) {
  AsHeadless(window).PressKey(keyCode, shift);
}

void HeadlessInputDriver::ClickArrow(tk::ScrollBar& bar, bool topArrow) {
  AsHeadless(bar).ClickArrow(topArrow ? tk::headless::Arrow::Top : tk::headless::Arrow::Bottom);
}

void HeadlessInputDriver::HoldArrow(tk::ScrollBar& bar, bool topArrow, int repeats) {
  AsHeadless(bar).HoldArrow(topArrow ? tk::headless::Arrow::Top : tk::headless::Arrow::Bottom,
                            repeats);
}

void HeadlessInputDriver::ClickTrough(tk::ScrollBar& bar, bool aboveThumb) {
  AsHeadless(bar).ClickTrough(aboveThumb);
}

void HeadlessInputDriver::ClickButton(tk::Button& button) { AsHeadless(button).ClickWithMouse(); }

void HeadlessInputDriver::Settle() { toolkit_.ProcessPendingPaints(); }

void HeadlessInputDriver::SetClipboardText(std::string_view text) {
  toolkit_.SetClipboardText(std::string(text));
}

void HeadlessInputDriver::DropText(tk::TextBox& box, std::string_view text) {
  auto& headless = dynamic_cast<tk::headless::HeadlessTextBox&>(box);
  headless.Drop(text, static_cast<int>(headless.Text().size()));
}

void HeadlessInputDriver::TurnWheel(tk::TextBox& box, int delta) {
  dynamic_cast<tk::headless::HeadlessTextBox&>(box).TurnWheel(delta);
}

}  // namespace tolvane::testing
