#include "toolkit/win32/controls.h"

#include <cmath>

#include "toolkit/win32/child_windows.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/wide_text.h"

namespace tk::win32 {

namespace {

RECT ToPixels(const Toolkit& services, const Rect& twips) {
  const float x = services.TwipsPerPixelX();
  const float y = services.TwipsPerPixelY();
  const auto left = static_cast<LONG>(std::lround(twips.left / x));
  const auto top = static_cast<LONG>(std::lround(twips.top / y));
  return {left, top, left + static_cast<LONG>(std::lround(twips.width / x)),
          top + static_cast<LONG>(std::lround(twips.height / y))};
}

Rect ToTwips(const Toolkit& services, const Rect& pixels) {
  const float x = services.TwipsPerPixelX();
  const float y = services.TwipsPerPixelY();
  return {pixels.left * x, pixels.top * y, pixels.width * x, pixels.height * y};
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

Label::Label(const Toolkit& services, HWND parent, const LabelSettings& settings, HFONT font)
    : services_(services), caption_(settings.caption) {
  const std::wstring caption = Widen(settings.caption);
  const DWORD wrap = settings.wordWrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
  hwnd_ = CreateChild(L"STATIC", wrap, 0, parent, -1, caption.c_str());
  SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  RECT place = ToPixels(services_, settings.twips);
  if (settings.autoSize)
    place = CaptionExtent(hwnd_.get(), font, caption, place, settings.wordWrap);
  Place(hwnd_.get(), place);
}

Rect Label::Bounds() const { return ToTwips(services_, ChildBounds(hwnd_.get())); }

Button::Button(const Toolkit& services, HWND parent, const ButtonSettings& settings, int controlId,
               HFONT font)
    : services_(services),
      caption_(settings.caption),
      controlId_(controlId),
      isDefault_(settings.isDefault),
      isCancel_(settings.isCancel) {
  const DWORD kind = settings.isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  hwnd_ = CreateChild(L"BUTTON", WS_TABSTOP | kind, 0, parent, controlId,
                      Widen(settings.caption).c_str());
  SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  Place(hwnd_.get(), ToPixels(services_, settings.twips));
}

bool Button::HasFocus() const { return hwnd_ && GetFocus() == hwnd_.get(); }

void Button::SetFocus() { ::SetFocus(hwnd_.get()); }

Rect Button::Bounds() const { return ToTwips(services_, ChildBounds(hwnd_.get())); }

void Button::Clicked() {
  if (events.Click) events.Click();
}

}  // namespace tk::win32
