#include "toolkit/headless/text_box.h"

#include <algorithm>

#include "toolkit/error.h"
#include "toolkit/headless/container.h"
#include "toolkit/headless/toolkit.h"
#include "toolkit/headless/utf8.h"
#include "toolkit/headless/window.h"
#include "toolkit/insertion.h"
#include "toolkit/types.h"

namespace tk::headless {

HeadlessTextBox::HeadlessTextBox(HeadlessContainer& parent, WindowHandle handle)
    : parent_(parent), handle_(handle) {}

void HeadlessTextBox::SetText(std::string_view text) {
  // Texts set by code are a few characters long: loops beat library calls.
  // One as long as the old (a step from 100 to 101) is written over it from
  // its first difference; being different, it cannot be a view of it.
  bool changed = true;
  if (text.size() == text_.size()) {
    char* const old = text_.data();
    std::size_t i = 0;
    while (i < text.size() && text[i] == old[i]) ++i;
    changed = i < text.size();
    for (; i < text.size(); ++i) old[i] = text[i];
  } else {
    text_.assign(text);
  }
  canUndo_ = false;
  // Before Change, so that a handler may select what it likes.
  anchor_ = caret_ = 0;
  if (changed) NotifyChange();
}

void HeadlessTextBox::SetSelStart(int start) { anchor_ = caret_ = std::clamp(start, 0, Length()); }

void HeadlessTextBox::SetSelLength(int length) {
  const int start = SelStart();
  anchor_ = start;
  caret_ = std::clamp(start + std::max(length, 0), start, Length());
}

void HeadlessTextBox::SetMaxLength(int length) {
  if (length < 0) throw InvalidPropertyValueError();
  maxLength_ = length;
}

void HeadlessTextBox::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled && HasFocus()) parent_.Window().Focus().MoveTo(nullptr);
}

void HeadlessTextBox::SetFont(FontRef font) {
  if (!font) throw InvalidPropertyValueError();
  font_ = std::move(font);
}

void HeadlessTextBox::SetFocus() {
  if (CanTakeFocus()) parent_.Window().Focus().MoveTo(this);
}

bool HeadlessTextBox::HasFocus() const { return parent_.Window().Focused() == this; }

void HeadlessTextBox::Move(float left, float top, float width, float height) {
  bounds_ = {left, top, width, height};
}

void HeadlessTextBox::ClickWithMouse(int caretAt) {
  if (!CanTakeFocus()) return;
  const Watch alive(Life());
  parent_.Window().Focus().MoveTo(this);
  if (alive && HasFocus()) SetSelStart(caretAt);
}

void HeadlessTextBox::Paste(std::string_view text) {
  if (HasFocus()) Insert(text);
}

void HeadlessTextBox::Drop(std::string_view text, int caretAt) {
  if (!CanTakeFocus()) return;
  const int anchor = anchor_;
  const int caret = caret_;
  SetSelStart(caretAt);
  const Watch alive(Life());
  if (Insert(text) || !alive) return;
  anchor_ = anchor;
  caret_ = caret;
}

bool HeadlessTextBox::Insert(std::string_view text) {
  std::u32string characters;
  for (std::size_t at = 0, length = 0; at < text.size(); at += length) {
    const char32_t c = utf8::Decode(text.substr(at), length);
    if (length == 0) break;
    characters += c;
  }
  // A handler that ends the box, or takes focus from it, drops the rest.
  const bool focused = HasFocus();
  const Watch alive(Life());
  const std::u32string kept = FilterInsertion(*this, characters, [&](int& charCode) {
    if (alive) Notify(events.KeyPress, charCode);
    if (!alive) charCode = 0;
  });
  if (!alive || kept.empty() || !CanTakeFocus() || (focused && !HasFocus())) return false;
  std::string bytes;
  for (const char32_t c : kept) {
    char encoded[4];
    bytes.append(encoded, utf8::Encode(c, encoded));
  }
  ReplaceSelection(bytes);
  return true;
}

bool HeadlessTextBox::CanTakeFocus() const { return enabled_ && parent_.TakesInput(); }

void HeadlessTextBox::DeliverGotFocus() { Notify(events.GotFocus); }

void HeadlessTextBox::DeliverLostFocus() {
  // Parts of a notch do not carry over to the next time in.
  wheelRemainder_ = 0;
  Notify(events.LostFocus);
}

void HeadlessTextBox::OnKey(int keyCode, int shift, char32_t ch) {
  if (!CanTakeFocus()) return;
  // A handler may disable the box, move focus away or destroy it: the rest
  // of the keystroke is then dropped.
  const Watch alive(Life());
  // A character no key types (keyCode 0) arrives as a character alone.
  if (keyCode != 0) {
    int code = keyCode;
    Notify(events.KeyDown, code, shift);
    if (!alive || code == 0 || !CanTakeFocus()) return;
    if (ClipboardKey(keyCode, shift)) return;
    if (keyCode == key::Delete) {
      DeleteForward();
      return;
    }
    if (MoveCaret(keyCode, (shift & shift::Shift) != 0)) return;
    if (keyCode == key::Up || keyCode == key::Down) return;
  }
  if (ch == 0) return;
  int charCode = static_cast<int>(ch);
  Notify(events.KeyPress, charCode);
  if (!alive || charCode == 0 || !CanTakeFocus()) return;
  if (EditCode(charCode)) return;
  TypeCharacter(charCode);
}

