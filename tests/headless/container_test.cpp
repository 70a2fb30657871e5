#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/headless/test_form.h"
#include "toolkit/error.h"

namespace tk::headless::testing {
namespace {

TEST(HeadlessContainer, SizeIsWholePixelsOfTheScreen) {
  const struct {
    float twipsPerPixel;
    float widthTwips;
    float scaleWidth;
    float widthAfter;
  } cases[] = {
      {15, 2040, 136, 2040},
      {15, 1000, 67, 1005},  // rounded to the nearest pixel
      {15, 300, 20, 300},
      {12, 2040, 170, 2040},
  };
  for (const auto& c : cases) {
    HeadlessToolkit kit;
    kit.SetTwipsPerPixel(c.twipsPerPixel, c.twipsPerPixel);
    auto window = kit.NewHeadlessWindow({"Size", 6000, 3000, true});
    HeadlessContainer& box = window->AddContainer({{0, 0, 100, 570}, 0});
    box.SetWidth(c.widthTwips);
    EXPECT_EQ(box.ScaleWidth(), c.scaleWidth) << c.widthTwips;
    EXPECT_EQ(box.Width(), c.widthAfter) << c.widthTwips;
  }
  TestForm f;
  EXPECT_THROW(f.box.SetHeight(-1), Error);
}

TEST(HeadlessContainer, TextHeightFollowsItsOwnFontWhenMeasured) {
  const struct {
    std::int64_t size;
    const char* text;
    float pixels;
  } cases[] = {
      {82500, "1", 13}, {120000, "1", 19}, {240000, "1", 38}, {82500, "1\n2", 26}, {82500, "", 13},
  };
  TestForm f;
  const FontRef font = f.box.Font();
  for (const auto& c : cases) {
    font->Size = c.size;
    EXPECT_EQ(f.box.TextHeight(c.text), c.pixels) << c.size << " " << c.text;
  }
  EXPECT_EQ(f.box.Font(), font);
}

// A Paint handler that fixes the height to one line, as a layout does.
void FitHeightOnPaint(HeadlessContainer& box, int& paints) {
  box.events.Paint = [&box, &paints] {
    ++paints;
    box.SetHeight((box.TextHeight("1") + 8) * box.Services().TwipsPerPixelY());
  };
}

TEST(HeadlessContainer, ResizeFromInsidePaintSettlesAfterOneMorePaint) {
  TestForm f;
  int paints = 0;
  FitHeightOnPaint(f.box, paints);

  f.window->Show();
  EXPECT_EQ(paints, 2);
  EXPECT_EQ(f.box.ScaleHeight(), 21);
  EXPECT_FALSE(f.window->PaintPending());

  f.box.SetHeight(3000);
  EXPECT_EQ(paints, 2);  // pending, not yet painted
  EXPECT_EQ(f.window->ProcessPendingPaints(), 2);
  EXPECT_EQ(f.box.Height(), 315);

  f.box.Refresh();
  EXPECT_EQ(paints, 5);
  EXPECT_EQ(f.window->ProcessPendingPaints(), 0);
}

TEST(HeadlessContainer, PaintThatNeverSettlesStopsAndStaysPending) {
  TestForm f;
  int paints = 0;
  f.box.events.Paint = [&] {
    ++paints;
    f.box.SetWidth(f.box.Width() + 15);
    f.box.Refresh();  // nested: left pending instead of recursing
  };
  const int delivered = f.window->PaintWindow();
  EXPECT_EQ(delivered, paints);
  EXPECT_GT(paints, 2);
  EXPECT_LT(paints, 20);
  EXPECT_TRUE(f.window->PaintPending());
}

TEST(HeadlessContainer, ReportsItsHostAndLogsChangedNotices) {
  HeadlessToolkit kit;
  auto window = kit.NewHeadlessWindow({"Design", 6000, 3000, true});
  HeadlessContainer& box = window->AddContainer({{0, 0, 2040, 570}, 0, false});
  HeadlessTextBox& text = box.AddTextBox();
  HeadlessScrollBar& bar = box.AddScrollBar();

  EXPECT_FALSE(box.AmbientUserMode());
  EXPECT_EQ(*box.AmbientFont(), Font{});
  EXPECT_EQ(box.AmbientFont()->Points(), 8.25);
  EXPECT_EQ(&box.Services(), &kit);
  const std::vector<WindowHandle> handles{box.Handle(), text.Handle(), bar.Handle()};
  for (std::size_t i = 0; i < handles.size(); ++i) {
    EXPECT_NE(handles[i], 0u);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(handles[i], handles[j]);
  }

  box.PropertyChanged("Max");
  box.PropertyChanged("Value");
  EXPECT_EQ(box.ChangedNotices(), (std::vector<std::string>{"Max", "Value"}));

  const FontRef mine = MakeFont();
  text.SetFont(mine);
  EXPECT_EQ(text.Font(), mine);
}

TEST(HeadlessToolkitServices, LogsMessageBoxesAndRunsUntilNoWindowIsLoaded) {
  HeadlessToolkit kit;
  EXPECT_EQ(kit.GetSystemMetrics(SystemMetric::CxVScroll), 16);
  EXPECT_EQ(kit.Run(), 0);

  auto window = kit.NewWindow({"Run", 3000, 1000, true});
  Button& close = window->AddButton({"Close", {}, 0});
  close.events.Click = [&] {
    kit.MsgBoxExclamation("Bye");
    window->Unload();
  };
  window->Show();
  kit.QueueUserAction([&] { AsHeadless(close).ClickWithMouse(); });
  EXPECT_EQ(kit.Run(), 0);
  EXPECT_EQ(kit.MessageBoxes(), (std::vector<std::string>{"Bye"}));

  window->Show();
  EXPECT_THROW(kit.Run(), std::logic_error);
}

}  // namespace
}  // namespace tk::headless::testing
