#include "toolkit/qt/fonts.h"

#include <algorithm>
#include <cmath>

namespace tk::qt {

QFont ToQFont(const Font& font) {
  QFont qfont(QString::fromStdString(font.Name));
  if (font.Size > 0) qfont.setPointSizeF(font.Points());
  // Qt's weights are the same 1..1000 scale as the font object's.
  qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.Weight, 1, 1000)));
  qfont.setItalic(font.Italic);
  qfont.setUnderline(font.Underline);
  qfont.setStrikeOut(font.Strikethrough);
  return qfont;
}

Font FromQFont(const QFont& qfont) {
  Font font;
  font.Name = qfont.family().toStdString();
  const double points = qfont.pointSizeF() > 0 ? qfont.pointSizeF() : font.Points();
  font.Size = std::llround(points * Font::kSizeUnitsPerPoint);
  font.Weight = qfont.weight();
  font.Italic = qfont.italic();
  font.Underline = qfont.underline();
  font.Strikethrough = qfont.strikeOut();
  return font;
}

}  // namespace tk::qt
