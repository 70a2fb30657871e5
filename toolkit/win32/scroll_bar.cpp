#include "toolkit/win32/scroll_bar.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include <uxtheme.h>
#include <vssym32.h>

#include "toolkit/error.h"
#include "toolkit/win32/child_windows.h"

namespace tk::win32 {

namespace {

// Windows draws each arrow as EnableScrollBar left it. Wine's themed scroll
// bar draws an arrow unavailable only while the whole control is disabled,
// so there the backend draws the unavailable arrows itself.
bool NativeDrawsUnavailableArrows() {
  static const bool windows =
      GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr;
  return windows;
}

// The height of each arrow as Wine lays out a vertical SCROLLBAR control: a
// bar too short for two whole arrows keeps 4 pixels of track between them.
int ArrowHeight(int barHeight) {
  constexpr int kShortestTrack = 4;
  const int arrow = GetSystemMetrics(SM_CXVSCROLL);
  if (barHeight > 2 * arrow + kShortestTrack) return arrow;
  return std::max(0, (barHeight - kShortestTrack) / 2);
}

// Under Wine, a change of an arrow's flags makes the control draw itself at
// once, themed and with every arrow available, before the next paint draws
// it as it is. A window without WS_VISIBLE draws nothing, so the bar goes
// without it for the change and is drawn once, by the next paint.
class UndrawnWhile {
 public:
  UndrawnWhile(HWND hwnd, bool wanted)
      : hwnd_(wanted && (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) ? hwnd : nullptr) {
    SetStyleBit(hwnd_, WS_VISIBLE, false);
  }
  ~UndrawnWhile() { SetStyleBit(hwnd_, WS_VISIBLE, true); }
  UndrawnWhile(const UndrawnWhile&) = delete;
  UndrawnWhile& operator=(const UndrawnWhile&) = delete;
  bool Active() const { return hwnd_ != nullptr; }

