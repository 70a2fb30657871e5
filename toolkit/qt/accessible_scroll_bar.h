#pragma once

#include "toolkit/qt/accessible_range.h"

namespace tk::qt {

class QtScrollBar;

// What assistive technology sees of a QtScrollBar: the contract's Value and
// bounds, not the Qt slider's offset from Min (which reads 30 where the
// value is 40 with Min 10).
class AccessibleScrollBar final : public AccessibleRange {
 public:
  explicit AccessibleScrollBar(QtScrollBar& bar);

  QString text(QAccessible::Text t) const override;
  // Read only: the spinner follows its bar only while the user holds it, so
  // a value set from outside would leave the text behind.
  void setCurrentValue(const QVariant& value) override;

 protected:
  RangeNumbers Numbers() const override;

 private:
  const QtScrollBar& Bar() const;
};

// Lets Qt build AccessibleScrollBar for every QtScrollBar; once per process,
// after the QApplication exists.
void InstallAccessibleScrollBar();

}  // namespace tk::qt
