#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <ostream>
#include <string>

#include "tests/qt/bare_controls.h"
#include "toolkit/error.h"
#include "toolkit/qt/native.h"

namespace tolvane::testing {
namespace {

using Log = std::vector<std::string>;

struct ArrowRow {
  std::string name;
  int min, max, value, step;
  bool topArrow;
  int valueAfter;
  friend void PrintTo(const ArrowRow& row, std::ostream* os) { *os << row.name; }
};

class QtScrollBarArrows : public ::testing::TestWithParam<ArrowRow> {};

// Qt's slider needs minimum <= maximum; the contract's top arrow must still
// step toward Min when Min is the larger bound.
TEST_P(QtScrollBarArrows, TopArrowStepsTowardMin) {
  const ArrowRow& row = GetParam();
  BareControls f;
  f.bar.SetTabStop(false);
  f.bar.SetMin(static_cast<tk::Int16>(row.min));
  f.bar.SetMax(static_cast<tk::Int16>(row.max));
  f.bar.SetValue(static_cast<tk::Int16>(row.value));
  f.bar.SetSmallChange(static_cast<tk::Int16>(row.step));
  f.log.clear();

  f.driver.ClickArrow(f.bar, row.topArrow);
  EXPECT_EQ(f.bar.Value(), row.valueAfter);
  EXPECT_EQ(f.log, row.valueAfter == row.value ? Log{} : Log{"bar.Change"});
}

std::string ArrowName(const ::testing::TestParamInfo<ArrowRow>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Ranges, QtScrollBarArrows,
    ::testing::Values(ArrowRow{"UpwardTop", 0, 10, 5, 1, true, 4},
                      ArrowRow{"UpwardBottom", 0, 10, 5, 1, false, 6},
                      ArrowRow{"InvertedTop", 10, 0, 5, 1, true, 6},
                      ArrowRow{"InvertedBottom", 10, 0, 5, 1, false, 4},
                      ArrowRow{"InvertedTopAtMin", 10, 0, 10, 1, true, 10},
                      ArrowRow{"InvertedBottomStopsAtMax", 10, 0, 3, 5, false, 0},
                      ArrowRow{"NegativeInvertedTop", -5, -10, -9, 2, true, -7},
                      ArrowRow{"FullRangeBottomAtMax", -32768, 32767, 32767, 1, false, 32767}),
    ArrowName);

TEST(QtScrollBar, NewBoundsPullValueToTheNearestEndAndArrowsFollow) {
  BareControls f;
  f.bar.SetMax(10);
  f.bar.SetValue(5);
  f.log.clear();

  f.bar.SetMin(20);  // allowed now 10..20, Min at the top
  EXPECT_EQ(f.bar.Value(), 10);
  EXPECT_EQ(f.log, Log{"bar.Change"});
  f.driver.ClickArrow(f.bar, true);
  EXPECT_EQ(f.bar.Value(), 11);

  f.log.clear();
  EXPECT_THROW(
      {
        try {
          f.bar.SetValue(21);
        } catch (const tk::Error& e) {
          EXPECT_EQ(e.Number(), tk::err::InvalidPropertyValue);
          throw;
        }
      },
      tk::Error);
  f.bar.SetValue(11);
  EXPECT_EQ(f.bar.Value(), 11);
  EXPECT_EQ(f.log, Log{});
}

TEST(QtScrollBar, CaptureIsHeldFromPressToReleaseAndThroughAutoRepeat) {
  BareControls f;
  f.bar.SetMax(100);
  f.bar.SetValue(50);
  std::vector<bool> capturedAtChange;
  f.bar.events.Change = [&] {
    capturedAtChange.push_back(f.driver.Toolkit().GetCapture() == f.bar.Handle());
  };

  f.driver.PressArrow(f.bar, false);
  EXPECT_EQ(f.driver.Toolkit().GetCapture(), f.bar.Handle());
  // Held past the repeat delay, the arrow keeps stepping.
  QTest::qWait(900);
  f.driver.ReleaseArrow(f.bar, false);

  EXPECT_EQ(f.driver.Toolkit().GetCapture(), tk::WindowHandle{0});
  EXPECT_GE(f.bar.Value(), 52);  // the press step and at least one repeat
  EXPECT_EQ(capturedAtChange,
            std::vector<bool>(static_cast<std::size_t>(f.bar.Value() - 50), true));
}

TEST(QtScrollBar, WheelAndRightButtonLeaveValueAndCaptureAlone) {
  BareControls f;
  f.bar.SetMax(100);
  f.bar.SetValue(50);
  QScrollBar& native = tk::qt::NativeWidget(f.bar);
  const QPoint centre = native.rect().center();
  QWheelEvent wheel(centre, native.mapToGlobal(centre), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&native, &wheel);
  QTest::mousePress(&native, Qt::RightButton, Qt::NoModifier,
                    QtInputDriver::ArrowCentre(native, false));
  EXPECT_EQ(f.driver.Toolkit().GetCapture(), tk::WindowHandle{0});
  QTest::mouseRelease(&native, Qt::RightButton, Qt::NoModifier,
                      QtInputDriver::ArrowCentre(native, false));
  EXPECT_EQ(f.bar.Value(), 50);
}

class QtScrollBarTabStop : public ::testing::TestWithParam<bool> {};

TEST_P(QtScrollBarTabStop, ArrowPressTakesFocusOnlyWithATabStop) {
  const bool tabStop = GetParam();
  BareControls f;
  f.bar.SetTabStop(tabStop);
  f.driver.ClickArrow(f.bar, false);
  EXPECT_EQ(f.bar.HasFocus(), tabStop);
  EXPECT_EQ(f.before.HasFocus(), !tabStop);
  EXPECT_EQ(f.log, tabStop ? (Log{"bar.GotFocus", "bar.Change"}) : Log{"bar.Change"});
}

INSTANTIATE_TEST_SUITE_P(TabStop, QtScrollBarTabStop, ::testing::Bool());

}  // namespace
}  // namespace tolvane::testing
