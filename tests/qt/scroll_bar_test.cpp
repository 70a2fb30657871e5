#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <ostream>
#include <string>

#include "spinner/tolvane.h"
#include "tests/qt/bare_controls.h"
#include "toolkit/error.h"
#include "toolkit/qt/arrow_geometry.h"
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

enum class PressEnd { DisableBar, DisableHost, ModalBox };

struct PressEndRow {
  std::string name;
  PressEnd end;
  friend void PrintTo(const PressEndRow& row, std::ostream* os) { *os << row.name; }
};

class QtScrollBarPressEnds : public ::testing::TestWithParam<PressEndRow> {};

// A disabled or modal-blocked bar never hears the release; the capture and
// the repeat must end with the press anyway.
TEST_P(QtScrollBarPressEnds, CaptureAndRepeatEndWhenTheBarCanNoLongerBeReleased) {
  const PressEnd end = GetParam().end;
  BareControls f;
  f.bar.SetTabStop(false);
  f.bar.SetMax(1000);
  int changes = 0;
  int changesWhileBoxUp = -1;
  tk::WindowHandle captureWhileBoxUp = 1;
  f.bar.events.Change = [&] {
    if (++changes != 1) return;
    switch (end) {
      case PressEnd::DisableBar:
        f.bar.SetEnabled(false);
        break;
      case PressEnd::DisableHost:
        f.host.SetEnabled(false);
        break;
      case PressEnd::ModalBox:
        // Past the repeat delay, the user lets the button up over the box and closes it.
        QTimer::singleShot(700, [&] {
          captureWhileBoxUp = f.driver.Toolkit().GetCapture();
          changesWhileBoxUp = changes;
          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
          ASSERT_NE(box, nullptr);
          QTest::mouseRelease(box->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
          box->accept();
        });
        f.driver.Toolkit().MsgBoxExclamation("limit");
        break;
    }
  };

  f.driver.PressArrow(f.bar, false);
  if (end == PressEnd::ModalBox) {
    EXPECT_EQ(captureWhileBoxUp, tk::WindowHandle{0});
    EXPECT_EQ(changesWhileBoxUp, 1);
  }
  EXPECT_EQ(f.driver.Toolkit().GetCapture(), tk::WindowHandle{0});
  // Held past the repeat delay, a live press would step again.
  QTest::qWait(700);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(f.driver.Toolkit().GetCapture(), tk::WindowHandle{0});

  f.driver.ReleaseArrow(f.bar, false);
  f.bar.SetEnabled(true);
  f.host.SetEnabled(true);
  EXPECT_EQ(f.driver.Toolkit().GetCapture(), tk::WindowHandle{0});
  EXPECT_EQ(f.bar.Value(), 1);
  // The bar takes the next press as a fresh one.
  f.driver.ClickArrow(f.bar, false);
  EXPECT_EQ(f.bar.Value(), 2);
}

std::string PressEndName(const ::testing::TestParamInfo<PressEndRow>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Ends, QtScrollBarPressEnds,
    ::testing::Values(PressEndRow{"BarDisabledInChange", PressEnd::DisableBar},
                      PressEndRow{"HostDisabledInChange", PressEnd::DisableHost},
                      PressEndRow{"ModalBoxOpenedInChange", PressEnd::ModalBox}),
    PressEndName);

// The spinner tells typing from arrow steps by the capture; a stuck one
// would turn every typed change into a scroll bar change.
TEST(QtScrollBar, SpinnerDisabledDuringAnArrowPressTakesTypingAfterwards) {
  auto window = TestToolkit().NewWindow({"Spinner", 4200, 1200, true});
  window->AddButton({"Before", {120, 120, 1100, 400}, 0});
  tk::Container& host = window->AddContainer({{1400, 160, 1305, 315}, 1});
  Tolvane spinner(host);
  window->Show();
  QtInputDriver driver(TestToolkit());
  QtInputDriver::Activate(tk::qt::NativeWidget(*window));
  driver.Settle();
  int changes = 0;
  spinner.OnChange([&] {
    if (++changes == 1) spinner.Enabled(false);
  });
  auto& bar = const_cast<tk::ScrollBar&>(spinner.ScrollBarChild());
  auto& text = const_cast<tk::TextBox&>(spinner.TextBoxChild());

  driver.ClickArrow(bar, false);
  spinner.Enabled(true);
  text.SetFocus();
  text.SetSelStart(0);
  text.SetSelLength(static_cast<int>(text.Text().size()));
  driver.TypeChar(*window, '7');
  driver.TypeChar(*window, '7');
  EXPECT_EQ(text.Text(), "77");
  EXPECT_EQ(spinner.Value(), 77);
}

}  // namespace
}  // namespace tolvane::testing

