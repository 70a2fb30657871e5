#include "toolkit/qt/text_box.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "toolkit/error.h"
#include "toolkit/insertion.h"
#include "toolkit/qt/colours.h"
#include "toolkit/qt/focus_tracker.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/key_codes.h"
#include "toolkit/qt/units.h"

namespace tk::qt {

namespace {

// Position in UTF-16 units of the character at index characters.
int UnitsBefore(const QString& text, int characters) {
  int units = 0;
  for (int seen = 0; seen < characters && units < text.size(); ++seen) {
    units += text.at(units).isHighSurrogate() && units + 1 < text.size() ? 2 : 1;
  }
  return units;
}

int CharactersBefore(const QString& text, int units) { return CharacterCount(text.left(units)); }

}  // namespace

QtTextBox::QtTextBox(QWidget& parent)
    : QLineEdit(&parent),
      cap_(new LengthCap(this)),
      font_(MakeFont()),
      foreColour_(SystemColour(8)),
      backColour_(kWindowBackground) {
  setFrame(false);
  // The cap is ours (LengthCap); see MakeRoomFor for Qt's own.
  setValidator(cap_);
  ShowFont();
  connect(this, &QLineEdit::textChanged, [this](const QString& text) {
    // Qt reports typing over a selection with the same text as a change.
    if (text == notified_) return;
    notified_ = text;
    cap_->TextChanged(text);
    // Code-set text puts the caret at the start before Change, so that a
    // handler may select what it likes.
    if (cap_->CodeEditing()) setCursorPosition(0);
    Notify(events.Change);
  });
  if (parent.isVisible()) show();
}

std::string QtTextBox::Text() const { return text().toStdString(); }

void QtTextBox::SetText(std::string_view text) {
  const QString next = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (next == QLineEdit::text()) {
    setCursorPosition(0);
    return;
  }
  LengthCap::CodeEdit codeEdit(*cap_);
  MakeRoomFor(next.size() - QLineEdit::text().size());
  setText(next);
}

void QtTextBox::MakeRoomFor(qsizetype added) {
  if (QLineEdit::text().size() + std::max<qsizetype>(added, 0) <= QLineEdit::maxLength()) return;
  QLineEdit::setMaxLength(std::numeric_limits<int>::max());
}

int QtTextBox::SelStart() const {
  const int units = hasSelectedText() ? selectionStart() : cursorPosition();
  return CharactersBefore(text(), units);
}

int QtTextBox::SelLength() const { return CharacterCount(selectedText()); }

void QtTextBox::SetSelStart(int start) {
  setCursorPosition(UnitsBefore(text(), std::max(start, 0)));
}

void QtTextBox::SetSelLength(int length) {
  const QString current = text();
  const int from = UnitsBefore(current, SelStart());
  const int to = UnitsBefore(current, SelStart() + std::max(length, 0));
  setSelection(from, to - from);
}

int QtTextBox::MaxLength() const { return cap_->Limit(); }

void QtTextBox::SetMaxLength(int length) {
  if (length < 0) throw InvalidPropertyValueError();
  cap_->SetLimit(length);
}

bool QtTextBox::Enabled() const { return isEnabledTo(parentWidget()); }

void QtTextBox::SetEnabled(bool enabled) { FocusTracker::SetEnabled(*this, enabled); }

Colour QtTextBox::ForeColor() const { return foreColour_; }

void QtTextBox::SetForeColor(Colour colour) {
  if (colour == foreColour_) return;
  foreColour_ = colour;
  ApplyColours();
}

Colour QtTextBox::BackColor() const { return backColour_; }

void QtTextBox::SetBackColor(Colour colour) {
  if (colour == backColour_) return;
  backColour_ = colour;
  ApplyColours();
}

void QtTextBox::ApplyColours() {
  QPalette shown = palette();
  const QPalette system = QApplication::palette();
  const QColor fore = ResolveColour(foreColour_, system);
  const QColor back = ResolveColour(backColour_, system);
  const auto showsThem = [&] {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      if (shown.color(group, QPalette::Text) != fore ||
          shown.color(group, QPalette::Base) != back) {
        return false;
      }
    }
    return true;
  };
  // A palette of its own costs a palette change; while the inherited one
  // already shows these colours, none is set.
  if (!testAttribute(Qt::WA_SetPalette) && showsThem()) return;
  // The disabled group keeps the system's look, so a disabled box still
  // looks disabled.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    shown.setColor(group, QPalette::Text, fore);
    shown.setColor(group, QPalette::Base, back);
  }
  setPalette(shown);
}

FontRef QtTextBox::Font() const { return font_; }

void QtTextBox::SetFont(FontRef font) {
  if (!font) throw InvalidPropertyValueError();
  font_ = std::move(font);
  ShowFont();
}

