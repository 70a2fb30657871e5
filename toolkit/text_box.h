#pragma once

#include <string>
#include <string_view>

#include "toolkit/font.h"
#include "toolkit/handler.h"
#include "toolkit/lifeline.h"
#include "toolkit/types.h"

namespace tk {

// Notifications of a text box. The owner fills them in; the backend calls
// them on the GUI thread. An empty function is simply not called.
struct TextBoxEvents {
  // After every change of Text, by the user or by code, before the change
  // returns. Setting the text it already holds is not a change.
  Handler<void()> Change;
  Handler<void()> GotFocus;
  Handler<void()> LostFocus;
  // Before the text box acts on a key. Setting keyCode to 0 swallows the key
  // (no editing effect, no KeyPress); any other value leaves the original key
  // to act. shift holds tk::shift bits.
  Handler<void(int& keyCode, int shift)> KeyDown;
  // Before a typed character (or backspace, code 8) is inserted. Setting
  // charCode to 0 drops it. Text the user inserts in one go (a paste by
  // menu or key, a middle-button paste, a drop, an input method's commit)
  // comes here too, one character at a time, as FilterInsertion
  // (toolkit/insertion.h) says; what is kept replaces the selection (a drop
  // goes in at its point instead) as one edit, cut at MaxLength, with one
  // Change. An insertion with nothing kept does nothing. Text set by code
  // never comes here.
  Handler<void(int& charCode)> KeyPress;
  // A turn of the mouse wheel over the box while it has focus: the whole
  // notches it completes, away from the user positive (a high-resolution
  // wheel's or a touchpad's parts add up, so this may be 0). Setting handled
  // keeps the turn from the box's parent, which gets it otherwise, as it
  // gets every turn over a box without focus.
  Handler<void(int notches, bool& handled)> MouseWheel;
};

// A borderless single-line text box. Positions are in the parent
// container's pixels. Text is UTF-8; selection offsets count characters.
class TextBox {
 public:
  virtual ~TextBox() = default;

  virtual std::string Text() const = 0;
  // Delivers Change before returning when the text differs. The caret ends
  // at the start of the text with nothing selected.
  virtual void SetText(std::string_view text) = 0;

  virtual int SelStart() const = 0;
  virtual int SelLength() const = 0;
  // Moves the caret; clears the selection.
  virtual void SetSelStart(int start) = 0;
  // Selects from SelStart; clipped to the text.
  virtual void SetSelLength(int length) = 0;

  // Caps what the user can enter, in characters; 0 is no cap. Text set by
  // code is never cut.
  virtual int MaxLength() const = 0;
  virtual void SetMaxLength(int length) = 0;

  virtual bool Enabled() const = 0;
  // Disabling the box while it holds focus moves focus to no control:
  // LostFocus, then the container's ExitFocus, before returning.
  virtual void SetEnabled(bool enabled) = 0;
  virtual Colour ForeColor() const = 0;
  virtual void SetForeColor(Colour colour) = 0;
  virtual Colour BackColor() const = 0;
  virtual void SetBackColor(Colour colour) = 0;

  // The same object that was assigned, not a copy.
  virtual FontRef Font() const = 0;
  // Reads the font's fields now, also when given the object it already
  // holds (that is how edits to a shared font reach the screen).
  virtual void SetFont(FontRef font) = 0;

  // Delivers LostFocus to the old holder and GotFocus here before returning.
  virtual void SetFocus() = 0;
  virtual bool HasFocus() const = 0;

  virtual void Move(float left, float top, float width, float height) = 0;
  virtual Rect Bounds() const = 0;

  // Ends when the text box goes.
  const Lifeline& Life() const { return life_; }

  // While KeyPress judges a character of text inserted in one go, how many
  // characters of it are kept ahead: they land between the selection's
  // start and this one. 0 for a typed character.
  int InsertedAhead() const { return insertedAhead_; }

  TextBoxEvents events;

 private:
  friend std::u32string FilterInsertion(TextBox& box, std::u32string_view text,
                                        const std::function<void(int& charCode)>& keyPress);

  Lifeline life_;
  int insertedAhead_ = 0;
};

}  // namespace tk
