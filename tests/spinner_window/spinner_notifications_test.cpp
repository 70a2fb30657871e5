#include <gtest/gtest.h>

#include <vector>

#include "tests/spinner_window/spinner_dialog.h"
#include "tolvane/spinner_window.h"

namespace tolvane::testing {
namespace {

using Notices = std::vector<Notice>;

Notice Command(UINT code) { return {WM_COMMAND, code}; }

// A shown dialog, spinner at Min 0, Max 100, Increment 5, Value 0, focus on
// the button before it.
class SpinnerNotifications : public ::testing::Test {
 protected:
  SpinnerNotifications() {
    dialog.Send(TSM_SETRANGE32, 0, 100);
    dialog.Send(TSM_SETINCREMENT, 5);
    dialog.Show();
    SetFocus(dialog.Item(IDC_BEFORE));
    dialog.Settle();
    dialog.notices.clear();
  }

  SpinnerDialog dialog;
};

// In order: focus enters once, each edit is a Change and each new value one
// notice, moving between the children says nothing, focus leaves once.
TEST_F(SpinnerNotifications, ArriveInOrderOncePerChange) {
  dialog.PressKey(VK_TAB);
  dialog.Type("7");
  dialog.PressKey(VK_DOWN);
  dialog.ClickArrow(false);
  dialog.PressKey(VK_TAB);
  EXPECT_EQ(dialog.notices,
            (Notices{Command(TSN_SETFOCUS), Command(TSN_CHANGE), ValueChanged(0, 10),
                     Command(TSN_CHANGE), ValueChanged(10, 15), Command(TSN_CHANGE),
                     ValueChanged(15, 20), Command(TSN_KILLFOCUS)}));
}

TEST_F(SpinnerNotifications, TextEditThatKeepsTheValueIsAChangeOnly) {
  dialog.PressKey(VK_TAB);
  dialog.notices.clear();
  dialog.PressKey(VK_END);
  dialog.Type("0");
  EXPECT_EQ(dialog.SpinnerText(), L"00");
  EXPECT_EQ(dialog.notices, (Notices{Command(TSN_CHANGE)}));
}

// The host's dialog manager: the label's access key, Enter and Escape.
TEST_F(SpinnerNotifications, DialogKeysWork) {
  dialog.PressKey('V', false, true);
  EXPECT_EQ(GetFocus(), dialog.Text());
  EXPECT_EQ(dialog.notices, (Notices{Command(TSN_SETFOCUS)}));
  dialog.PressKey(VK_RETURN);
  dialog.PressKey(VK_ESCAPE);
  EXPECT_EQ(dialog.commands, (std::vector<WORD>{IDOK, IDCANCEL}));
  EXPECT_EQ(GetFocus(), dialog.Text());
  dialog.PressKey(VK_TAB, true);
  EXPECT_EQ(GetFocus(), dialog.Item(IDC_BEFORE));
}

}  // namespace
}  // namespace tolvane::testing