void QtTextBox::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  // Shown through the parent's palette, the colours would follow a palette
  // the window takes later: the box's own take over then.
  if (event->type() == QEvent::PaletteChange && !testAttribute(Qt::WA_SetPalette)) ApplyColours();
}

void QtTextBox::ShowFont() {
  // The parent's font is most often this one already: a font of its own
  // would cost a font change that changes nothing.
  if (const QFont shown = ToQFont(*font_); shown != font()) QLineEdit::setFont(shown);
}

void QtTextBox::SetFocus() {
  if (FocusTracker* tracker = FocusTracker::Of(*this)) tracker->Give(*this);
}

bool QtTextBox::HasFocus() const {
  const FocusTracker* tracker = FocusTracker::Of(*this);
  return tracker != nullptr && tracker->Holds(*this);
}

void QtTextBox::Move(float left, float top, float width, float height) {
  PlaceWidget(*this, {Round(left), Round(top), Pixels(width), Pixels(height)});
}

Rect QtTextBox::Bounds() const { return PixelBounds(geometry()); }

void QtTextBox::FocusGained() { Notify(events.GotFocus); }

void QtTextBox::FocusLost() {
  wheelRemainder_ = 0;
  Notify(events.LostFocus);
}

bool QtTextBox::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      return KeyPressed(static_cast<QKeyEvent&>(*event));
    case QEvent::ShortcutOverride:
      if (!ClaimsFromShortcuts(static_cast<const QKeyEvent&>(*event))) break;
      event->accept();
      return true;
    case QEvent::KeyRelease:
      if (!ReleaseOfSwallowed(static_cast<const QKeyEvent&>(*event))) break;
      // Its press never reached the line edit; nor does its release, nor
      // does it travel on to the parents.
      event->accept();
      return true;
    case QEvent::InputMethod:
      return InputCommitted(static_cast<QInputMethodEvent&>(*event));
    default:
      break;
  }
  return QLineEdit::event(event);
}

bool QtTextBox::ClaimsFromShortcuts(const QKeyEvent& key) const {
  // Up and Down step the control that hears KeyDown, as QSpinBox keeps them
  // while it has focus: a window shortcut on the bare key does not take them.
  const bool bare = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  return bare && events.KeyDown && (key.key() == Qt::Key_Up || key.key() == Qt::Key_Down);
}

bool QtTextBox::ReleaseOfSwallowed(const QKeyEvent& key) {
  if (swallowedKey_ == 0 || key.key() != swallowedKey_) return false;
  // A held key repeats as release and press pairs; the last release ends it.
  if (!key.isAutoRepeat()) swallowedKey_ = 0;
  return true;
}

bool QtTextBox::KeyPressed(QKeyEvent& key) {
  // A key types its text, or a character of two units in its place.
  MakeRoomFor(key.text().size() + 2);
  // Tab and Shift+Tab belong to the window's focus navigation.
  const bool navigation = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
  if (navigation && !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    return QLineEdit::event(&key);
  }
  int keyCode = VirtualKeyFromQt(key.key(), key.modifiers());
  if (keyCode != 0 && events.KeyDown) {
    Notify(events.KeyDown, keyCode, ShiftBits(key.modifiers()));
    // A handler that disabled or hid the box ends the keystroke.
    if (keyCode == 0 || !TakesInput()) {
      swallowedKey_ = key.key();
      key.accept();
      return true;
    }
  }
  int charCode = CharCodeOf(key);
  if (key.matches(QKeySequence::Paste)) return PasteKey(charCode, key);
  if (charCode == 0 || !events.KeyPress) return QLineEdit::event(&key);
  const int typed = charCode;
  Notify(events.KeyPress, charCode);
  if (!TakesInput()) return true;
  if (charCode == typed) return QLineEdit::event(&key);
  // Enter and Escape dropped as characters still go on to the window, where
  // a dialog's default or cancel button takes them.
  if (charCode == 0 && (typed == key::Enter || typed == key::Escape)) {
    key.ignore();
    return false;
  }
  return TypeInstead(charCode, key);
}

bool QtTextBox::TakesInput() const { return isEnabled() && isVisible(); }

bool QtTextBox::PasteKey(int charCode, const QKeyEvent& key) {
  // Ctrl+V types a control code first, which KeyPress may drop as any other.
  if (charCode != 0 && events.KeyPress) {
    const int typed = charCode;
    Notify(events.KeyPress, charCode);
    if (!TakesInput()) return true;
    if (charCode != typed) return TypeInstead(charCode, key);
  }
  PasteFiltered(QClipboard::Clipboard);
  return true;
}

void QtTextBox::PasteFiltered(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  Insert(QGuiApplication::clipboard()->text(mode));
}

