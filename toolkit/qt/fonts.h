#pragma once

#include <QFont>

#include "toolkit/font.h"

namespace tk::qt {

// The QFont a font object draws with. Qt has no character sets: Charset is
// not carried. The classic face stored sets name is drawn with its first
// metric look-alike installed, found once.
QFont ToQFont(const Font& font);

// Tells Qt the same stand-ins for the classic face, for QFonts made by name
// elsewhere in the program.
void SubstituteClassicFace();

// The font object describing a QFont; Charset is 0.
Font FromQFont(const QFont& font);

}  // namespace tk::qt