 private:
  HWND hwnd_;
};

}  // namespace

ScrollBar::ScrollBar(HWND parent, int controlId, std::function<void(HWND)> focusLeft)
    : hwnd_(CreateChild(L"SCROLLBAR", SBS_VERT | WS_TABSTOP, 0, parent, controlId)),
      focusLeft_(std::move(focusLeft)) {
  HookControl(hwnd_.get(), *this);
  ShowPosition();
}

ScrollBar::~ScrollBar() { UnhookControl<ScrollBar>(hwnd_.get()); }

LRESULT ScrollBar::Route(const Message& m) {
  if (silenced_) return m.Default();
  static constexpr auto routes = std::to_array<tk::win32::Route<ScrollBar>>({
      {WM_SETFOCUS, &ScrollBar::OnSetFocus},
      {WM_KILLFOCUS, &ScrollBar::OnKillFocus},
      {WM_PAINT, &ScrollBar::OnPaint},
      // The native control draws itself outside WM_PAINT too: hot arrows
      // under the pointer, pressed ones until its tracking loop ends, and
      // all of it again when enabled.
      {WM_MOUSEMOVE, &ScrollBar::AfterNativeDraw},
      {WM_MOUSELEAVE, &ScrollBar::AfterNativeDraw},
      {WM_LBUTTONDOWN, &ScrollBar::AfterNativeDraw},
      {WM_LBUTTONDBLCLK, &ScrollBar::AfterNativeDraw},
      {WM_ENABLE, &ScrollBar::AfterNativeDraw},
  });
  return Dispatch(*this, routes, m);
}

LRESULT ScrollBar::OnSetFocus(const Message& m) {
  const LRESULT result = m.Default();
  // Coming back with its window after a message box is no new focus.
  if (!hasLogicalFocus_) {
    hasLogicalFocus_ = true;
    Notify(events.GotFocus);
  }
  return result;
}

LRESULT ScrollBar::OnKillFocus(const Message& m) {
  const LRESULT result = m.Default();
  const auto next = reinterpret_cast<HWND>(m.wParam);
  if (hasLogicalFocus_ && FocusLeftForGood(m.hwnd, next)) LoseFocus(next);
  return result;
}

LRESULT ScrollBar::OnPaint(const Message& m) {
  painted_ = LookNow();
  const Arrows arrows = ArrowsToDraw();
  if (!arrows.Any()) return m.Default();
  if (m.wParam != 0) {
    const LRESULT result = m.Default();
    DrawUnavailable(reinterpret_cast<HDC>(m.wParam), arrows);
    return result;
  }
  // Both in one paint, so an unavailable arrow never shows as available.
  const PaintDc paint(m.hwnd);
  m.DefaultWith(reinterpret_cast<WPARAM>(paint.get()));
  DrawUnavailable(paint.get(), arrows);
  return 0;
}

LRESULT ScrollBar::AfterNativeDraw(const Message& m) {
  const LRESULT result = m.Default();
  RedrawUnavailable();
  return result;
}

ScrollBar::Arrows ScrollBar::ArrowsToDraw() const {
  // A disabled control greys both arrows itself.
  if (NativeDrawsUnavailableArrows() || silenced_ || !IsWindowEnabled(hwnd_.get())) return {};
  return {value_ == min_, value_ == max_};
}

void ScrollBar::DrawUnavailable(HDC dc, Arrows arrows) const {
  RECT bar{};
  GetClientRect(hwnd_.get(), &bar);
  const int arrow = ArrowHeight(bar.bottom - bar.top);
  if (arrow == 0) return;
  // As the control draws a disabled arrow: from its theme, or else the
  // classic frame.
  const HTHEME theme = GetWindowTheme(hwnd_.get());
  const auto draw = [&](RECT place, int themeState, UINT classic) {
    if (theme) {
      DrawThemeBackground(theme, dc, SBP_ARROWBTN, themeState, &place, nullptr);
    } else {
      DrawFrameControl(dc, &place, DFC_SCROLL, classic | DFCS_INACTIVE);
    }
  };
  if (arrows.top) {
    draw({bar.left, bar.top, bar.right, bar.top + arrow}, ABS_UPDISABLED, DFCS_SCROLLUP);
  }
  if (arrows.bottom) {
    draw({bar.left, bar.bottom - arrow, bar.right, bar.bottom}, ABS_DOWNDISABLED, DFCS_SCROLLDOWN);
  }
}

void ScrollBar::RedrawUnavailable() const {
  const Arrows arrows = ArrowsToDraw();
  if (!arrows.Any()) return;
  const WindowDc dc(hwnd_.get());
  if (dc.get()) DrawUnavailable(dc.get(), arrows);
}

bool ScrollBar::Look::operator==(const Look& other) const {
  return EqualRect(&bar, &other.bar) && thumbTop == other.thumbTop &&
         thumbBottom == other.thumbBottom && states == other.states && drawn == other.drawn;
}

ScrollBar::Look ScrollBar::LookNow() const {
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  Look look;
  look.drawn = ArrowsToDraw();
  if (!GetScrollBarInfo(hwnd_.get(), OBJID_CLIENT, &info)) return look;
  look.bar = info.rcScrollBar;
  look.thumbTop = info.xyThumbTop;
  look.thumbBottom = info.xyThumbBottom;
  std::copy(std::begin(info.rgstate), std::end(info.rgstate), look.states.begin());
  return look;
}

void ScrollBar::LoseFocus(HWND next) {
  hasLogicalFocus_ = false;
  if (focusLeft_) focusLeft_(next);
}

void ScrollBar::DropFocus() {
  ParkFocus(hwnd_.get());
  // Still held while another top-level window is active: no native focus
  // move will tell us, so the loss is delivered here.
  if (hasLogicalFocus_) LoseFocus(nullptr);
}

int ScrollBar::Low() const { return std::min(min_, max_); }
int ScrollBar::High() const { return std::max(min_, max_); }

void ScrollBar::ShowPosition() const {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_POS;
  info.nMin = 0;
  info.nMax = std::abs(max_ - min_);
  info.nPos = std::abs(value_ - min_);
  // Drawn with the next paint, not now: a key step then costs no synchronous
  // redraw, and several changes in one handler draw once.
  const bool arrowsChange = shownArrows_ != ESB_ENABLE_BOTH || WantedArrows() != ESB_ENABLE_BOTH;
  {
    const UndrawnWhile undrawn(hwnd_.get(), arrowsChange && !NativeDrawsUnavailableArrows());
    SetScrollInfo(hwnd_.get(), SB_CTL, &info, FALSE);
    // A new range makes the control's arrows available again.
    shownArrows_ = ESB_ENABLE_BOTH;
    ShowArrows(!undrawn.Active());
  }
  // Over a wide range most steps move the thumb by less than a pixel: a
  // control that would look as it was last painted is not painted again.
  if (painted_ && *painted_ == LookNow()) return;
  InvalidateRect(hwnd_.get(), nullptr, FALSE);
}

UINT ScrollBar::WantedArrows() const {
  // An arrow that cannot move the value is drawn unavailable; the native
  // control greys both on its own while the whole bar is disabled.
  // ESB_DISABLE_BOTH would disable the control's window itself, so with a
  // single allowed value only the top arrow shows it.
  if (value_ == min_) return ESB_DISABLE_UP;
  if (value_ == max_) return ESB_DISABLE_DOWN;
  return ESB_ENABLE_BOTH;
}

void ScrollBar::ShowArrows(bool drawn) const {
  const UINT arrows = WantedArrows();
  if (arrows == shownArrows_) return;
  shownArrows_ = arrows;
  // The control is redrawn at once; under Wine with every arrow available.
  EnableScrollBar(hwnd_.get(), SB_CTL, arrows);
  if (drawn) RedrawUnavailable();
}

void ScrollBar::ChangeTo(int value) {
  const auto next = static_cast<Int16>(std::clamp(value, Low(), High()));
  if (next == value_) return;
  value_ = next;
  ShowPosition();
  Notify(events.Change);
}

void ScrollBar::BoundsChanged() {
  // A value the new bounds exclude moves to the nearer end, as a change.
  const int kept = std::clamp<int>(value_, Low(), High());
  if (kept == value_) {
    ShowPosition();
    return;
  }
  ChangeTo(kept);
}

void ScrollBar::SetMin(Int16 min) {
  if (min == min_) return;
  min_ = min;
  BoundsChanged();
}

void ScrollBar::SetMax(Int16 max) {
  if (max == max_) return;
  max_ = max;
  BoundsChanged();
}

void ScrollBar::SetValue(Int16 value) {
  if (value < Low() || value > High()) throw InvalidPropertyValueError();
  ChangeTo(value);
}

void ScrollBar::SetSmallChange(Int16 step) {
  if (step < 1) throw InvalidPropertyValueError();
  smallChange_ = step;
}

void ScrollBar::SetLargeChange(Int16 step) {
  if (step < 0) throw InvalidPropertyValueError();
  largeChange_ = step;
}

int ScrollBar::PageStep() const { return largeChange_ > 0 ? largeChange_ : smallChange_; }

int ScrollBar::TrackedValue() const {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_TRACKPOS;
  GetScrollInfo(hwnd_.get(), SB_CTL, &info);
  const int towardMax = min_ <= max_ ? 1 : -1;
  return min_ + towardMax * info.nTrackPos;
}

void ScrollBar::Scrolled(int request) {
  // The tracking loop may send one more step after a handler disabled the
  // bar; a disabled bar does not move.
  if (!IsWindowEnabled(hwnd_.get())) return;
  // The tracking loop has just drawn the held arrow pressed, also one that
  // cannot move the value; a step onto a bound draws its own.
  RedrawUnavailable();
  StepBy(request);
}

void ScrollBar::StepBy(int request) {
  const int towardMax = min_ <= max_ ? 1 : -1;
  switch (request) {
    case SB_LINEUP:
      ChangeTo(value_ - towardMax * smallChange_);
      break;
    case SB_LINEDOWN:
      ChangeTo(value_ + towardMax * smallChange_);
      break;
    // Without a LargeChange a click beside the thumb steps as an arrow does.
    case SB_PAGEUP:
      ChangeTo(value_ - towardMax * PageStep());
      break;
    case SB_PAGEDOWN:
      ChangeTo(value_ + towardMax * PageStep());
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      ChangeTo(TrackedValue());
      break;
    case SB_TOP:
      ChangeTo(min_);
      break;
    case SB_BOTTOM:
      ChangeTo(max_);
      break;
    default:
      break;
  }
}

bool ScrollBar::Enabled() const { return hwnd_ && IsWindowEnabled(hwnd_.get()); }

void ScrollBar::SetEnabled(bool enabled) {
  EnableWindow(hwnd_.get(), enabled ? TRUE : FALSE);
  // A disabled bar's press is over: its tracking loop ends with the capture.
  if (!enabled && GetCapture() == hwnd_.get()) ReleaseCapture();
  // Enabling the control makes both its arrows available again.
  shownArrows_ = ESB_ENABLE_BOTH;
  if (enabled) ShowArrows();
  if (!enabled) DropFocus();
}

bool ScrollBar::TabStop() const {
  return hwnd_ && (GetWindowLongPtrW(hwnd_.get(), GWL_STYLE) & WS_TABSTOP) != 0;
}

void ScrollBar::SetTabStop(bool tabStop) { SetStyleBit(hwnd_.get(), WS_TABSTOP, tabStop); }

bool ScrollBar::HasFocus() const { return hwnd_ && hasLogicalFocus_; }

float ScrollBar::Width() const { return Bounds().width; }

void ScrollBar::SetWidth(float width) {
  const Rect now = Bounds();
  MoveChild(hwnd_.get(), now.left, now.top, width, now.height);
}

void ScrollBar::Move(float left, float top, float width, float height) {
  MoveChild(hwnd_.get(), left, top, width, height);
}

Rect ScrollBar::Bounds() const { return ChildBounds(hwnd_.get()); }

WindowHandle ScrollBar::Handle() const { return ToHandle(hwnd_.get()); }

}  // namespace tk::win32
