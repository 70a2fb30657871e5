#pragma once

#include "toolkit/headless/focus.h"
#include "toolkit/scroll_bar.h"

namespace tk::headless {

class HeadlessContainer;

enum class Arrow { Top, Bottom };

// A vertical scroll bar. Defaults: Min 0, Max 32767, Value 0, SmallChange 1,
// TabStop true. With focus, Up and Left step toward Min, Down and Right
// toward Max, Home and End go to Min and Max (without the mouse capture).
class HeadlessScrollBar final : public ScrollBar, public FocusTarget {
 public:
  // Made by HeadlessContainer::AddScrollBar.
  HeadlessScrollBar(HeadlessContainer& parent, WindowHandle handle);

  Int16 Min() const override { return min_; }
  void SetMin(Int16 min) override;
  Int16 Max() const override { return max_; }
  void SetMax(Int16 max) override;
  Int16 Value() const override { return value_; }
  void SetValue(Int16 value) override;
  Int16 SmallChange() const override { return smallChange_; }
  void SetSmallChange(Int16 step) override;
  Int16 LargeChange() const override { return largeChange_; }
  void SetLargeChange(Int16 step) override;

  bool Enabled() const override { return enabled_; }
  // Disabling takes focus away when the bar holds it.
  void SetEnabled(bool enabled) override;
  bool TabStop() const override { return tabStop_; }
  void SetTabStop(bool tabStop) override { tabStop_ = tabStop; }
  bool HasFocus() const override;

  float Width() const override { return bounds_.width; }
  void SetWidth(float width) override { bounds_.width = width; }
  void Move(float left, float top, float width, float height) override;
  Rect Bounds() const override { return bounds_; }

  WindowHandle Handle() const override { return handle_; }

  // The user clicks an arrow: focus comes here first when TabStop is set
  // (its notifications may send it on); then, holding the mouse capture,
  // Value steps by SmallChange toward Min (top) or Max (bottom), never past
  // it, and Change is delivered; then the capture is released. A disabled
  // bar ignores the click.
  void ClickArrow(Arrow arrow);
  // The user holds an arrow down through this many auto-repeat steps after
  // the first, then lets go. The repeat stops early, and the capture ends,
  // when a handler disables the bar, closes or destroys the window.
  void HoldArrow(Arrow arrow, int repeats);
  // The user clicks the track on the side toward Min (above the thumb) or
  // Max: it steps as the arrow on that side does, by LargeChange when set.
  void ClickTrough(bool aboveThumb);
  // Gives focus here, as a click on the bar's track would.
  void SetFocus();

  bool CanTakeFocus() const override;
  bool IsTabStop() const override { return tabStop_; }
  HeadlessContainer* Scope() const override { return &parent_; }

 private:
  void DeliverGotFocus() override;
  void OnKey(int keyCode, int shift, char32_t ch) override;

  // One press of the mouse on the bar, stepping 1 + repeats times.
  void Press(Arrow arrow, int repeats, int by);
  // Moves Value by step toward target, not past it.
  void StepToward(Int16 target, int step);
  // Brings Value inside the bounds after one of them moved.
  void KeepValueInRange();
  void Assign(Int16 value);

  HeadlessContainer& parent_;
  WindowHandle handle_;
  Int16 min_ = 0;
  Int16 max_ = 32767;
  Int16 value_ = 0;
  Int16 smallChange_ = 1;
  Int16 largeChange_ = 0;
  bool enabled_ = true;
  bool tabStop_ = true;
  Rect bounds_;
};

}  // namespace tk::headless
