#include <gtest/gtest.h>

#include "tests/spinner/spinner_fixture.h"

namespace tolvane::testing {
namespace {

struct GeometryCase {
  const char* name;
  tk::Rect hostTwips;
  double points;
  int scrollBarWidth;
  // Expected after the repaint settles: container in twips, children in pixels.
  float width, height;
  tk::Rect text, bar;
};

// 15 twips per pixel; a line of text is round(points * 1.6) pixels.
// clang-format off
const GeometryCase kGeometry[] = {
    // name, host twips, points, scroll bar width, width, height, text box, scroll bar
    {"demo size keeps its width",          {0, 0, 1305, 315},  8.25, 16, 1305, 315, {1, 1, 68, 19},  {71, 0, 16, 21}},
    {"3000 twips high shrinks to one line", {0, 0, 1305, 3000}, 8.25, 16, 1305, 315, {1, 1, 68, 19},  {71, 0, 16, 21}},
    {"300 twips wide grows to 32 pixels",  {0, 0, 300, 315},   8.25, 16, 480,  315, {1, 1, 13, 19},  {16, 0, 16, 21}},
    {"wide scroll bar leaves the text box 5 pixels",
                                           {0, 0, 300, 315},   8.25, 30, 480,  315, {1, 1, 5, 19},   {2, 0, 30, 21}},
    {"larger font makes a taller spinner", {0, 0, 1305, 315},  12,   16, 1305, 405, {1, 1, 68, 25},  {71, 0, 16, 27}},
    {"a wider spinner is never narrowed",  {0, 0, 6000, 100},  8.25, 16, 6000, 315, {1, 1, 381, 19}, {384, 0, 16, 21}},
};
// clang-format on

TEST(LayoutSpinner, SizesAndPlacesTheChildren) {
  for (const auto& c : kGeometry) {
    SCOPED_TRACE(c.name);
    SpinnerFixture f(true, c.hostTwips);
    f.kit.SetSystemMetric(tk::SystemMetric::CxVScroll, c.scrollBarWidth);
    tk::Font font;
    font.Size = static_cast<std::int64_t>(c.points * tk::Font::kSizeUnitsPerPoint);
    f.Load({{"Font", tk::MakeFont(font)}});
    f.window->Show();

    EXPECT_FALSE(f.window->PaintPending()) << "the repaint must settle";
    EXPECT_EQ(f.box.Width(), c.width);
    EXPECT_EQ(f.box.Height(), c.height);
    EXPECT_EQ(f.text().Bounds(), c.text);
    EXPECT_EQ(f.bar().Bounds(), c.bar);
  }
}

TEST(LayoutSpinner, UsesEachAxisOwnTwipsPerPixel) {
  SpinnerFixture f(true, {0, 0, 300, 300});
  f.kit.SetTwipsPerPixel(20, 12);
  f.window->Show();
  EXPECT_EQ(f.box.Width(), 32 * 20);
  EXPECT_EQ(f.box.Height(), (13 + 8) * 12);
}

TEST(LayoutSpinner, SettlesAfterOneExtraPass) {
  SpinnerFixture f(true, {0, 0, 300, 3000});
  f.window->Show();
  const int paints = f.box.PaintCount();
  EXPECT_LE(paints, 2);
  f.spinner.Refresh();
  EXPECT_EQ(f.box.PaintCount(), paints + 1);
  EXPECT_FALSE(f.window->PaintPending()) << "a repaint at the settled size changes nothing";
}

TEST(LayoutSpinner, FontAssignmentResizesAtOnceAndMeasuresWithTheContainerFont) {
  SpinnerFixture f;
  f.window->Show();
  ASSERT_EQ(f.box.Height(), 315);

  tk::Font big{.Name = "Courier New", .Size = 200000, .Italic = true};
  big.SetBold(true);
  f.spinner.Font(tk::MakeFont(big));
  EXPECT_EQ(f.box.Height(), (32 + 8) * 15);  // round(20 * 1.6) = 32 pixels of text

  const tk::Font& measure = *f.box.Font();
  EXPECT_EQ(measure.Name, "Courier New");
  EXPECT_EQ(measure.Size, 200000);
  EXPECT_TRUE(measure.Bold());
  EXPECT_FALSE(measure.Italic) << "only name, size and bold go to the measuring font";
}

TEST(LayoutSpinner, ColoursGoToTheTextBoxOnRepaint) {
  SpinnerFixture f;
  f.Load({{"ForeColor", Int(0x0000FF)}, {"BackColor", Int(0x00FFFF)}});
  EXPECT_NE(f.text().ForeColor(), 0x0000FFu) << "loading itself copies no colour";
  f.window->Show();
  EXPECT_EQ(f.text().ForeColor(), 0x0000FFu);
  EXPECT_EQ(f.text().BackColor(), 0x00FFFFu);

  f.spinner.BackColor(tk::SystemColour(15));
  EXPECT_EQ(f.text().BackColor(), tk::SystemColour(15)) << "assigning a colour lays out at once";
  f.spinner.ForeColor(0x445566);
  EXPECT_EQ(f.text().ForeColor(), 0x445566u);
}

}  // namespace
}  // namespace tolvane::testing

namespace tolvane::testing {
namespace {

TEST(Composition, ANewSpinnerTakesItsDesignSizeAndPlacesItsChildren) {
  SpinnerFixture f(true, {0, 0, 0, 0});
  EXPECT_EQ(f.box.Width(), 2040);
  EXPECT_EQ(f.box.Height(), 570);
  EXPECT_EQ(f.text().Bounds(), (tk::Rect{0, 8, 104.8f, 12.8f}));
  EXPECT_EQ(f.bar().Bounds(), (tk::Rect{112, 8, 12.8f, 16.8f}));
  EXPECT_EQ(f.box.BackColor(), tk::kWindowBackground);
}

}  // namespace
}  // namespace tolvane::testing
