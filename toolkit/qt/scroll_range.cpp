#include "toolkit/qt/scroll_range.h"

#include <algorithm>
#include <cstdlib>

namespace tk::qt {

int Span(Int16 min, Int16 max) { return std::abs(int{max} - int{min}); }

int PositionOf(Int16 value, Int16 min, Int16 max) {
  return min <= max ? int{value} - int{min} : int{min} - int{value};
}

Int16 ValueAt(int position, Int16 min, Int16 max) {
  const int clamped = std::clamp(position, 0, Span(min, max));
  return static_cast<Int16>(min <= max ? int{min} + clamped : int{min} - clamped);
}

bool IsAllowed(Int16 value, Int16 min, Int16 max) {
  return value >= std::min(min, max) && value <= std::max(min, max);
}

Int16 NearestAllowed(Int16 value, Int16 min, Int16 max) {
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

}  // namespace tk::qt
