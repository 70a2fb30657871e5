#include "toolkit/qt/fonts.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace tk::qt {

namespace {

constexpr const char* kClassicFace = "MS Sans Serif";

QStringList StandIns() {
  return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
          QStringLiteral("DejaVu Sans")};
}

// What Qt's substitution would pick, without its search: the face itself if
// installed, else the first stand-in installed, else the name for Qt's own
// fallback.
QString ClassicFamily() {
  const QString classic = QString::fromLatin1(kClassicFace);
  const QStringList installed = QFontDatabase::families();
  if (installed.contains(classic, Qt::CaseInsensitive)) return classic;
  for (const QString& standIn : StandIns()) {
    if (installed.contains(standIn, Qt::CaseInsensitive)) return standIn;
  }
  return classic;
}

QString FamilyOf(const std::string& name) {
  if (name == kClassicFace) {
    static const QString family = ClassicFamily();
    return family;
  }
  return QString::fromStdString(name);
}

}  // namespace

void SubstituteClassicFace() {
  QFont::insertSubstitutions(QString::fromLatin1(kClassicFace), StandIns());
}

QFont ToQFont(const Font& font) {
  // The one converted last: a window of spinners converts the same font
  // object over and over. It goes with the application.
  struct Converted {
    Font font;
    QFont qfont;
  };
  static std::optional<Converted> last;
  if (last && last->font == font) return last->qfont;
  QFont qfont(FamilyOf(font.Name));
  if (font.Size > 0) qfont.setPointSizeF(font.Points());
  // Qt's weights are the same 1..1000 scale as the font object's.
  qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.Weight, 1, 1000)));
  qfont.setItalic(font.Italic);
  qfont.setUnderline(font.Underline);
  qfont.setStrikeOut(font.Strikethrough);
  if (!last) qAddPostRoutine([] { last.reset(); });
  last = Converted{font, qfont};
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
