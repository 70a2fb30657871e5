#include "toolkit/qt/accessible_scroll_bar.h"

#include "toolkit/qt/scroll_bar.h"

namespace tk::qt {

namespace {

QAccessibleInterface* MakeAccessibleScrollBar(const QString& className, QObject* object) {
  // QtScrollBar has no meta-object of its own, so it is asked for as
  // "QScrollBar"; a plain QScrollBar keeps Qt's interface. Qt asks for
  // every widget by each of its class names: the name rules out most at
  // once.
  if (className != QLatin1StringView("QScrollBar")) return nullptr;
  auto* bar = dynamic_cast<QtScrollBar*>(object);
  // Qt's accessibility cache owns the interface.
  return bar != nullptr ? new AccessibleScrollBar(*bar) : nullptr;
}

}  // namespace

AccessibleScrollBar::AccessibleScrollBar(QtScrollBar& bar)
    : AccessibleRange(&bar, QAccessible::ScrollBar) {}

const QtScrollBar& AccessibleScrollBar::Bar() const {
  return static_cast<const QtScrollBar&>(*widget());
}

QString AccessibleScrollBar::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return QString::number(Bar().Value());
  return QAccessibleWidget::text(t);
}

void AccessibleScrollBar::setCurrentValue(const QVariant& /*value*/) {}

RangeNumbers AccessibleScrollBar::Numbers() const {
  const QtScrollBar& bar = Bar();
  return {bar.Value(), bar.Min(), bar.Max(), bar.SmallChange()};
}

void InstallAccessibleScrollBar() {
  // Qt asks the factory installed last first, so this one is asked before
  // Qt's own for QScrollBar; installing it again does nothing.
  QAccessible::installFactory(MakeAccessibleScrollBar);
}

}  // namespace tk::qt
