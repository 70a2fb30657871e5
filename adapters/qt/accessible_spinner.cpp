#include "adapters/qt/accessible_spinner.h"

#include <QEvent>
#include <QLineEdit>
#include <cmath>
#include <limits>

#include "adapters/qt/spinner_widget.h"
#include "toolkit/qt/native.h"
#include "toolkit/types.h"

namespace tolvane::qt {

namespace {

QAccessibleInterface* MakeAccessibleSpinner(const QString& /*className*/, QObject* object) {
  auto* spinner = qobject_cast<SpinnerWidget*>(object);
  // Qt's accessibility cache owns the interface.
  return spinner != nullptr ? new AccessibleSpinner(*spinner) : nullptr;
}

// The keyboard focus sits in the spinner's text box, so Qt tells assistive
// technology the text box took it. Told next that the spinner has it, a
// screen reader announces a spin box, as it does for a QSpinBox (which
// keeps the focus itself).
class FocusAnnouncer final : public QObject {
 public:
  FocusAnnouncer(SpinnerWidget& spinner, QWidget& textBox) : QObject(&spinner), spinner_(spinner) {
    textBox.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // Queued: Qt announces the text box only after its FocusIn.
    if (event->type() == QEvent::FocusIn) {
      QMetaObject::invokeMethod(
          this, [this] { Announce(); }, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  void Announce() {
    if (!spinner_.hasFocus()) return;
    QAccessibleEvent focused(&spinner_, QAccessible::Focus);
    QAccessible::updateAccessibility(&focused);
  }

  SpinnerWidget& spinner_;
};

}  // namespace

AccessibleSpinner::AccessibleSpinner(SpinnerWidget& spinner)
    : AccessibleRange(&spinner, QAccessible::SpinBox) {}

SpinnerWidget& AccessibleSpinner::Spinner() const { return static_cast<SpinnerWidget&>(*widget()); }

QLineEdit& AccessibleSpinner::TextBox() const {
  return tk::qt::NativeWidget(Spinner().spinner().TextBoxChild());
}

QAccessibleTextInterface& AccessibleSpinner::TextBoxText() const {
  // Qt Widgets gives every QLineEdit an interface with text.
  return *QAccessible::queryAccessibleInterface(&TextBox())->textInterface();
}

void* AccessibleSpinner::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return AccessibleRange::interface_cast(type);
}

QString AccessibleSpinner::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return TextBox().text();
  return QAccessibleWidget::text(t);
}

void AccessibleSpinner::setCurrentValue(const QVariant& value) {
  bool isNumber = false;
  const double wanted = std::round(value.toDouble(&isNumber));
  if (!isNumber || wanted < std::numeric_limits<tk::Int16>::min() ||
      wanted > std::numeric_limits<tk::Int16>::max()) {
    return;
  }
  // Through the property, which refuses a value outside the bounds
  // instead of throwing into Qt.
  Spinner().setProperty("value", static_cast<int>(wanted));
}

tk::qt::RangeNumbers AccessibleSpinner::Numbers() const {
  const SpinnerWidget& spinner = Spinner();
  return {spinner.value(), spinner.minimum(), spinner.maximum(), spinner.singleStep()};
}

void AccessibleSpinner::selection(int selectionIndex, int* startOffset, int* endOffset) const {
  TextBoxText().selection(selectionIndex, startOffset, endOffset);
}

int AccessibleSpinner::selectionCount() const { return TextBoxText().selectionCount(); }

void AccessibleSpinner::addSelection(int startOffset, int endOffset) {
  TextBoxText().addSelection(startOffset, endOffset);
}

void AccessibleSpinner::removeSelection(int selectionIndex) {
  TextBoxText().removeSelection(selectionIndex);
}

void AccessibleSpinner::setSelection(int selectionIndex, int startOffset, int endOffset) {
  TextBoxText().setSelection(selectionIndex, startOffset, endOffset);
}

int AccessibleSpinner::cursorPosition() const { return TextBoxText().cursorPosition(); }

void AccessibleSpinner::setCursorPosition(int position) {
  TextBoxText().setCursorPosition(position);
}

QString AccessibleSpinner::text(int startOffset, int endOffset) const {
  return TextBoxText().text(startOffset, endOffset);
}

QString AccessibleSpinner::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
  return TextBoxText().textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString AccessibleSpinner::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
  return TextBoxText().textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString AccessibleSpinner::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
  return TextBoxText().textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int AccessibleSpinner::characterCount() const { return TextBoxText().characterCount(); }

QRect AccessibleSpinner::characterRect(int offset) const {
  return TextBoxText().characterRect(offset);
}

int AccessibleSpinner::offsetAtPoint(const QPoint& point) const {
  return TextBoxText().offsetAtPoint(point);
}

void AccessibleSpinner::scrollToSubstring(int startIndex, int endIndex) {
  TextBoxText().scrollToSubstring(startIndex, endIndex);
}

QString AccessibleSpinner::attributes(int offset, int* startOffset, int* endOffset) const {
  return TextBoxText().attributes(offset, startOffset, endOffset);
}

void MakeAccessible(SpinnerWidget& spinner) {
  // Qt asks the factory installed last first; installing again does nothing.
  QAccessible::installFactory(MakeAccessibleSpinner);
  QObject::connect(&spinner, &SpinnerWidget::valueChanged, &spinner, [&spinner](int value) {
    QAccessibleValueChangeEvent changed(&spinner, value);
    QAccessible::updateAccessibility(&changed);
  });
  // Owned by the spinner, through Qt's parent tree.
  new FocusAnnouncer(spinner, tk::qt::NativeWidget(spinner.spinner().TextBoxChild()));
}

}  // namespace tolvane::qt
