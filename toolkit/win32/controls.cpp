#include "toolkit/win32/controls.h"

#include <cmath>

#include "toolkit/win32/child_windows.h"
#include "toolkit/win32/procedure_boundary.h"
#include "toolkit/win32/wide_text.h"

namespace tk::win32 {

namespace {

RECT ToPixels(const DpiScale& scale, const Rect& twips) {
  const LONG left = scale.Pixels(twips.left);
  const LONG top = scale.Pixels(twips.top);
  return {left, top, left + scale.Pixels(twips.width), top + scale.Pixels(twips.height)};
}

Rect ToTwips(const DpiScale& scale, const Rect& pixels) {
  const float t = scale.TwipsPerPixel();
  return {pixels.left * t, pixels.top * t, pixels.width * t, pixels.height * t};
}

void Place(HWND hwnd, const RECT& r) {
  MoveWindow(hwnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
}

// The caption's extent in the given font, as DrawText lays it out.
RECT CaptionExtent(HWND hwnd, HFONT font, const std::wstring& caption, const RECT& place,
                   bool wordWrap) {
  WindowDc dc(hwnd);
  SelectedObject selected(dc.get(), font);
  RECT r{0, 0, place.right - place.left, 0};
  const UINT wrap = wordWrap ? DT_WORDBREAK : DT_SINGLELINE;
  DrawTextW(dc.get(), caption.c_str(), -1, &r, DT_CALCRECT | wrap);
  return {place.left, place.top, place.left + r.right, place.top + r.bottom};
}

}  // namespace

Label::Label(const DpiScale& scale, HWND parent, const LabelSettings& settings, HFONT font)
    : scale_(scale), settings_(settings), caption_(settings.caption) {
  const DWORD wrap = settings.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
  hwnd_ = CreateChild(L"STATIC", wrap, 0, parent, -1, Widen(settings.caption).c_str());
  Rescale(font);
}

void Label::Rescale(HFONT font) {
  SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  RECT place = ToPixels(scale_, settings_.twips);
  if (settings_.autoSize)
    place = CaptionExtent(hwnd_.get(), font, Widen(caption_), place, settings_.wordWrap);
  Place(hwnd_.get(), place);
}

Rect Label::Bounds() const { return ToTwips(scale_, ChildBounds(hwnd_.get())); }

Button::Button(const DpiScale& scale, HWND parent, const ButtonSettings& settings, int controlId,
               HFONT font)
    : scale_(scale),
      twips_(settings.twips),
      caption_(settings.caption),
      controlId_(controlId),
      isDefault_(settings.isDefault),
      isCancel_(settings.isCancel) {
  const DWORD kind = settings.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  hwnd_ = CreateChild(L"BUTTON", WS_TABSTOP | kind, 0, parent, controlId,
                      Widen(settings.caption).c_str());
  Rescale(font);
}

void Button::Rescale(HFONT font) {
  SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  Place(hwnd_.get(), ToPixels(scale_, twips_));
}

bool Button::HasFocus() const { return hwnd_ && GetFocus() == hwnd_.get(); }

void Button::SetFocus() {
  ::SetFocus(hwnd_.get());
  RethrowEscaped();
}

Rect Button::Bounds() const { return ToTwips(scale_, ChildBounds(hwnd_.get())); }

void Button::Clicked() { Notify(events.Click); }

}  // namespace tk::win32