bool HeadlessTextBox::ClipboardKey(int keyCode, int shift) {
  const int held = shift & (shift::Shift | shift::Ctrl | shift::Alt);
  if (keyCode == key::Insert && held == shift::Shift) {
    PasteClipboard();
  } else if (keyCode == key::Insert && held == shift::Ctrl) {
    Copy();
  } else if (keyCode == key::Delete && held == shift::Shift) {
    Cut();
  } else {
    return false;
  }
  return true;
}

bool HeadlessTextBox::EditCode(int charCode) {
  switch (charCode) {
    case 1:
      anchor_ = 0;
      caret_ = Length();
      return true;
    case 3:
      Copy();
      return true;
    case 22:
      PasteClipboard();
      return true;
    case 24:
      Cut();
      return true;
    case 26:
      Undo();
      return true;
    default:
      return false;
  }
}

void HeadlessTextBox::Copy() {
  if (SelLength() == 0) return;
  const std::size_t from = utf8::ByteOffset(text_, SelStart());
  const std::size_t to = utf8::ByteOffset(text_, SelStart() + SelLength());
  parent_.Window().Kit().SetClipboardText(text_.substr(from, to - from));
}

void HeadlessTextBox::Cut() {
  if (SelLength() == 0) return;
  Copy();
  ReplaceSelection({});
}

void HeadlessTextBox::Undo() {
  if (!canUndo_) return;
  std::string redo = text_;
  text_ = std::move(undoText_);
  undoText_ = std::move(redo);
  anchor_ = 0;
  caret_ = Length();
  if (text_ != undoText_) NotifyChange();
}

void HeadlessTextBox::TurnWheel(int delta) {
  if (!HasFocus() || !events.MouseWheel) {
    ++wheelPassedOn_;
    return;
  }
  wheelRemainder_ += delta;
  const int notches = wheelRemainder_ / 120;
  wheelRemainder_ %= 120;
  bool handled = false;
  const Watch alive(Life());
  Notify(events.MouseWheel, notches, handled);
  if (alive && !handled) ++wheelPassedOn_;
}

void HeadlessTextBox::PasteClipboard() { Paste(parent_.Window().Kit().ClipboardText()); }

bool HeadlessTextBox::MoveCaret(int keyCode, bool extend) {
  int to = caret_;
  switch (keyCode) {
    case key::Left:
      to = std::max(caret_ - 1, 0);
      break;
    case key::Right:
      to = std::min(caret_ + 1, Length());
      break;
    case key::Home:
      to = 0;
      break;
    case key::End:
      to = Length();
      break;
    default:
      return false;
  }
  caret_ = to;
  if (!extend) anchor_ = to;
  return true;
}

void HeadlessTextBox::TypeCharacter(int charCode) {
  if (charCode == key::Backspace) {
    DeleteBackward();
    return;
  }
  // Other control characters (Enter, Escape, Tab) insert nothing.
  if (charCode < 0x20 || charCode == 0x7F) return;
  char bytes[4];
  const std::size_t size = utf8::Encode(static_cast<char32_t>(charCode), bytes);
  if (size == 0) return;
  ReplaceSelection(std::string_view(bytes, size));
}

void HeadlessTextBox::DeleteForward() {
  if (anchor_ == caret_) {
    if (caret_ == Length()) return;
    anchor_ = caret_ + 1;
  }
  ReplaceSelection({});
}

void HeadlessTextBox::DeleteBackward() {
  if (anchor_ == caret_) {
    if (caret_ == 0) return;
    anchor_ = caret_ - 1;
  }
  ReplaceSelection({});
}

void HeadlessTextBox::ReplaceSelection(std::string_view text) {
  const int start = SelStart();
  const int selected = SelLength();
  int inserted = utf8::CharCount(text);
  if (maxLength_ > 0) {
    // The cap holds back what the user adds; it never cuts what is there.
    const int room = std::max(maxLength_ - (Length() - selected), 0);
    if (inserted > room) {
      text = text.substr(0, utf8::ByteOffset(text, room));
      inserted = room;
    }
  }
  const std::size_t from = utf8::ByteOffset(text_, start);
  const std::size_t to = utf8::ByteOffset(text_, start + selected);
  const bool changed = std::string_view(text_).substr(from, to - from) != text;
  if (changed) {
    undoText_ = text_;
    canUndo_ = true;
    text_.replace(from, to - from, text);
  }
  anchor_ = caret_ = start + inserted;
  if (changed) NotifyChange();
}

int HeadlessTextBox::Length() const { return utf8::CharCount(text_); }

void HeadlessTextBox::NotifyChange() { Notify(events.Change); }

}  // namespace tk::headless
