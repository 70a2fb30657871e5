#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/spinner_window/spinner_dialog.h"
#include "tests/win32/message_box_watcher.h"
#include "tolvane/spinner_window.h"

namespace tolvane::testing {
namespace {

using Notices = std::vector<Notice>;

Notice Changed() { return {WM_COMMAND, TSN_CHANGE}; }

std::string Properties(const SpinnerDialog& dialog) {
  const auto length = dialog.Send(TSM_GETPROPERTIES);
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  EXPECT_EQ(dialog.Send(TSM_GETPROPERTIES, text.size(), reinterpret_cast<LPARAM>(text.data())),
            length);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// A dialog whose spinner holds Min 0, Max 100, Increment 5, Value 50.
class SpinnerMessages : public ::testing::Test {
 protected:
  SpinnerMessages() {
    EXPECT_TRUE(dialog.Send(TSM_SETRANGE32, 0, 100));
    EXPECT_TRUE(dialog.Send(TSM_SETINCREMENT, 5));
    EXPECT_TRUE(dialog.Send(TSM_SETPOS32, 0, 50));
    dialog.Show();
    dialog.notices.clear();
  }
  void ExpectRange(int min, int max) const {
    int gotMin = -1, gotMax = -1;
    dialog.Send(TSM_GETRANGE32, reinterpret_cast<WPARAM>(&gotMin),
                reinterpret_cast<LPARAM>(&gotMax));
    EXPECT_EQ(gotMin, min);
    EXPECT_EQ(gotMax, max);
  }

  SpinnerDialog dialog;
};

TEST_F(SpinnerMessages, SetAndReadRangeValueAndIncrement) {
  ExpectRange(0, 100);
  EXPECT_EQ(dialog.Send(TSM_GETINCREMENT), 5);
  EXPECT_EQ(dialog.Value(), 50);
  EXPECT_EQ(dialog.SpinnerText(), L"50");
  // Either pointer of TSM_GETRANGE32 may be null.
  int max = 0;
  dialog.Send(TSM_GETRANGE32, 0, reinterpret_cast<LPARAM>(&max));
  EXPECT_EQ(max, 100);

  // As the member does: 7 shows, the value held snaps to 10; one value
  // notification for the one message.
  EXPECT_TRUE(dialog.Send(TSM_SETPOS32, 0, 7));
  EXPECT_EQ(dialog.Value(), 10);
  EXPECT_EQ(dialog.SpinnerText(), L"7");
  EXPECT_EQ(dialog.notices, (Notices{Changed(), ValueChanged(50, 10)}));

  // Reading the value leaves the text alone.
  EXPECT_EQ(dialog.Value(), 10);
  EXPECT_EQ(dialog.SpinnerText(), L"7");
}

TEST_F(SpinnerMessages, LargeChangeAndTheOptInSwitches) {
  EXPECT_EQ(dialog.Send(TSM_GETLARGECHANGE), 0);
  EXPECT_TRUE(dialog.Send(TSM_SETLARGECHANGE, 20));
  EXPECT_EQ(dialog.Send(TSM_GETLARGECHANGE), 20);
  SetLastError(0);
  EXPECT_FALSE(dialog.Send(TSM_SETLARGECHANGE, static_cast<WPARAM>(-1)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(dialog.Send(TSM_GETLARGECHANGE), 20);

  EXPECT_EQ(dialog.Send(TSM_GETOPTIONS), 0);
  EXPECT_EQ(dialog.Send(TSM_SETOPTIONS, TSO_WHEELSTEPS | TSO_SIGNEDENTRY, TSO_SIGNEDENTRY),
            TSO_SIGNEDENTRY);
  EXPECT_EQ(dialog.Send(TSM_SETOPTIONS, TSO_EDITKEYS | TSO_SELECTONSTEP, ~0),
            TSO_SIGNEDENTRY | TSO_EDITKEYS | TSO_SELECTONSTEP);
  EXPECT_EQ(dialog.Send(TSM_SETOPTIONS, TSO_SIGNEDENTRY, 0), TSO_EDITKEYS | TSO_SELECTONSTEP);
  EXPECT_EQ(dialog.Send(TSM_GETOPTIONS), TSO_EDITKEYS | TSO_SELECTONSTEP);
}

TEST_F(SpinnerMessages, RangeThatMovesTheValueNotifiesOnce) {
  EXPECT_TRUE(dialog.Send(TSM_SETRANGE32, 60, 90));
  ExpectRange(60, 90);
  EXPECT_EQ(dialog.Value(), 60);
  EXPECT_EQ(dialog.notices, (Notices{ValueChanged(50, 60)}));
}

struct Refused {
  const char* name;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD error;
};

class RefusedMessage : public SpinnerMessages, public ::testing::WithParamInterface<Refused> {};

// Nothing changes, nothing is notified, no box is shown.
TEST_P(RefusedMessage, FailsVisiblyAndChangesNothing) {
  const std::string before = Properties(dialog);
  MessageBoxWatcher boxes(dialog.Dialog());
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(dialog.Send(GetParam().message, GetParam().wParam, GetParam().lParam), 0);
  EXPECT_EQ(GetLastError(), GetParam().error);
  EXPECT_TRUE(boxes.Stop().empty());
  EXPECT_EQ(Properties(dialog), before);
  EXPECT_EQ(dialog.SpinnerText(), L"50");
  EXPECT_TRUE(dialog.notices.empty());
}

const char kNotJson[] = "{\"Max\": ";
const char kNotAnObject[] = "[1, 2]";
const char kTwoObjects[] = "{}, \"other\": {}";

INSTANTIATE_TEST_SUITE_P(
    Spinner, RefusedMessage,
    ::testing::Values(
        Refused{"ValueAboveMax", TSM_SETPOS32, 0, 101, ERROR_INVALID_PARAMETER},
        Refused{"ValueBelowMin", TSM_SETPOS32, 0, -1, ERROR_INVALID_PARAMETER},
        Refused{"ValueBeyond16Bits", TSM_SETPOS32, 0, 40000, ERROR_ARITHMETIC_OVERFLOW},
        Refused{"IncrementZero", TSM_SETINCREMENT, 0, 0, ERROR_INVALID_PARAMETER},
        Refused{"IncrementAboveRange", TSM_SETINCREMENT, 101, 0, ERROR_INVALID_PARAMETER},
        Refused{"RangeBeyond16Bits", TSM_SETRANGE32, 0, 40000, ERROR_ARITHMETIC_OVERFLOW},
        Refused{"MalformedProperties", TSM_SETPROPERTIES, 0, reinterpret_cast<LPARAM>(kNotJson),
                ERROR_INVALID_PARAMETER},
        Refused{"PropertiesNotAnObject", TSM_SETPROPERTIES, 0,
                reinterpret_cast<LPARAM>(kNotAnObject), ERROR_INVALID_PARAMETER},
        Refused{"PropertiesOfTwoControls", TSM_SETPROPERTIES, 0,
                reinterpret_cast<LPARAM>(kTwoObjects), ERROR_INVALID_PARAMETER}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SpinnerMessages, IncrementWithARangeBeyond16BitsOverflows) {
  EXPECT_TRUE(dialog.Send(TSM_SETRANGE32, static_cast<WPARAM>(-32768), 32767));
  SetLastError(ERROR_SUCCESS);
  EXPECT_EQ(dialog.Send(TSM_SETINCREMENT, 1), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ARITHMETIC_OVERFLOW));
  EXPECT_EQ(dialog.Send(TSM_GETINCREMENT), 5);
}

TEST_F(SpinnerMessages, PropertiesLoadAndSaveAsAStoredSet) {
  const std::string stored = "{\"Max\":9,\"Value\":3,\"Increment\":1}";
  EXPECT_TRUE(dialog.Send(TSM_SETPROPERTIES, 0, reinterpret_cast<LPARAM>(stored.c_str())));
  // Entries left out take their defaults; the cap follows Max.
  ExpectRange(0, 9);
  EXPECT_EQ(dialog.SpinnerText(), L"3");
  EXPECT_EQ(SendMessageW(dialog.Text(), EM_GETLIMITTEXT, 0, 0), 2);
  EXPECT_EQ(Properties(dialog), "{\"Max\":9,\"Value\":3}");
  // The length alone, and a buffer too small for it.
  EXPECT_EQ(dialog.Send(TSM_GETPROPERTIES), 19);
  char small[5] = "xxxx";
  EXPECT_EQ(dialog.Send(TSM_GETPROPERTIES, sizeof small, reinterpret_cast<LPARAM>(small)), 19);
  EXPECT_STREQ(small, "{\"Ma");
}

TEST_F(SpinnerMessages, PropertiesThatFailToLoadWarnOnce) {
  MessageBoxWatcher boxes(dialog.Dialog());
  const std::string stored = "{\"Increment\":\"five\",\"Max\":\"many\",\"Value\":20}";
  EXPECT_TRUE(dialog.Send(TSM_SETPROPERTIES, 0, reinterpret_cast<LPARAM>(stored.c_str())));
  const auto seen = boxes.Stop();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].texts, std::vector<std::wstring>{L"Property Load Error"});
  EXPECT_EQ(dialog.Value(), 20);
  EXPECT_EQ(dialog.Send(TSM_GETINCREMENT), 5);
}

TEST_F(SpinnerMessages, TextAndEnabledReachTheChildren) {
  EXPECT_TRUE(dialog.Send(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"42")));
  EXPECT_EQ(dialog.SpinnerText(), L"42");
  EXPECT_EQ(dialog.Send(WM_GETTEXTLENGTH), 2);
  EXPECT_EQ(dialog.Value(), 45);
  EXPECT_EQ(dialog.notices, (Notices{Changed(), ValueChanged(50, 45)}));

  EnableWindow(dialog.Spinner(), FALSE);
  EXPECT_FALSE(IsWindowEnabled(dialog.Text()));
  EXPECT_FALSE(IsWindowEnabled(dialog.Bar()));
  EnableWindow(dialog.Spinner(), TRUE);
  EXPECT_TRUE(IsWindowEnabled(dialog.Text()));
  EXPECT_TRUE(IsWindowEnabled(dialog.Bar()));
}

}  // namespace
}  // namespace tolvane::testing
