#include "toolkit/qt/arrow_geometry.h"

#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace tk::qt {

namespace {

QPoint PartCentre(const QScrollBar& bar, QStyle::SubControl part) {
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
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar).center();
}

}  // namespace

QPoint ArrowCentre(const QScrollBar& bar, bool topArrow) {
  return PartCentre(bar, topArrow ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine);
}

QPoint PageCentre(const QScrollBar& bar, bool aboveThumb) {
  return PartCentre(bar, aboveThumb ? QStyle::SC_ScrollBarSubPage : QStyle::SC_ScrollBarAddPage);
}

}  // namespace tk::qt
