#include "toolkit/headless/button.h"

#include "toolkit/headless/label.h"
#include "toolkit/headless/window.h"

namespace tk::headless {

HeadlessButton::HeadlessButton(HeadlessWindow& window, const ButtonSettings& settings)
    : window_(window), settings_(settings), accessKey_(AccessKeyOf(settings.caption)) {}

bool HeadlessButton::HasFocus() const { return window_.Focused() == this; }

void HeadlessButton::SetFocus() {
  if (CanTakeFocus()) window_.Focus().MoveTo(this);
}

void HeadlessButton::ClickWithMouse() {
  if (!CanTakeFocus()) return;
  const Watch alive(Life());
  window_.Focus().MoveTo(this);
  if (alive) Press();
}

void HeadlessButton::Press() { Notify(events.Click); }

bool HeadlessButton::CanTakeFocus() const { return window_.IsLoaded(); }

void HeadlessButton::OnKey(int keyCode, int /*shift*/, char32_t /*ch*/) {
  if (keyCode == ' ') Press();
}

}  // namespace tk::headless
