#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <ostream>
#include <string>

#include "tests/qt/bare_controls.h"
#include "toolkit/qt/native.h"

namespace tolvane::testing {
namespace {

using Log = std::vector<std::string>;

TEST(QtFocus, MovesInsideTheContainerDoNotExitItLeavingItDoes) {
  BareControls f;
  f.driver.PressKey(*f.window, tk::key::Tab);
  EXPECT_EQ(f.log, Log{"text.GotFocus"});

  f.log.clear();
  f.driver.ClickArrow(f.bar, true);
  EXPECT_EQ(f.log, (Log{"text.LostFocus", "bar.GotFocus"}));

  f.log.clear();
  f.driver.ClickButton(f.after);
  EXPECT_EQ(f.log, Log{"ExitFocus"});
  EXPECT_TRUE(f.after.HasFocus());
}

TEST(QtFocus, TabOutOfTheTextNotifiesLostFocusThenExitFocus) {
  BareControls f;
  f.text.SetFocus();
  f.bar.SetTabStop(false);
  f.log.clear();
  f.driver.PressKey(*f.window, tk::key::Tab);
  EXPECT_EQ(f.log, (Log{"text.LostFocus", "ExitFocus"}));
  EXPECT_TRUE(f.after.HasFocus());
}

TEST(QtFocus, AnotherWindowTakingActivationIsNoFocusChange) {
  BareControls f;
  f.text.SetFocus();
  f.log.clear();
  {
    auto other = f.driver.Toolkit().NewWindow({"Other", 2000, 1000, true});
    other->AddButton({"Elsewhere", {100, 100, 1000, 400}, 0});
    other->Show();
    QtInputDriver::Activate(tk::qt::NativeWidget(*other));
    EXPECT_TRUE(f.text.HasFocus());
  }
  QtInputDriver::Activate(tk::qt::NativeWidget(*f.window));
  EXPECT_EQ(f.log, Log{});
  EXPECT_TRUE(f.text.HasFocus());
}

struct DisableRow {
  std::string name;
  bool focusText;    // else the scroll bar holds focus
  bool disableHost;  // else the focused control itself is disabled
  Log log;
  friend void PrintTo(const DisableRow& row, std::ostream* os) { *os << row.name; }
};

class QtFocusDisabling : public ::testing::TestWithParam<DisableRow> {};

// Qt would clear focus silently for a disabled container and hand it to
// the next widget for a disabled control.
TEST_P(QtFocusDisabling, DisablingTheFocusedControlMovesFocusToNoControl) {
  const DisableRow& row = GetParam();
  BareControls f;
  if (row.focusText) {
    f.text.SetFocus();
  } else {
    f.driver.ClickArrow(f.bar, true);
  }
  f.log.clear();
  if (row.disableHost) {
    f.host.SetEnabled(false);
  } else if (row.focusText) {
    f.text.SetEnabled(false);
  } else {
    f.bar.SetEnabled(false);
  }
  EXPECT_EQ(f.log, row.log);
  const auto focusedControls = [&] {
    return f.before.HasFocus() + f.text.HasFocus() + f.bar.HasFocus() + f.after.HasFocus();
  };
  EXPECT_EQ(focusedControls(), 0);

  // Nor does reactivating the window give focus to a control.
  f.log.clear();
  {
    auto other = f.driver.Toolkit().NewWindow({"Other", 2000, 1000, true});
    other->AddButton({"Elsewhere", {100, 100, 1000, 400}, 0});
    other->Show();
    QtInputDriver::Activate(tk::qt::NativeWidget(*other));
  }
  QtInputDriver::Activate(tk::qt::NativeWidget(*f.window));
  EXPECT_EQ(f.log, Log{});
  EXPECT_EQ(focusedControls(), 0);

  // Focus comes back as it went, through the usual notifications.
  f.host.SetEnabled(true);
  f.text.SetEnabled(true);
  f.bar.SetEnabled(true);
  f.text.SetFocus();
  EXPECT_EQ(f.log, Log{"text.GotFocus"});
}

std::string DisableName(const ::testing::TestParamInfo<DisableRow>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Disabling, QtFocusDisabling,
    ::testing::Values(DisableRow{"TextBox", true, false, {"text.LostFocus", "ExitFocus"}},
                      DisableRow{
                          "ContainerHoldingTheText", true, true, {"text.LostFocus", "ExitFocus"}},
                      DisableRow{"ScrollBar", false, false, {"ExitFocus"}},
                      DisableRow{"ContainerHoldingTheBar", false, true, {"ExitFocus"}}),
    DisableName);

class QtFocusRedirect : public ::testing::TestWithParam<bool> {};

// A LostFocus handler taking focus back wins over the move that caused it,
// and Qt's focus agrees with the program's.
TEST_P(QtFocusRedirect, LostFocusHandlerMovingFocusBackSupersedesTheMove) {
  const bool byClick = GetParam();
  BareControls f;
  f.text.SetFocus();
  bool redirected = false;
  f.text.events.LostFocus = [&] {
    f.log.push_back("text.LostFocus");
    if (!redirected) {
      redirected = true;
      f.text.SetFocus();
    }
  };
  f.log.clear();
  if (byClick) {
    f.driver.ClickButton(f.after);
  } else {
    f.after.SetFocus();
  }
  EXPECT_EQ(f.log, (Log{"text.LostFocus", "text.GotFocus"}));
  EXPECT_TRUE(f.text.HasFocus());
  EXPECT_FALSE(f.after.HasFocus());
  EXPECT_EQ(QApplication::focusWidget(), &tk::qt::NativeWidget(f.text));

  // Typing reaches the box, and leaving it later notifies once.
  f.driver.TypeChar(*f.window, '4');
  EXPECT_EQ(f.text.Text(), "4");
  f.log.clear();
  f.after.SetFocus();
  EXPECT_EQ(f.log, (Log{"text.LostFocus", "ExitFocus"}));
  EXPECT_TRUE(f.after.HasFocus());
}

std::string RedirectName(const ::testing::TestParamInfo<bool>& info) {
  return info.param ? "ByClick" : "ByCode";
}

INSTANTIATE_TEST_SUITE_P(Moves, QtFocusRedirect, ::testing::Bool(), RedirectName);

}  // namespace
}  // namespace tolvane::testing
