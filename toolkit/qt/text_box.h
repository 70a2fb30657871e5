#pragma once

#include <QClipboard>
#include <QLineEdit>
#include <memory>

#include "toolkit/qt/focus_tracker.h"
#include "toolkit/qt/length_cap.h"
#include "toolkit/text_box.h"

class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QWheelEvent;

namespace tk::qt {

// tk::TextBox as a frameless QLineEdit. Keys reach KeyDown and KeyPress
// before the line edit acts on them, and so do characters an input method
// commits; textChanged delivers Change. A paste (Ctrl+V, Shift+Insert, the
// context menu, the middle button) passes KeyPress character by character
// first; so does text dropped on the box, inserted at the drop point.
class QtTextBox final : public QLineEdit, public tk::TextBox, public FocusClient {
 public:
  explicit QtTextBox(QWidget& parent);

  std::string Text() const override;
  void SetText(std::string_view text) override;
  int SelStart() const override;
  int SelLength() const override;
  void SetSelStart(int start) override;
  void SetSelLength(int length) override;
  int MaxLength() const override;
  void SetMaxLength(int length) override;
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  Colour ForeColor() const override;
  void SetForeColor(Colour colour) override;
  Colour BackColor() const override;
  void SetBackColor(Colour colour) override;
  FontRef Font() const override;
  void SetFont(FontRef font) override;
  void SetFocus() override;
  bool HasFocus() const override;
  void Move(float left, float top, float width, float height) override;
  Rect Bounds() const override;

  void FocusGained() override;
  void FocusLost() override;

  // The user inserts text in one go: filtered through KeyPress as
  // toolkit/insertion.h says, then one edit. Nothing kept, nothing done.
  // Whether anything was kept.
  bool Insert(const QString& text);
  // The line edit's own context menu, its Paste filtered as Insert.
  std::unique_ptr<QMenu> EditMenu();

 protected:
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  bool KeyPressed(QKeyEvent& key);
  // Enabled and shown: a handler may have ended either mid-keystroke.
  bool TakesInput() const;
  bool ClaimsFromShortcuts(const QKeyEvent& key) const;
  // A release of the key KeyDown last swallowed.
  bool ReleaseOfSwallowed(const QKeyEvent& key);
  bool InputCommitted(QInputMethodEvent& input);
  bool PasteKey(int charCode, const QKeyEvent& key);
  void PasteFiltered(QClipboard::Mode mode);
  bool TypeInstead(int charCode, const QKeyEvent& key);
  void ApplyColours();
  void ShowFont();
  // Qt's own cap (32767 by default) would cut text that code sets or the
  // user enters; it is lifted before an edit could make the text longer,
  // and only then, as lifting it lays the text out again.
  void MakeRoomFor(qsizetype added);
  // Back to where the selection was when a drag entered.
  void RestoreSelection();
  // Whether a drag brings text the box may take as a copy.
  bool TakesDrop(const QDropEvent& event) const;

  LengthCap* cap_;          // owned by the line edit
  int wheelRemainder_ = 0;  // eighths of a degree short of a notch
  FontRef font_;
  Colour foreColour_;
  Colour backColour_;
  QString notified_;  // the text the last Change was for
  struct Selection {
    int start = -1;  // UTF-16 units, -1 for none
    int length = 0;
    int caret = 0;
  } beforeDrag_;
  int swallowedKey_ = 0;  // a Qt::Key whose press KeyDown swallowed, until its release
};

}  // namespace tk::qt