namespace tolvane::testing {
namespace {

// The pixels of one arrow of the bar as it is drawn now.
QImage ArrowPicture(const tk::ScrollBar& bar, bool topArrow) {
  QScrollBar& native = tk::qt::NativeWidget(bar);
  const QPoint centre = QtInputDriver::ArrowCentre(native, topArrow);
  return native.grab().toImage().copy(QRect(centre - QPoint(4, 3), QSize(9, 7)));
}

TEST(QtScrollBar, AnArrowThatCannotMoveTheValueIsDrawnAsTheStyleDrawsADisabledOne) {
  BareControls f;
  f.bar.Move(68, 0, 16, 50);  // room for the thumb between the arrows
  f.bar.SetMax(10);
  f.bar.SetValue(5);
  const QImage normalTop = ArrowPicture(f.bar, true);
  f.bar.SetEnabled(false);
  const QImage disabledTop = ArrowPicture(f.bar, true);
  const QImage disabledBottom = ArrowPicture(f.bar, false);
  f.bar.SetEnabled(true);
  ASSERT_NE(normalTop, disabledTop);

  f.bar.SetValue(0);
  EXPECT_EQ(ArrowPicture(f.bar, true), disabledTop) << "top at Min";
  EXPECT_NE(ArrowPicture(f.bar, false), disabledBottom);
  f.bar.SetValue(10);
  EXPECT_EQ(ArrowPicture(f.bar, false), disabledBottom) << "bottom at Max";
  EXPECT_EQ(ArrowPicture(f.bar, true), normalTop);

  // Clicks behave as ever: the unavailable arrow moves nothing, the other steps.
  f.driver.ClickArrow(f.bar, false);
  EXPECT_EQ(f.bar.Value(), 10);
  f.driver.ClickArrow(f.bar, true);
  EXPECT_EQ(f.bar.Value(), 9);
  EXPECT_NE(ArrowPicture(f.bar, false), disabledBottom);
}

TEST(QtScrollBar, AHeldArrowLooksPressedUntilReleased) {
  BareControls f;
  f.bar.SetTabStop(false);
  f.bar.SetMax(100);
  f.bar.SetValue(50);
  f.bar.Move(68, 0, 16, 50);
  const QImage normal = ArrowPicture(f.bar, true);
  f.driver.PressArrow(f.bar, true);
  const QImage pressed = ArrowPicture(f.bar, true);
  EXPECT_NE(pressed, normal);
  f.driver.ReleaseArrow(f.bar, true);
  EXPECT_NE(ArrowPicture(f.bar, true), pressed);
  EXPECT_EQ(f.bar.Value(), 49);
}

}  // namespace
}  // namespace tolvane::testing

namespace tolvane::testing {
namespace {

TEST(QtScrollBar, ATroughClickStepsByLargeChangeOrElseSmallChange) {
  BareControls f;
  f.bar.SetTabStop(false);
  f.host.SetHeight(900);
  f.bar.Move(68, 0, 16, 60);  // room for the track below the thumb
  f.bar.SetMax(100);
  f.bar.SetSmallChange(5);
  f.driver.ClickTrough(f.bar, false);
  EXPECT_EQ(f.bar.Value(), 5);
  const QScrollBar& native = tk::qt::NativeWidget(f.bar);
  const QPoint trackBelow = tk::qt::PageCentre(native, false);
  f.bar.SetLargeChange(20);
  EXPECT_EQ(tk::qt::PageCentre(native, false), trackBelow) << "the thumb keeps its size";
  f.driver.ClickTrough(f.bar, false);
  EXPECT_EQ(f.bar.Value(), 25);
  f.driver.ClickTrough(f.bar, true);
  EXPECT_EQ(f.bar.Value(), 5);
  f.bar.SetValue(85);
  f.driver.ClickTrough(f.bar, false);
  EXPECT_EQ(f.bar.Value(), 100) << "never past a bound";
  EXPECT_THROW(f.bar.SetLargeChange(-1), tk::Error);
  EXPECT_EQ(f.bar.LargeChange(), 20);
}

}  // namespace
}  // namespace tolvane::testing
