#pragma once

#include "toolkit/font.h"
#include "toolkit/win32/handles.h"

namespace tk::win32 {

// Dots per inch of the screen DC, vertically: what point sizes scale with.
int ScreenDpiY();
// Dots per inch of the screen DC, horizontally.
int ScreenDpiX();

// The LOGFONTW for a font object at the given vertical DPI.
LOGFONTW ToLogFont(const Font& font, int dpiY);
// A GDI font for the font object's fields as they are now.
UniqueFont CreateGdiFont(const Font& font, int dpiY);
// The font object for a GDI font (a dialog's WM_SETFONT) at the given DPI.
Font FromGdiFont(HFONT font, int dpiY);

}  // namespace tk::win32
