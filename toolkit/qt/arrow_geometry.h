#pragma once

#include <QPoint>

class QScrollBar;

namespace tk::qt {

// The centre of a vertical scroll bar's top or bottom arrow, in its own
// coordinates: where a person presses it.
QPoint ArrowCentre(const QScrollBar& bar, bool topArrow);

// The centre of the trough above or below the thumb, in the bar's own
// coordinates: where a press pages.
QPoint PageCentre(const QScrollBar& bar, bool aboveThumb);

}  // namespace tk::qt
