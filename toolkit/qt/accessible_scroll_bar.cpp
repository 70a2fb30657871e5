#include "toolkit/qt/accessible_scroll_bar.h"

#include <algorithm>

#include "toolkit/qt/scroll_bar.h"

namespace tk::qt {

namespace {

QAccessibleInterface* MakeAccessibleScrollBar(const QString& /*className*/, QObject* object) {
  // QtScrollBar has no meta-object of its own, so it is asked for as
  // "QScrollBar"; a plain QScrollBar keeps Qt's interface.
  auto* bar = dynamic_cast<QtScrollBar*>(object);
  // Qt's accessibility cache owns the interface.
  return bar != nullptr ? new AccessibleScrollBar(*bar) : nullptr;
}

}  // namespace

AccessibleScrollBar::AccessibleScrollBar(QtScrollBar& bar)
    : QAccessibleWidget(&bar, QAccessible::ScrollBar) {}

const QtScrollBar& AccessibleScrollBar::Bar() const {
  return static_cast<const QtScrollBar&>(*widget());
}

void* AccessibleScrollBar::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString AccessibleScrollBar::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return QString::number(Bar().Value());
  return QAccessibleWidget::text(t);
}

QVariant AccessibleScrollBar::currentValue() const { return int{Bar().Value()}; }

void AccessibleScrollBar::setCurrentValue(const QVariant& /*value*/) {}

QVariant AccessibleScrollBar::maximumValue() const {
  return int{std::max(Bar().Min(), Bar().Max())};
}

QVariant AccessibleScrollBar::minimumValue() const {
  return int{std::min(Bar().Min(), Bar().Max())};
}

QVariant AccessibleScrollBar::minimumStepSize() const { return int{Bar().SmallChange()}; }

void InstallAccessibleScrollBar() {
  // Qt asks the factory installed last first, so this one is asked before
  // Qt's own for QScrollBar; installing it again does nothing.
  QAccessible::installFactory(MakeAccessibleScrollBar);
}

}  // namespace tk::qt
