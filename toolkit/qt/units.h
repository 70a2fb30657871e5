#pragma once

#include <QRect>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "toolkit/qt/toolkit.h"
#include "toolkit/types.h"

namespace tk::qt {

// A position in whole pixels.
inline int Round(float value) { return static_cast<int>(std::lround(value)); }
// A size in whole pixels, never negative.
inline int Pixels(float value) { return std::max(Round(value), 0); }

// A rectangle in twips, in the screen's pixels.
inline QRect PixelRect(const Rect& twips, const QtToolkit& toolkit) {
  const float x = toolkit.TwipsPerPixelX();
  const float y = toolkit.TwipsPerPixelY();
  return {Round(twips.left / x), Round(twips.top / y), Pixels(twips.width / x),
          Pixels(twips.height / y)};
}

inline Rect TwipsRect(const QRect& pixels, const QtToolkit& toolkit) {
  const float x = toolkit.TwipsPerPixelX();
  const float y = toolkit.TwipsPerPixelY();
  return {static_cast<float>(pixels.x()) * x, static_cast<float>(pixels.y()) * y,
          static_cast<float>(pixels.width()) * x, static_cast<float>(pixels.height()) * y};
}

inline Rect PixelBounds(const QRect& pixels) {
  return {static_cast<float>(pixels.x()), static_cast<float>(pixels.y()),
          static_cast<float>(pixels.width()), static_cast<float>(pixels.height())};
}

// Qt redoes its record of what a widget covers on every resize, even to the
// size it has, and the spinner's layout runs on each repaint assigning mostly
// what is already there. A widget never placed yet is always placed, so that
// Qt does not size it itself when it is shown.
inline void PlaceWidget(QWidget& widget, const QRect& pixels) {
  const bool placed = widget.testAttribute(Qt::WA_Resized) && widget.testAttribute(Qt::WA_Moved);
  if (!placed || widget.geometry() != pixels) widget.setGeometry(pixels);
}

inline void ResizeWidget(QWidget& widget, const QSize& pixels) {
  if (!widget.testAttribute(Qt::WA_Resized) || widget.size() != pixels) widget.resize(pixels);
}

}  // namespace tk::qt
