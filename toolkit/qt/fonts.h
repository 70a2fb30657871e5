#pragma once

#include <QFont>

#include "toolkit/font.h"

namespace tk::qt {

// The QFont a font object draws with. Qt has no character sets: Charset is
// not carried.
QFont ToQFont(const Font& font);

// The font object describing a QFont; Charset is 0.
Font FromQFont(const QFont& font);

}  // namespace tk::qt
