#include "toolkit/qt/arrow_geometry.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace tk::qt {

QPoint ArrowCentre(const QScrollBar& bar, bool topArrow) {
  // What QScrollBar::initStyleOption fills in (it is protected).
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.subControls = QStyle::SC_None;
  option.activeSubControls = QStyle::SC_None;
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  option.upsideDown = bar.invertedAppearance();
  const QStyle::SubControl arrow =
      topArrow ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine;
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, &bar).center();
}

}  // namespace tk::qt
