// The SCROLLBAR-based scroll bar against the contract: 16-bit bounds in
// either order, the native control's arrows, capture and focus.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "tests/win32/native_form.h"
#include "toolkit/error.h"

namespace tolvane::testing {
namespace {

using ScrollBarTest = NativeForm;

struct Range {
  int low, high, pos;
};

Range NativeRange(HWND bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_POS;
  GetScrollInfo(bar, SB_CTL, &info);
  return {info.nMin, info.nMax, info.nPos};
}

int ErrorOf(const std::function<void()>& assign) {
  try {
    assign();
  } catch (const tk::Error& e) {
    return e.Number();
  }
  return 0;
}

TEST_F(ScrollBarTest, BoundsInEitherOrderKeepValueInsideAndReportEveryChange) {
  int changes = 0;
  bar->events.Change = [&] { ++changes; };
  bar->SetMax(-32768);  // Min 0 above Max: values -32768..0, Value 0 stays
  bar->SetValue(-32768);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(NativeRange(Native(bar->Handle())).high, 32768);
  EXPECT_EQ(NativeRange(Native(bar->Handle())).pos, 32768) << "Min is at the top";

  EXPECT_EQ(ErrorOf([&] { bar->SetValue(1); }), tk::err::InvalidPropertyValue);
  EXPECT_EQ(bar->Value(), -32768);
  EXPECT_EQ(ErrorOf([&] { bar->SetSmallChange(0); }), tk::err::InvalidPropertyValue);
  EXPECT_EQ(bar->SmallChange(), 1);

  bar->SetValue(-32768);
  EXPECT_EQ(changes, 1) << "the same value is no change";
  bar->SetMax(-100);  // -32768 is now outside -100..0: the nearer end
  EXPECT_EQ(bar->Value(), -100);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(NativeRange(Native(bar->Handle())).high, 100);
}

TEST_F(ScrollBarTest, ArrowsStepTowardTheirBoundNeverPastIt) {
  struct Row {
    int min, max, step, value;
    bool top;
    int after;
  };
  const std::vector<Row> rows{{0, 100, 5, 98, false, 100},
                              {0, 100, 5, 3, true, 0},
                              {0, 100, 5, 50, true, 45},
                              {100, 0, 5, 50, true, 55},
                              {100, 0, 5, 98, true, 100},
                              {100, 0, 5, 50, false, 45},
                              {-32768, 32767, 32767, 32767, true, 0}};
  for (const Row& row : rows) {
    bar->SetMin(static_cast<tk::Int16>(row.min));
    bar->SetMax(static_cast<tk::Int16>(row.max));
    bar->SetSmallChange(static_cast<tk::Int16>(row.step));
    bar->SetValue(static_cast<tk::Int16>(row.value));
    driver.ClickArrow(*bar, row.top);
    EXPECT_EQ(bar->Value(), row.after)
        << row.min << ".." << row.max << " by " << row.step << " from " << row.value;
  }
}

TEST_F(ScrollBarTest, TheBarHoldsTheCaptureWhileItsArrowMovesTheValue) {
  std::vector<bool> captured;
  bar->events.Change = [&] { captured.push_back(driver.Toolkit().GetCapture() == bar->Handle()); };
  driver.ClickArrow(*bar, false);
  bar->SetValue(0);
  EXPECT_EQ(captured, (std::vector<bool>{true, false}));
  EXPECT_EQ(driver.Toolkit().GetCapture(), 0u) << "released with the button";
}

TEST_F(ScrollBarTest, ArrowPressTakesFocusOnlyWhenTabStop) {
  int gotFocus = 0;
  bar->events.GotFocus = [&] { ++gotFocus; };
  bar->SetTabStop(false);
  driver.ClickArrow(*bar, false);
  EXPECT_TRUE(before->HasFocus());
  EXPECT_EQ(gotFocus, 0);

  bar->SetTabStop(true);
  driver.ClickArrow(*bar, false);
  EXPECT_TRUE(bar->HasFocus());
  EXPECT_EQ(gotFocus, 1);
  EXPECT_EQ(bar->Value(), 2);
}

TEST_F(ScrollBarTest, HoldingAnArrowRepeatsWithTheCaptureHeld) {
  bar->SetMax(1000);
  std::vector<bool> captured;
  bar->events.Change = [&] { captured.push_back(driver.Toolkit().GetCapture() == bar->Handle()); };
  // The release comes from another thread while the bar's own tracking
  // loop runs and repeats on its timer.
  std::jthread release([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    INPUT up{};
    up.type = INPUT_MOUSE;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &up, sizeof up);
  });
  driver.PressArrow(*bar, false);
  release.join();
  driver.Settle();
  EXPECT_GT(bar->Value(), 2);
  EXPECT_EQ(captured, std::vector<bool>(static_cast<std::size_t>(bar->Value()), true));
  EXPECT_EQ(driver.Toolkit().GetCapture(), 0u);
}

// Whether the native control draws its top and bottom arrows unavailable.
std::pair<bool, bool> ArrowsUnavailable(HWND bar) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  GetScrollBarInfo(bar, OBJID_CLIENT, &info);
  return {(info.rgstate[1] & STATE_SYSTEM_UNAVAILABLE) != 0,
          (info.rgstate[5] & STATE_SYSTEM_UNAVAILABLE) != 0};
}

