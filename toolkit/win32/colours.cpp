#include "toolkit/win32/colours.h"

namespace tk::win32 {

namespace {
int SystemIndex(Colour colour) { return static_cast<int>(colour & 0xFFu); }
}  // namespace

COLORREF ToColorRef(Colour colour) {
  if (IsSystemColour(colour)) return GetSysColor(SystemIndex(colour));
  return static_cast<COLORREF>(colour & 0x00FFFFFFu);
}

ColourBrush::ColourBrush(Colour painted) : colour_(painted) {
  if (!IsSystemColour(painted)) owned_.reset(CreateSolidBrush(ToColorRef(painted)));
}

HBRUSH ColourBrush::get() const {
  return owned_ ? owned_.get() : GetSysColorBrush(SystemIndex(colour_));
}

}  // namespace tk::win32
