#pragma once

#include <QColor>
#include <QPalette>

#include "toolkit/types.h"

namespace tk::qt {

// The colour a tk::Colour shows as: RGB with red in the low byte, or a system
// colour index looked up in the palette. An unknown index shows black.
QColor ResolveColour(Colour colour, const QPalette& palette);

}  // namespace tk::qt
