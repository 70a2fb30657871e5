#pragma once

#include "toolkit/types.h"
#include "toolkit/win32/handles.h"

namespace tk::win32 {

// The RGB value GDI draws with; a system colour is looked up now.
COLORREF ToColorRef(Colour colour);

// A brush painting one tk::Colour. System colours use the shared system
// brush, which is never deleted; any other colour owns its brush.
class ColourBrush {
 public:
  explicit ColourBrush(Colour painted);
  // The colour it paints.
  Colour colour() const { return colour_; }
  // The brush, valid while this object lives.
  HBRUSH get() const;

 private:
  Colour colour_;
  UniqueBrush owned_;
};

}  // namespace tk::win32
