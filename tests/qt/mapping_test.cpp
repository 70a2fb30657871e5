#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <string>

#include "toolkit/qt/colours.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/key_codes.h"

namespace tk::qt {
namespace {

struct ColourRow {
  Colour colour;
  QColor expected;
};

TEST(QtColours, RgbHasRedLowAndSystemIndicesReadThePalette) {
  const QPalette palette = QApplication::palette();
  const ColourRow rows[] = {
      {0x000000FFu, QColor(255, 0, 0)},
      {0x00FF0000u, QColor(0, 0, 255)},
      {0x00336699u, QColor(0x99, 0x66, 0x33)},
      {kWindowBackground, palette.color(QPalette::Active, QPalette::Base)},
      {kButtonText, palette.color(QPalette::Active, QPalette::ButtonText)},
      {SystemColour(8), palette.color(QPalette::Active, QPalette::Text)},
      {SystemColour(15), palette.color(QPalette::Active, QPalette::Button)},
      {SystemColour(13), palette.color(QPalette::Active, QPalette::Highlight)},
      {SystemColour(17), palette.color(QPalette::Disabled, QPalette::Text)},
      {SystemColour(25), QColor(Qt::black)},
      {SystemColour(200), QColor(Qt::black)},
  };
  for (const ColourRow& row : rows) {
    EXPECT_EQ(ResolveColour(row.colour, palette), row.expected) << std::hex << row.colour;
  }
}

TEST(QtKeys, VirtualKeysRoundTripThroughQtKeys) {
  std::vector<int> keys = {8, 9, 13, 16, 17, 18, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46};
  for (int vk = '0'; vk <= '9'; ++vk) keys.push_back(vk);
  for (int vk = 'A'; vk <= 'Z'; ++vk) keys.push_back(vk);
  for (int vk = 112; vk <= 135; ++vk) keys.push_back(vk);
  for (int vk : {186, 187, 188, 189, 190, 191, 192, 219, 220, 221, 222}) keys.push_back(vk);
  for (int vk : keys) {
    const Qt::Key key = QtKeyFromVirtualKey(vk);
    EXPECT_NE(key, Qt::Key_unknown) << vk;
    EXPECT_EQ(VirtualKeyFromQt(key, Qt::NoModifier), vk) << vk;
  }
  EXPECT_EQ(VirtualKeyFromQt(Qt::Key_7, Qt::KeypadModifier), 103);
  EXPECT_EQ(VirtualKeyFromQt(Qt::Key_Exclam, Qt::ShiftModifier), '1');
}

struct CharRow {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  QString text;
  int charCode;
};

TEST(QtKeys, CharacterCodesIncludeControlCodesButNotAltCombinations) {
  const CharRow rows[] = {
      {Qt::Key_7, Qt::NoModifier, QStringLiteral("7"), '7'},
      {Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), 'A'},
      {Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"), 22},
      {Qt::Key_C, Qt::ControlModifier, QString(), 3},
      {Qt::Key_V, Qt::AltModifier, QStringLiteral("v"), 0},
      {Qt::Key_Backspace, Qt::NoModifier, QString(), 8},
      {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 13},
      {Qt::Key_Escape, Qt::NoModifier, QString(), 27},
      {Qt::Key_Left, Qt::NoModifier, QString(), 0},
      {Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"), 0},
  };
  for (const CharRow& row : rows) {
    const QKeyEvent event(QEvent::KeyPress, row.key, row.modifiers, row.text);
    EXPECT_EQ(CharCodeOf(event), row.charCode) << row.key;
  }
}

TEST(QtFonts, FontObjectFieldsReachTheQFontAndBack) {
  Font font;
  font.Name = "DejaVu Serif";
  font.Size = 120000;
  font.Weight = 600;
  font.Italic = true;
  font.Underline = true;
  font.Strikethrough = true;
  const QFont qfont = ToQFont(font);
  EXPECT_EQ(qfont.family(), QStringLiteral("DejaVu Serif"));
  EXPECT_DOUBLE_EQ(qfont.pointSizeF(), 12.0);
  EXPECT_EQ(qfont.weight(), 600);
  EXPECT_TRUE(qfont.italic() && qfont.underline() && qfont.strikeOut());
  EXPECT_EQ(FromQFont(qfont), font);
}

TEST(QtFonts, EachFontInTurnGivesItsOwnQFont) {
  // Converted one after another, each differing from the last in one field,
  // and again after another: the QFont is always this font's.
  Font base;
  base.Name = "DejaVu Serif";
  const auto with = [&base](auto change) {
    Font font = base;
    change(font);
    return font;
  };
  const Font fonts[] = {
      base,
      with([](Font& f) { f.Size = 120000; }),
      with([](Font& f) { f.Weight = 700; }),
      with([](Font& f) { f.Italic = true; }),
      with([](Font& f) { f.Underline = true; }),
      with([](Font& f) { f.Strikethrough = true; }),
      with([](Font& f) { f.Name = "DejaVu Sans"; }),
      base,
      base,
  };
  for (const Font& font : fonts) {
    EXPECT_EQ(FromQFont(ToQFont(font)), font) << font.Name << ' ' << font.Size;
  }
}

}  // namespace
}  // namespace tk::qt
