#pragma once

#include <array>
#include <functional>
#include <optional>

#include "toolkit/scroll_bar.h"
#include "toolkit/win32/handles.h"
#include "toolkit/win32/message_routing.h"

namespace tk::win32 {

// The contract's vertical scroll bar on a SCROLLBAR control. The 16-bit
// Min, Max and Value live here; the control shows the distance from Min, so
// its own range never runs backwards and the top arrow always leads to Min.
class ScrollBar final : public tk::ScrollBar {
 public:
  // focusLeft is told where focus went when it moves to another control of
  // the same top-level window, or null when it moves to no control.
  ScrollBar(HWND parent, int controlId, std::function<void(HWND next)> focusLeft);
  ~ScrollBar() override;
  ScrollBar(const ScrollBar&) = delete;
  ScrollBar& operator=(const ScrollBar&) = delete;

  // The contract of toolkit/scroll_bar.h.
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
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  bool TabStop() const override;
  void SetTabStop(bool tabStop) override;
  bool HasFocus() const override;
  float Width() const override;
  void SetWidth(float width) override;
  void Move(float left, float top, float width, float height) override;
  Rect Bounds() const override;
  WindowHandle Handle() const override;

  // The SCROLLBAR control.
  HWND Native() const { return hwnd_.get(); }
  // The parent's WM_VSCROLL for this control (request: SB_LINEUP, ...).
  void Scrolled(int request);

  // Handles one message before the SCROLLBAR control does.
  LRESULT Route(const Message& m);
  // The control is gone (WM_NCDESTROY): nothing left to destroy.
  void WindowDestroyed() { hwnd_.release(); }
  // Moves focus to no control if this one holds it, with the container's
  // ExitFocus.
  void DropFocus();
  // Delivers no more notifications: the control is being destroyed.
  void Silence() { silenced_ = true; }

 private:
  // The arrows that cannot move the value and that the native control
  // leaves drawn available.
  struct Arrows {
    bool top = false;
    bool bottom = false;
    bool Any() const { return top || bottom; }
    bool operator==(const Arrows&) const = default;
  };
  Arrows ArrowsToDraw() const;

  LRESULT OnSetFocus(const Message& m);
  LRESULT OnKillFocus(const Message& m);
  LRESULT OnPaint(const Message& m);
  LRESULT AfterNativeDraw(const Message& m);
  void LoseFocus(HWND next);
  void BoundsChanged();
  void ChangeTo(int value);
  void StepBy(int request);
  void ShowPosition() const;
  UINT WantedArrows() const;
  // Gives the control the arrows' flags; drawn: they show at once.
  void ShowArrows(bool drawn = true) const;
  void DrawUnavailable(HDC dc, Arrows arrows) const;
  void RedrawUnavailable() const;
  int Low() const;
  int High() const;
  int TrackedValue() const;
  int PageStep() const;

  UniqueWindow hwnd_;
  std::function<void(HWND)> focusLeft_;
  Int16 min_ = 0;
  Int16 max_ = 32767;
  Int16 value_ = 0;
  Int16 smallChange_ = 1;
  Int16 largeChange_ = 0;
  // Focus as the contract sees it: it stays while another top-level window
  // (a message box, another program) is active.
  bool hasLogicalFocus_ = false;
  bool silenced_ = false;
  // The ESB_ flags last given to the control.
  mutable UINT shownArrows_ = ESB_ENABLE_BOTH;
  // What a new position can change of the drawn control: its size, the thumb,
  // the state of each part (arrows available or not) and the arrows drawn
  // unavailable here.
  struct Look {
    RECT bar{};
    int thumbTop = 0;
    int thumbBottom = 0;
    std::array<DWORD, CCHILDREN_SCROLLBAR + 1> states{};
    Arrows drawn;
    bool operator==(const Look& other) const;
  };
  Look LookNow() const;
  std::optional<Look> painted_;  // as last painted
};

}  // namespace tk::win32
