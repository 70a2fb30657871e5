#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <wrl/client.h>

#include "toolkit/text_box.h"
#include "toolkit/win32/colours.h"
#include "toolkit/win32/drop_target.h"
#include "toolkit/win32/handles.h"
#include "toolkit/win32/message_routing.h"

namespace tk::win32 {

// The contract's text box on a borderless single-line EDIT control. Keys and
// characters pass through KeyDown and KeyPress before the control sees them.
class TextBox final : public tk::TextBox {
 public:
  // focusLeft is told where focus went when it moves to another control of
  // the same top-level window, or null when it moves to no control.
  TextBox(HWND parent, int controlId, std::function<void(HWND next)> focusLeft);
  ~TextBox() override;
  TextBox(const TextBox&) = delete;
  TextBox& operator=(const TextBox&) = delete;

  // The contract of toolkit/text_box.h.
  std::string Text() const override;
  void SetText(std::string_view text) override;
  int SelStart() const override;
  int SelLength() const override;
  void SetSelStart(int start) override;
  void SetSelLength(int length) override;
  int MaxLength() const override { return maxLength_; }
  // Throws tk::Error 380 for a negative length.
  void SetMaxLength(int length) override;
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  Colour ForeColor() const override { return fore_; }
  void SetForeColor(Colour colour) override;
  Colour BackColor() const override { return back_.colour(); }
  void SetBackColor(Colour colour) override;
  FontRef Font() const override { return font_; }
  // Throws tk::Error 380 for a null font.
  void SetFont(FontRef font) override;
  void SetFocus() override;
  bool HasFocus() const override;
  void Move(float left, float top, float width, float height) override;
  Rect Bounds() const override;

  // The EDIT control.
  HWND Native() const { return hwnd_.get(); }
  // The parent's EN_CHANGE for this control.
  void TextChanged();
  // The parent's WM_CTLCOLOREDIT for this control: sets the DC's colours
  // and returns the background brush.
  LRESULT PaintColours(HDC dc, bool enabled) const;

  // The user inserts text in one go (a paste, a drop, an input method's
  // commit): filtered through KeyPress as toolkit/insertion.h says, then one
  // edit replacing the selection. Whether anything was kept; a handler may
  // end the box meanwhile.
  bool Insert(std::wstring_view text);
  // Text dropped at a point of the screen: inserted there as Insert does.
  // With nothing kept the selection stays as it was.
  bool DropAt(std::wstring_view text, POINT screen);

  // Handles one message before the EDIT control does.
  LRESULT Route(const Message& m);
  // The control is gone (WM_NCDESTROY): nothing left to destroy.
  void WindowDestroyed() { hwnd_.release(); }
  // Moves focus to no control if this one holds it, with LostFocus and the
  // container's ExitFocus.
  void DropFocus();
  // Delivers no more notifications: the control is being destroyed.
  void Silence() { silenced_ = true; }
  // Draws its font at another DPI from now on.
  void SetDpi(UINT dpi);

 private:
  void ShowFont();
  LRESULT OnKeyDown(const Message& m);
  LRESULT OnChar(const Message& m);
  LRESULT OnPaste(const Message& m);
  LRESULT OnComposition(const Message& m);
  LRESULT OnImeChar(const Message& m);
  LRESULT OnDestroy(const Message& m);
  // Enabled, shown and not read-only.
  bool TakesDrops() const;
  LRESULT OnMouseWheel(const Message& m);
  LRESULT OnSetFocus(const Message& m);
  LRESULT OnKillFocus(const Message& m);
  void LoseFocus(HWND next);
  std::wstring WideText() const;
  std::pair<int, int> Selection() const;
  void Select(int start, int end);

  // Before the window, so the control never outlives the font it draws in.
  UniqueFont gdiFont_;
  UniqueWindow hwnd_;
  std::function<void(HWND)> focusLeft_;
  FontRef font_;
  Colour fore_ = kButtonText;
  ColourBrush back_{kWindowBackground};
  UINT dpi_;
  int maxLength_ = 0;
  std::wstring shownText_;
  bool settingText_ = false;
  // Focus as the contract sees it: it stays while another top-level window
  // (a message box, another program) is active.
  bool hasLogicalFocus_ = false;
  int wheelRemainder_ = 0;  // wheel delta short of a notch
  bool silenced_ = false;
  Microsoft::WRL::ComPtr<DropTarget> dropTarget_;
};

}  // namespace tk::win32
