#include "toolkit/qt/accessible_range.h"

#include <algorithm>

namespace tk::qt {

AccessibleRange::AccessibleRange(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

void* AccessibleRange::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QVariant AccessibleRange::currentValue() const { return Numbers().value; }

QVariant AccessibleRange::maximumValue() const {
  const RangeNumbers numbers = Numbers();
  return std::max(numbers.min, numbers.max);
}

QVariant AccessibleRange::minimumValue() const {
  const RangeNumbers numbers = Numbers();
  return std::min(numbers.min, numbers.max);
}

QVariant AccessibleRange::minimumStepSize() const { return Numbers().step; }

}  // namespace tk::qt
