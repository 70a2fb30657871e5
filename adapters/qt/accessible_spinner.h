#pragma once

#include "toolkit/qt/accessible_range.h"

class QLineEdit;

namespace tolvane::qt {

class SpinnerWidget;

// What assistive technology sees of a SpinnerWidget: a spin box whose value
// is the value held (read without rewriting what the user is typing), with
// the smaller bound as its minimum and the larger as its maximum, and the
// text box's own text. Its name comes from a buddy label, as any widget's.
class AccessibleSpinner final : public tk::qt::AccessibleRange, public QAccessibleTextInterface {
 public:
  explicit AccessibleSpinner(SpinnerWidget& spinner);

  void* interface_cast(QAccessible::InterfaceType type) override;
  // Value: the text shown.
  QString text(QAccessible::Text t) const override;

  // As an assignment to value: one outside the bounds changes nothing.
  void setCurrentValue(const QVariant& value) override;

  // The text interface is the text box's.
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                           int* endOffset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                          int* endOffset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 protected:
  tk::qt::RangeNumbers Numbers() const override;

 private:
  SpinnerWidget& Spinner() const;
  QLineEdit& TextBox() const;
  QAccessibleTextInterface& TextBoxText() const;
};

// Makes spinner accessible: Qt builds AccessibleSpinner for it, each change
// of its value is announced, and so is the spinner itself when the focus
// enters its text box. Called once by each SpinnerWidget as it is made.
void MakeAccessible(SpinnerWidget& spinner);

}  // namespace tolvane::qt
