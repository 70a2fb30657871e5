#pragma once

#include <QAccessibleWidget>

namespace tk::qt {

class QtScrollBar;

// What assistive technology sees of a QtScrollBar: the contract's Value and
// bounds, not the Qt slider's offset from Min (which reads 30 where the
// value is 40 with Min 10).
class AccessibleScrollBar final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleScrollBar(QtScrollBar& bar);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text t) const override;

  QVariant currentValue() const override;
  // Read only: the spinner follows its bar only while the user holds it, so
  // a value set from outside would leave the text behind.
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  const QtScrollBar& Bar() const;
};

// Lets Qt build AccessibleScrollBar for every QtScrollBar; once per process,
// after the QApplication exists.
void InstallAccessibleScrollBar();

}  // namespace tk::qt
