#pragma once

#include <string>
#include <string_view>

#include "toolkit/headless/focus.h"
#include "toolkit/text_box.h"

namespace tk::headless {

class HeadlessContainer;

// A single-line text box that edits like a native one: the caret is the
// moving end of the selection; Left, Right, Home and End move it and
// collapse the selection (with Shift they extend it); Delete and Backspace
// remove the selection or one character; Up and Down do nothing. The
// clipboard keys act as a native box's: Shift+Insert pastes, Ctrl+Insert
// copies, Shift+Delete cuts, and the control codes that reach the box
// (Ctrl+A 1, Ctrl+C 3, Ctrl+V 22, Ctrl+X 24, Ctrl+Z 26) select all, copy,
// paste, cut and undo the last edit (undoing twice redoes it).
class HeadlessTextBox final : public TextBox, public FocusTarget {
 public:
  // Made by HeadlessContainer::AddTextBox.
  HeadlessTextBox(HeadlessContainer& parent, WindowHandle handle);

  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override;

  int SelStart() const override { return anchor_ < caret_ ? anchor_ : caret_; }
  int SelLength() const override { return anchor_ < caret_ ? caret_ - anchor_ : anchor_ - caret_; }
  // Clamped to the text.
  void SetSelStart(int start) override;
  void SetSelLength(int length) override;

  int MaxLength() const override { return maxLength_; }
  // Throws tk::Error 380 for a negative length.
  void SetMaxLength(int length) override;

  bool Enabled() const override { return enabled_; }
  // Disabling takes focus away when the box holds it.
  void SetEnabled(bool enabled) override;
  Colour ForeColor() const override { return foreColor_; }
  void SetForeColor(Colour colour) override { foreColor_ = colour; }
  Colour BackColor() const override { return backColor_; }
  void SetBackColor(Colour colour) override { backColor_ = colour; }

  FontRef Font() const override { return font_; }
  // Throws tk::Error 380 for a null font.
  void SetFont(FontRef font) override;

  // Does nothing when the box cannot take focus.
  void SetFocus() override;
  bool HasFocus() const override;

  void Move(float left, float top, float width, float height) override;
  Rect Bounds() const override { return bounds_; }

  // Its own window handle, distinct from every other.
  WindowHandle Handle() const { return handle_; }
  // The caret's index (the moving end of the selection).
  int Caret() const { return caret_; }

  // The user clicks into the text: focus moves here, then the caret goes to
  // caretAt (clamped) and the selection collapses, as a native box does
  // after its GotFocus.
  void ClickWithMouse(int caretAt);
  // The user turns the wheel over the box by delta (120 a notch, away from
  // the user positive). Without focus, or unless MouseWheel handles it, the
  // turn goes on to the parent (counted by WheelTurnsPassedOn).
  void TurnWheel(int delta);
  int WheelTurnsPassedOn() const { return wheelPassedOn_; }
  // The user pastes the toolkit's clipboard text, as Paste does.
  void PasteClipboard();
  // The user pastes text: filtered as toolkit/insertion.h says (KeyPress
  // for each character), it replaces the selection capped by MaxLength,
  // with one Change; with nothing kept, nothing happens. No KeyDown.
  void Paste(std::string_view text);
  // The user drops text dragged from elsewhere at character caretAt
  // (clamped): filtered and capped as Paste, it goes in there, focus staying
  // where it is; with nothing kept nothing changes, the selection included.
  void Drop(std::string_view text, int caretAt);

  bool CanTakeFocus() const override;
  HeadlessContainer* Scope() const override { return &parent_; }

 private:
  void DeliverGotFocus() override;
  void DeliverLostFocus() override;
  void OnKey(int keyCode, int shift, char32_t ch) override;

  // Paste and Drop: whether anything was kept.
  bool Insert(std::string_view text);
  bool MoveCaret(int keyCode, bool extend);
  // The clipboard keys; false for any other key.
  bool ClipboardKey(int keyCode, int shift);
  bool EditCode(int charCode);
  void Copy();
  void Cut();
  void Undo();
  void TypeCharacter(int charCode);
  void DeleteForward();
  void DeleteBackward();
  // Replaces the selection with text (cut to fit MaxLength); Change if the
  // text changed.
  void ReplaceSelection(std::string_view text);
  int Length() const;
  void NotifyChange();

  HeadlessContainer& parent_;
  WindowHandle handle_;
  std::string text_;
  int anchor_ = 0;
  int caret_ = 0;
  int maxLength_ = 0;
  // The text before the last user edit; code-set text forgets it.
  std::string undoText_;
  int wheelRemainder_ = 0;
  int wheelPassedOn_ = 0;
  bool canUndo_ = false;
  bool enabled_ = true;
  Colour foreColor_ = SystemColour(8);
  Colour backColor_ = kWindowBackground;
  FontRef font_ = MakeFont();
  Rect bounds_;
};

}  // namespace tk::headless
