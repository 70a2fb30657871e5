#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/headless/test_form.h"
#include "toolkit/error.h"

namespace tk::headless::testing {
namespace {

using Log = std::vector<std::string>;

void SetRange(ScrollBar& bar, int min, int max, int value, int step) {
  bar.SetMin(static_cast<Int16>(min));
  bar.SetMax(static_cast<Int16>(max));
  bar.SetValue(static_cast<Int16>(value));
  bar.SetSmallChange(static_cast<Int16>(step));
}

TEST(HeadlessScrollBar, ArrowClickTakesFocusThenChangesUnderTheCapture) {
  TestForm f;
  f.Open();
  WindowHandle captureInChange = 0;
  WindowHandle captureInGotFocus = 1;
  f.bar.events.Change = [&] {
    f.log.push_back("bar.Change " + std::to_string(f.bar.Value()));
    captureInChange = f.kit.GetCapture();
  };
  f.bar.events.GotFocus = [&] {
    f.log.push_back("bar.GotFocus");
    captureInGotFocus = f.kit.GetCapture();
  };

  f.bar.ClickArrow(Arrow::Bottom);
  EXPECT_EQ(f.log, (Log{"bar.GotFocus", "bar.Change 1"}));
  EXPECT_EQ(captureInGotFocus, 0u);
  EXPECT_NE(f.bar.Handle(), 0u);
  EXPECT_EQ(captureInChange, f.bar.Handle());
  EXPECT_EQ(f.kit.GetCapture(), 0u);
  EXPECT_TRUE(f.bar.HasFocus());
}

TEST(HeadlessScrollBar, ArrowClickWithoutTabStopLeavesFocusWhereItIs) {
  TestForm f;
  f.Open();
  f.text.SetFocus();
  f.bar.SetTabStop(false);
  f.log.clear();
  f.bar.ClickArrow(Arrow::Bottom);
  EXPECT_EQ(f.log, (Log{"bar.Change 1"}));
  EXPECT_TRUE(f.text.HasFocus());
}

TEST(HeadlessScrollBar, DisabledBarIgnoresClicks) {
  TestForm f;
  f.Open();
  f.bar.SetEnabled(false);
  f.bar.ClickArrow(Arrow::Bottom);
  f.box.SetEnabled(false);
  f.bar.SetEnabled(true);
  f.bar.ClickArrow(Arrow::Bottom);
  EXPECT_EQ(f.bar.Value(), 0);
  EXPECT_TRUE(f.log.empty());
  EXPECT_TRUE(f.before.HasFocus());
}

TEST(HeadlessScrollBar, ArrowsStepTowardTheirBoundAndNeverPast) {
  const struct {
    int min, max, value, step;
    Arrow arrow;
    int after;
  } cases[] = {
      {0, 100, 50, 5, Arrow::Top, 45},
      {0, 100, 3, 5, Arrow::Top, 0},
      {0, 100, 0, 5, Arrow::Top, 0},
      {0, 100, 98, 5, Arrow::Bottom, 100},
      {-32768, 32767, -32767, 5, Arrow::Top, -32768},
      {-32768, 32767, 32765, 32767, Arrow::Bottom, 32767},
      // Min above Max: the top arrow still heads for Min.
      {60, 40, 50, 3, Arrow::Top, 53},
      {60, 40, 50, 3, Arrow::Bottom, 47},
      {60, 40, 59, 3, Arrow::Top, 60},
  };
  for (const auto& c : cases) {
    TestForm f;
    SetRange(f.bar, c.min, c.max, c.value, c.step);
    f.bar.SetTabStop(false);
    f.Open();
    f.bar.ClickArrow(c.arrow);
    EXPECT_EQ(f.bar.Value(), c.after) << c.min << ".." << c.max << " from " << c.value;
    const Log changed = c.after == c.value ? Log{} : Log{"bar.Change " + std::to_string(c.after)};
    EXPECT_EQ(f.log, changed) << c.min << ".." << c.max << " from " << c.value;
  }
}

TEST(HeadlessScrollBar, MovingABoundPastValueMovesValueToTheNearestEnd) {
  const struct {
    bool setMin;
    int bound;
    int after;
  } cases[] = {
      {false, 40, 40}, {true, 60, 60},   {true, 10, 50},
      {false, 70, 50}, {true, 200, 100},  // Min above Max: Value must lie in 100..200
      {false, -5, 0},                     // Max below Min: Value must lie in -5..0
  };
  for (const auto& c : cases) {
    TestForm f;
    SetRange(f.bar, 0, 100, 50, 1);
    f.log.clear();
    if (c.setMin) {
      f.bar.SetMin(static_cast<Int16>(c.bound));
    } else {
      f.bar.SetMax(static_cast<Int16>(c.bound));
    }
    EXPECT_EQ(f.bar.Value(), c.after) << (c.setMin ? "Min " : "Max ") << c.bound;
    const Log changed = c.after == 50 ? Log{} : Log{"bar.Change " + std::to_string(c.after)};
    EXPECT_EQ(f.log, changed) << (c.setMin ? "Min " : "Max ") << c.bound;
  }
}

TEST(HeadlessScrollBar, InvalidAssignmentsThrow380AndChangeNothing) {
  TestForm f;
  SetRange(f.bar, 60, 40, 50, 5);
  f.log.clear();
  for (int value : {39, 61, -32768, 32767}) {
    try {
      f.bar.SetValue(static_cast<Int16>(value));
      ADD_FAILURE() << "no error for Value " << value;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), err::InvalidPropertyValue);
    }
  }
  for (int step : {0, -1, -32768}) {
    try {
      f.bar.SetSmallChange(static_cast<Int16>(step));
      ADD_FAILURE() << "no error for SmallChange " << step;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), err::InvalidPropertyValue);
    }
  }
  f.bar.SetValue(50);
  EXPECT_EQ(f.bar.Value(), 50);
  EXPECT_EQ(f.bar.SmallChange(), 5);
  EXPECT_TRUE(f.log.empty());
}

TEST(HeadlessScrollBar, KeysOnAFocusedBarStepWithoutTheCapture) {
  TestForm f;
  SetRange(f.bar, 0, 100, 50, 5);
  f.Open();
  f.bar.SetFocus();
  WindowHandle capture = 1;
  f.bar.events.Change = [&] { capture = f.kit.GetCapture(); };
  f.window->PressKey(key::Down);
  EXPECT_EQ(f.bar.Value(), 55);
  EXPECT_EQ(capture, 0u);
  f.window->PressKey(key::Home);
  EXPECT_EQ(f.bar.Value(), 0);
}

}  // namespace
}  // namespace tk::headless::testing
