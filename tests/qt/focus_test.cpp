#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tolvane::testing
