#include "toolkit/headless/scroll_bar.h"

#include <algorithm>

#include "toolkit/error.h"
#include "toolkit/headless/container.h"
#include "toolkit/headless/toolkit.h"
#include "toolkit/headless/window.h"

namespace tk::headless {

namespace {

Int16 Lowest(Int16 a, Int16 b) { return std::min(a, b); }
Int16 Highest(Int16 a, Int16 b) { return std::max(a, b); }

// Holds the mouse capture for one press of an arrow, even if a handler throws.
class CaptureHeld {
 public:
  CaptureHeld(HeadlessToolkit& toolkit, WindowHandle handle) : toolkit_(toolkit), handle_(handle) {
    toolkit_.SetCapture(handle_);
  }
  ~CaptureHeld() { toolkit_.ReleaseCapture(handle_); }
  CaptureHeld(const CaptureHeld&) = delete;
  CaptureHeld& operator=(const CaptureHeld&) = delete;

 private:
  HeadlessToolkit& toolkit_;
  WindowHandle handle_;
};

}  // namespace

HeadlessScrollBar::HeadlessScrollBar(HeadlessContainer& parent, WindowHandle handle)
    : parent_(parent), handle_(handle) {}

void HeadlessScrollBar::SetMin(Int16 min) {
  min_ = min;
  KeepValueInRange();
}

void HeadlessScrollBar::SetMax(Int16 max) {
  max_ = max;
  KeepValueInRange();
}

void HeadlessScrollBar::SetValue(Int16 value) {
  if (value < Lowest(min_, max_) || value > Highest(min_, max_)) {
    throw InvalidPropertyValueError();
  }
  Assign(value);
}

void HeadlessScrollBar::SetSmallChange(Int16 step) {
  if (step < 1) throw InvalidPropertyValueError();
  smallChange_ = step;
}

void HeadlessScrollBar::SetLargeChange(Int16 step) {
  if (step < 0) throw InvalidPropertyValueError();
  largeChange_ = step;
}

void HeadlessScrollBar::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled && HasFocus()) parent_.Window().Focus().MoveTo(nullptr);
}

bool HeadlessScrollBar::HasFocus() const { return parent_.Window().Focused() == this; }

void HeadlessScrollBar::Move(float left, float top, float width, float height) {
  bounds_ = {left, top, width, height};
}

void HeadlessScrollBar::ClickArrow(Arrow arrow) { Press(arrow, 0, smallChange_); }

void HeadlessScrollBar::HoldArrow(Arrow arrow, int repeats) { Press(arrow, repeats, smallChange_); }

void HeadlessScrollBar::ClickTrough(bool aboveThumb) {
  Press(aboveThumb ? Arrow::Top : Arrow::Bottom, 0, largeChange_ > 0 ? largeChange_ : smallChange_);
}

void HeadlessScrollBar::Press(Arrow arrow, int repeats, int by) {
  if (!CanTakeFocus()) return;
  const Watch alive(Life());
  if (tabStop_ && !HasFocus()) parent_.Window().Focus().MoveTo(this);
  // A focus handler may have disabled the bar, closed or destroyed the window.
  if (!alive || !CanTakeFocus()) return;
  HeadlessToolkit& kit = parent_.Kit();
  const CaptureHeld capture(kit, handle_);
  for (int step = 0; step <= repeats; ++step) {
    if (step > 0) kit.AdvanceClock(step == 1 ? kit.kFirstRepeatMs : kit.kRepeatMs);
    StepToward(arrow == Arrow::Top ? min_ : max_, by);
    // What a Change handler did to the bar ends the press.
    if (!alive || !CanTakeFocus() || kit.GetCapture() != handle_) return;
  }
}

void HeadlessScrollBar::SetFocus() {
  if (CanTakeFocus()) parent_.Window().Focus().MoveTo(this);
}

bool HeadlessScrollBar::CanTakeFocus() const { return enabled_ && parent_.TakesInput(); }

void HeadlessScrollBar::DeliverGotFocus() { Notify(events.GotFocus); }

void HeadlessScrollBar::OnKey(int keyCode, int /*shift*/, char32_t /*ch*/) {
  if (!CanTakeFocus()) return;
  switch (keyCode) {
    case key::Up:
    case key::Left:
      StepToward(min_, smallChange_);
      return;
    case key::Down:
    case key::Right:
      StepToward(max_, smallChange_);
      return;
    case key::Home:
      Assign(min_);
      return;
    case key::End:
      Assign(max_);
      return;
    default:
      return;
  }
}

void HeadlessScrollBar::StepToward(Int16 target, int step) {
  const int value = value_;
  const int next = value < target ? std::min(value + step, static_cast<int>(target))
                                  : std::max(value - step, static_cast<int>(target));
  Assign(static_cast<Int16>(next));
}

void HeadlessScrollBar::KeepValueInRange() {
  Assign(std::clamp(value_, Lowest(min_, max_), Highest(min_, max_)));
}

void HeadlessScrollBar::Assign(Int16 value) {
  if (value == value_) return;
  value_ = value;
  Notify(events.Change);
}

}  // namespace tk::headless
