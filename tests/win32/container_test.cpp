// The composite-control container on its registered window class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win32/message_box_watcher.h"
#include "tests/win32/native_form.h"

namespace tolvane::testing {
namespace {

using ContainerTest = NativeForm;

TEST_F(ContainerTest, RefreshPaintsBeforeReturningShownOrHidden) {
  int paints = 0;
  host->events.Paint = [&] { ++paints; };
  host->Refresh();
  EXPECT_EQ(paints, 1);
  ShowWindow(Native(host->Handle()), SW_HIDE);
  host->Refresh();
  EXPECT_EQ(paints, 2);
}

TEST_F(ContainerTest, SizeIsInTwipsAndScaleInPixels) {
  const float tx = driver.Toolkit().TwipsPerPixelX();
  const float ty = driver.Toolkit().TwipsPerPixelY();
  host->SetWidth(100 * tx);
  host->SetHeight(21 * ty);
  EXPECT_EQ(host->Width(), 100 * tx);
  EXPECT_EQ(host->ScaleWidth(), 100);
  EXPECT_EQ(host->ScaleHeight(), 21);
}

TEST_F(ContainerTest, TextIsMeasuredInTheContainersFontAsItIsNow) {
  const float normal = host->TextHeight("1");
  EXPECT_GT(normal, 8);
  host->Font()->Size = 4 * host->Font()->Size;
  EXPECT_GT(host->TextHeight("1"), 3 * normal);
}

TEST_F(ContainerTest, TheAmbientFontIsOneObject) {
  const tk::FontRef font = host->AmbientFont();
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(host->AmbientFont(), font) << "an edit through one reference shows in the next";
}

TEST_F(ContainerTest, AMessageBoxDoesNotTakeFocusAwayFromTheControl) {
  text->SetFocus();
  std::vector<std::string> seen;
  text->events.LostFocus = [&] { seen.push_back("lost"); };
  text->events.GotFocus = [&] { seen.push_back("got"); };
  host->events.ExitFocus = [&] { seen.push_back("exit"); };

  MessageBoxWatcher watcher;
  driver.Toolkit().MsgBoxExclamation("Look");
  EXPECT_EQ(watcher.Stop().size(), 1u);
  driver.Settle();
  EXPECT_TRUE(seen.empty()) << seen.front();
  EXPECT_TRUE(text->HasFocus());
}

}  // namespace
}  // namespace tolvane::testing
