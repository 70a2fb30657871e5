#pragma once

#include <QRect>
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

}  // namespace tk::qt
