#pragma once

#include <QAccessibleWidget>

namespace tk::qt {

// The numbers a control edits, its bounds as it holds them (either way
// round).
struct RangeNumbers {
  int value;
  int min;
  int max;
  int step;
};

// What assistive technology reads of a widget that edits one number between
// two bounds: the value, the smaller bound as the minimum and the larger as
// the maximum (the control's Min may stand above its Max), and the step.
class AccessibleRange : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  AccessibleRange(QWidget* widget, QAccessible::Role role);

  void* interface_cast(QAccessible::InterfaceType type) override;

  QVariant currentValue() const override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 protected:
  virtual RangeNumbers Numbers() const = 0;
};

}  // namespace tk::qt