bool QtTextBox::Insert(const QString& text) {
  // A handler that disables or hides the box ends the insertion.
  const std::u32string kept = FilterInsertion(*this, text.toStdU32String(), [this](int& charCode) {
    if (TakesInput()) Notify(events.KeyPress, charCode);
    if (!TakesInput()) charCode = 0;
  });
  if (kept.empty() || !TakesInput()) return false;
  // One edit: it replaces the selection, the cap cuts it, one textChanged.
  const QString typed = QString::fromStdU32String(kept);
  MakeRoomFor(typed.size());
  insert(typed);
  return true;
}

void QtTextBox::dropEvent(QDropEvent* event) {
  // The line edit would insert the text as it is; here it is an insertion
  // like a paste, at the drop point. A copy: had the filter left letters
  // out, a move would lose them at the source.
  if (!TakesDrop(*event)) {
    event->ignore();
    return;
  }
  deselect();
  setCursorPosition(cursorPositionAt(event->position().toPoint()));
  // Nothing kept is no drop, so the source keeps what it would have moved.
  if (!Insert(event->mimeData()->text())) {
    event->ignore();
    if (TakesInput()) RestoreSelection();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void QtTextBox::dragEnterEvent(QDragEnterEvent* event) {
  // The line edit shows where a drop would go with its caret, which loses
  // the selection; a drag that drops nothing puts it back.
  beforeDrag_ = {selectionStart(), selectionLength(), cursorPosition()};
  // A source that allows no copy is refused from the start, as on Windows.
  if (!TakesDrop(*event)) {
    event->ignore();
    return;
  }
  QLineEdit::dragEnterEvent(event);
}

bool QtTextBox::TakesDrop(const QDropEvent& event) const {
  return !isReadOnly() && event.mimeData()->hasText() &&
         event.possibleActions().testFlag(Qt::CopyAction);
}

void QtTextBox::dragLeaveEvent(QDragLeaveEvent* event) {
  QLineEdit::dragLeaveEvent(event);
  RestoreSelection();
}

void QtTextBox::RestoreSelection() {
  const auto [start, length, caret] = beforeDrag_;
  if (start < 0) {
    setCursorPosition(caret);
  } else if (caret == start) {
    setSelection(start + length, -length);
  } else {
    setSelection(start, length);
  }
}

std::unique_ptr<QMenu> QtTextBox::EditMenu() {
  std::unique_ptr<QMenu> menu(createStandardContextMenu());
  for (QAction* action : menu->actions()) {
    // Qt names the entry with its own translated text, shortcut after a tab.
    if (!action->text().startsWith(QLineEdit::tr("&Paste") + QLatin1Char('\t'))) continue;
    QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this] { PasteFiltered(QClipboard::Clipboard); });
  }
  return menu;
}

void QtTextBox::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu = EditMenu();
  menu->exec(event->globalPos());
}

void QtTextBox::mouseReleaseEvent(QMouseEvent* event) {
  // X11's middle-button paste of the selection, filtered as any other.
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection() &&
      rect().contains(event->position().toPoint())) {
    deselect();
    PasteFiltered(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void QtTextBox::wheelEvent(QWheelEvent* event) {
  // Unhandled, the turn goes on to the parent, as over a box without focus.
  event->ignore();
  if (!HasFocus() || !events.MouseWheel) return;
  wheelRemainder_ += event->angleDelta().y();
  const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
  wheelRemainder_ %= QWheelEvent::DefaultDeltasPerStep;
  bool handled = false;
  Notify(events.MouseWheel, notches, handled);
  if (handled) event->accept();
}

bool QtTextBox::InputCommitted(QInputMethodEvent& input) {
  MakeRoomFor(input.commitString().size());
  if (!events.KeyPress || input.commitString().isEmpty()) return QLineEdit::event(&input);
  const std::u32string kept =
      FilterInsertion(*this, input.commitString().toStdU32String(), [this](int& charCode) {
        if (TakesInput()) Notify(events.KeyPress, charCode);
        if (!TakesInput()) charCode = 0;
      });
  if (!TakesInput()) return true;
  QInputMethodEvent filtered(input.preeditString(), input.attributes());
  filtered.setCommitString(QString::fromStdU32String(kept), input.replacementStart(),
                           input.replacementLength());
  return QLineEdit::event(&filtered);
}

bool QtTextBox::TypeInstead(int charCode, const QKeyEvent& key) {
  if (charCode == key::Backspace) {
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    return QLineEdit::event(&backspace);
  }
  if (charCode >= 32) {
    const char32_t c = static_cast<char32_t>(charCode);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&c, 1),
                    key.isAutoRepeat());
    return QLineEdit::event(&typed);
  }
  // A dropped character, or a control code no key stands for.
  return true;
}

}  // namespace tk::qt