TEST_F(ScrollBarTest, ANewValueRepaintsTheBarOnlyWhenItsThumbMoves) {
  bar->Move(66, 0, 17, 200);  // tall enough for a thumb
  bar->SetValue(100);
  driver.Settle();
  const HWND native = Native(bar->Handle());
  ASSERT_FALSE(GetUpdateRect(native, nullptr, FALSE));

  bar->SetValue(101);
  EXPECT_FALSE(GetUpdateRect(native, nullptr, FALSE)) << "less than a pixel over 0..32767";
  bar->SetValue(20000);
  EXPECT_TRUE(GetUpdateRect(native, nullptr, FALSE)) << "the thumb moved";
  driver.Settle();
  bar->SetValue(100);
  EXPECT_TRUE(GetUpdateRect(native, nullptr, FALSE)) << "and back, from where it was painted";
}

TEST_F(ScrollBarTest, AnArrowThatCannotMoveTheValueIsDrawnUnavailableAndStillClicks) {
  struct Row {
    int min, max, value;
    bool topOff, bottomOff;
  };
  const std::vector<Row> rows{{0, 10, 5, false, false}, {0, 10, 0, true, false},
                              {0, 10, 10, false, true}, {10, 0, 10, true, false},
                              {10, 0, 0, false, true},  {3, 3, 3, true, false}};
  const HWND native = Native(bar->Handle());
  for (const Row& row : rows) {
    bar->SetMin(static_cast<tk::Int16>(row.min));
    bar->SetMax(static_cast<tk::Int16>(row.max));
    bar->SetValue(static_cast<tk::Int16>(row.value));
    EXPECT_EQ(ArrowsUnavailable(native), std::pair(row.topOff, row.bottomOff))
        << row.min << ".." << row.max << " at " << row.value;
    EXPECT_TRUE(bar->Enabled()) << "the bar itself stays enabled";
  }

  // At Min the top arrow still takes focus as a press does, and moves nothing.
  bar->SetMin(0);
  bar->SetMax(10);
  bar->SetValue(0);
  driver.ClickArrow(*bar, true);
  EXPECT_TRUE(bar->HasFocus());
  EXPECT_EQ(bar->Value(), 0);
  driver.ClickArrow(*bar, false);
  EXPECT_EQ(bar->Value(), 1);
  EXPECT_EQ(ArrowsUnavailable(native), std::pair(false, false));

  bar->SetValue(10);
  bar->SetEnabled(false);
  bar->SetEnabled(true);
  EXPECT_EQ(ArrowsUnavailable(native), std::pair(false, true)) << "kept across re-enabling";
}

TEST_F(ScrollBarTest, ATroughClickStepsByLargeChangeOrElseSmallChange) {
  host->SetHeight(1200);
  bar->Move(66, 0, 17, 70);  // room for the track below the thumb
  bar->SetTabStop(false);
  bar->SetMax(100);
  bar->SetSmallChange(5);
  driver.ClickTrough(*bar, false);
  EXPECT_EQ(bar->Value(), 5);
  bar->SetLargeChange(20);
  driver.ClickTrough(*bar, false);
  EXPECT_EQ(bar->Value(), 25);
  driver.ClickTrough(*bar, true);
  EXPECT_EQ(bar->Value(), 5);
  EXPECT_EQ(ErrorOf([&] { bar->SetLargeChange(-1); }), tk::err::InvalidPropertyValue);
  EXPECT_EQ(bar->LargeChange(), 20);
}

}  // namespace
}  // namespace tolvane::testing
