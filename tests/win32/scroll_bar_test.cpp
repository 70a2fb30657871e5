// The SCROLLBAR-based scroll bar against the contract: 16-bit bounds in
// either order, the native control's arrows (what they do and how they look
// on the screen), capture and focus.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/win32/native_form.h"
#include "tests/win32/send_input.h"
#include "toolkit/error.h"
#include "toolkit/win32/handles.h"

#include <uxtheme.h>  // needs windows.h first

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

// The control's client area as it is on the screen, one row after another.
struct Picture {
  int width = 0;
  std::vector<std::uint32_t> pixels;
  std::vector<std::uint32_t> Rows(int from, int to) const {
    return {pixels.begin() + from * width, pixels.begin() + to * width};
  }
  int Height() const { return width == 0 ? 0 : static_cast<int>(pixels.size()) / width; }
};

Picture Photograph(HWND hwnd) {
  RECT client{};
  GetClientRect(hwnd, &client);
  Picture picture{client.right, std::vector<std::uint32_t>(
                                    static_cast<std::size_t>(client.right * client.bottom))};
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  format.bmiHeader.biWidth = client.right;
  format.bmiHeader.biHeight = -client.bottom;  // top row first
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  const tk::win32::WindowDc screen(hwnd);
  const std::unique_ptr<std::remove_pointer_t<HDC>, decltype(&DeleteDC)> memory(
      CreateCompatibleDC(screen.get()), &DeleteDC);
  void* bits = nullptr;
  const std::unique_ptr<std::remove_pointer_t<HBITMAP>, tk::win32::GdiObjectDeleter> bitmap(
      CreateDIBSection(memory.get(), &format, DIB_RGB_COLORS, &bits, nullptr, 0));
  {
    const tk::win32::SelectedObject selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, client.right, client.bottom, screen.get(), 0, 0, SRCCOPY);
  }
  GdiFlush();
  const auto* from = static_cast<const std::uint32_t*>(bits);
  std::copy(from, from + picture.pixels.size(), picture.pixels.begin());
  return picture;
}

// How each arrow of a photograph is drawn, against the same bar photographed
// available (in the middle of its range) and disabled: a third of the bar at
// each end lies inside its arrow.
struct ArrowLooks {
  Picture available, disabled;
  std::string Of(const Picture& shot, bool top) const {
    const int third = shot.Height() / 3;
    const int from = top ? 0 : shot.Height() - third;
    const auto rows = shot.Rows(from, from + third);
    if (rows == available.Rows(from, from + third)) return "available";
    if (rows == disabled.Rows(from, from + third)) return "unavailable";
    return "other";
  }
  std::pair<std::string, std::string> Both(const Picture& shot) const {
    return {Of(shot, true), Of(shot, false)};
  }
};

// The bar photographed from a timer while an arrow is held: the bar's own
// tracking loop dispatches it after some repeats. Then the button goes up.
Picture WhileHeld(Win32InputDriver& driver, tk::ScrollBar& bar, bool topArrow) {
  static HWND held;
  static Picture seen;
  held = reinterpret_cast<HWND>(bar.Handle());
  seen = {};
  SetTimer(nullptr, 0, 450, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    seen = Photograph(held);
    INPUT up{};
    up.type = INPUT_MOUSE;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &up, sizeof up);
  });
  driver.PressArrow(bar, topArrow);
  driver.Settle();
  return seen;
}

void PointAt(POINT screen) {
  SetCursorPos(screen.x, screen.y);
  INPUT move{};
  move.type = INPUT_MOUSE;
  move.mi.dwFlags = MOUSEEVENTF_MOVE;
  SendInputs({move});
}

// Drawn from the theme (as the program's manifest asks), or classic when the
// control has its theme turned off.
class ArrowLookTest : public NativeForm, public ::testing::WithParamInterface<bool> {};

INSTANTIATE_TEST_SUITE_P(Themes, ArrowLookTest, ::testing::Values(true, false),
                         [](const auto& row) { return row.param ? "Themed" : "Classic"; });

TEST_P(ArrowLookTest, ArrowsLookUnavailableExactlyWhenTheyCannotMoveTheValue) {
  const HWND native = Native(bar->Handle());
  if (!GetParam()) {
    ASSERT_EQ(SetWindowTheme(native, L" ", L" "), S_OK);
  }
  ASSERT_EQ(GetWindowTheme(native) != nullptr, GetParam());
  bar->SetTabStop(false);  // no caret blinking in the photographs
  PointAt({0, 0});
  bar->SetValue(5);
  driver.Settle();
  ArrowLooks looks;
  looks.available = Photograph(native);
  bar->SetEnabled(false);
  driver.Settle();
  looks.disabled = Photograph(native);
  bar->SetEnabled(true);
  ASSERT_NE(looks.available.pixels, looks.disabled.pixels);
  using Pair = std::pair<std::string, std::string>;
  const Pair available{"available", "available"};

  struct Row {
    int min, max, value;
    Pair look;
  };
  const std::vector<Row> rows{{0, 10, 5, available},
                              {0, 10, 0, {"unavailable", "available"}},
                              {0, 10, 10, {"available", "unavailable"}},
                              {10, 0, 10, {"unavailable", "available"}},
                              {10, 0, 0, {"available", "unavailable"}},
                              {3, 3, 3, {"unavailable", "unavailable"}},
                              {0, 10, 1, available}};
  for (const Row& row : rows) {
    bar->SetMin(static_cast<tk::Int16>(row.min));
    bar->SetMax(static_cast<tk::Int16>(row.max));
    bar->SetValue(static_cast<tk::Int16>(row.value));
    driver.Settle();
    EXPECT_EQ(looks.Both(Photograph(native)), row.look)
        << row.min << ".." << row.max << " at " << row.value;
  }

  bar->SetMin(0);
  bar->SetMax(10);
  bar->SetValue(0);
  bar->SetEnabled(false);
  bar->SetEnabled(true);
  driver.Settle();
  EXPECT_EQ(looks.Both(Photograph(native)), Pair("unavailable", "available"))
      << "enabled again at Min";
  PointAt(ArrowPoint(native, true));
  driver.Settle();
  EXPECT_EQ(looks.Of(Photograph(native), true), "unavailable") << "under the pointer";
  PointAt({0, 0});
  driver.Settle();

  // Held: an arrow that moves the value looks pressed, one that cannot
  // stays unavailable, also once a held arrow has carried the value there.
  bar->SetMax(100);
  bar->SetValue(50);
  EXPECT_EQ(looks.Of(WhileHeld(driver, *bar, true), true), "other") << "pressed";
  bar->SetValue(0);
  EXPECT_EQ(looks.Both(WhileHeld(driver, *bar, true)), Pair("unavailable", "available"));
  bar->SetValue(98);
  EXPECT_EQ(looks.Both(WhileHeld(driver, *bar, false)), Pair("available", "unavailable"));
  EXPECT_EQ(bar->Value(), 100);
  driver.Settle();
  EXPECT_EQ(looks.Both(Photograph(native)), Pair("available", "unavailable")) << "released";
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
