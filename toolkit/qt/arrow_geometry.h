#pragma once

#include <QPoint>

class QScrollBar;

namespace tk::qt {

// The centre of a vertical scroll bar's top or bottom arrow, in its own
// coordinates: where a person presses it.
QPoint ArrowCentre(const QScrollBar& bar, bool topArrow);

}  // namespace tk::qt
