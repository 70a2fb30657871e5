#pragma once

#include "toolkit/types.h"

namespace tk::qt {

// A QScrollBar needs minimum <= maximum, while the contract allows Min > Max.
// The Qt slider therefore runs 0..Span with its top always at Min, and the
// contract's value sits at a distance from Min.

// Number of steps between Min and Max, whichever is larger.
int Span(Int16 min, Int16 max);
// Slider position of a value: its distance from Min.
int PositionOf(Int16 value, Int16 min, Int16 max);
// The value at a slider position.
Int16 ValueAt(int position, Int16 min, Int16 max);
// Whether value lies between Min and Max, in either order.
bool IsAllowed(Int16 value, Int16 min, Int16 max);
// The allowed value nearest to value: value itself or the nearer end.
Int16 NearestAllowed(Int16 value, Int16 min, Int16 max);

}  // namespace tk::qt
