#include <gtest/gtest.h>

#include "tests/spinner_window/spinner_dialog.h"
#include "tolvane/spinner_window.h"

namespace tolvane::testing {
namespace {

int ChildCount(HWND parent) {
  int count = 0;
  for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++count;
  return count;
}

TEST(SpinnerClass, RegistersOnceAndAgain) {
  EXPECT_TRUE(TolvaneRegisterSpinnerClass(GetModuleHandleW(nullptr)));
  EXPECT_TRUE(TolvaneRegisterSpinnerClass(GetModuleHandleW(nullptr)));
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  EXPECT_TRUE(GetClassInfoExW(GetModuleHandleW(nullptr), TOLVANE_SPINNER_CLASS, &info));
}

// The template's control is a whole spinner, loaded before the dialog shows.
TEST(SpinnerClass, TemplateControlIsLoadedBeforeTheDialogShows) {
  SpinnerDialog dialog;
  ASSERT_FALSE(IsWindowVisible(dialog.Dialog()));
  EXPECT_EQ(ChildCount(dialog.Spinner()), 2);
  ASSERT_NE(dialog.Text(), nullptr);
  ASSERT_NE(dialog.Bar(), nullptr);
  EXPECT_TRUE(GetWindowLongPtrW(dialog.Spinner(), GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  EXPECT_EQ(dialog.SpinnerText(), L"0");
  // The length cap of the default Max 32767.
  EXPECT_EQ(SendMessageW(dialog.Text(), EM_GETLIMITTEXT, 0, 0), 6);
  EXPECT_EQ(dialog.Value(), 0);
}

// The dialog's font arrives by WM_SETFONT and becomes the spinner's.
TEST(SpinnerClass, TakesTheDialogFont) {
  SpinnerDialog dialog;
  LOGFONTW dialogFont{}, spinnerFont{};
  ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog.Dialog(), WM_GETFONT, 0, 0)),
                         sizeof dialogFont, &dialogFont));
  const auto shown = reinterpret_cast<HFONT>(dialog.Send(WM_GETFONT));
  ASSERT_NE(shown, nullptr);
  ASSERT_TRUE(GetObjectW(shown, sizeof spinnerFont, &spinnerFont));
  EXPECT_STREQ(spinnerFont.lfFaceName, dialogFont.lfFaceName);
  EXPECT_EQ(spinnerFont.lfHeight, dialogFont.lfHeight);
  EXPECT_EQ(spinnerFont.lfWeight > FW_MEDIUM, dialogFont.lfWeight > FW_MEDIUM);
}

// A stored set's font wins over the dialog's, which a later WM_SETFONT brings.
TEST(SpinnerClass, StoredFontWinsOverTheDialogFont) {
  SpinnerDialog dialog;
  const char stored[] = R"({"Font": {"Name": "Tahoma", "Size": 12, "Bold": true, "Italic": false,
      "Underline": false, "Strikethrough": false, "Weight": 700, "Charset": 0}})";
  ASSERT_TRUE(dialog.Send(TSM_SETPROPERTIES, 0, reinterpret_cast<LPARAM>(stored)));
  dialog.Send(WM_SETFONT, static_cast<WPARAM>(SendMessageW(dialog.Dialog(), WM_GETFONT, 0, 0)),
              TRUE);
  LOGFONTW shown{};
  ASSERT_TRUE(GetObjectW(reinterpret_cast<HFONT>(dialog.Send(WM_GETFONT)), sizeof shown, &shown));
  EXPECT_STREQ(shown.lfFaceName, L"Tahoma");
  EXPECT_GT(shown.lfWeight, FW_MEDIUM);
}

LRESULT CALLBACK PlainParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// CreateWindowExW by class name, with a parent, an id and a size in pixels.
TEST(SpinnerClass, CreateWindowMakesASpinnerAndDestroyGoesCleanly) {
  ASSERT_TRUE(TolvaneRegisterSpinnerClass(GetModuleHandleW(nullptr)));
  WNDCLASSW parentClass{};
  parentClass.lpfnWndProc = &PlainParentProc;
  parentClass.hInstance = GetModuleHandleW(nullptr);
  parentClass.lpszClassName = L"SpinnerClassTestParent";
  RegisterClassW(&parentClass);
  HWND parent = CreateWindowExW(0, L"SpinnerClassTestParent", L"Parent", WS_OVERLAPPEDWINDOW, 0, 0,
                                300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(parent, nullptr);
  for (int round = 0; round < 3; ++round) {
    HWND spinner = CreateWindowExW(0, TOLVANE_SPINNER_CLASS, L"",
                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10, 90, 22, parent,
                                   reinterpret_cast<HMENU>(7), GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(GetDlgCtrlID(spinner), 7);
    EXPECT_EQ(ChildCount(spinner), 2);
    EXPECT_EQ(SendMessageW(spinner, TSM_GETRANGE32, 0, 0), 0);
    int max = 0;
    SendMessageW(spinner, TSM_GETRANGE32, 0, reinterpret_cast<LPARAM>(&max));
    EXPECT_EQ(max, 32767);
    RECT r{};
    GetWindowRect(spinner, &r);
    EXPECT_EQ(r.right - r.left, 90);
    EXPECT_TRUE(DestroyWindow(spinner));
    EXPECT_FALSE(IsWindow(spinner));
  }
  // Spinners that go with their parent.
  CreateWindowExW(0, TOLVANE_SPINNER_CLASS, L"", WS_CHILD, 10, 40, 90, 22, parent,
                  reinterpret_cast<HMENU>(8), GetModuleHandleW(nullptr), nullptr);
  EXPECT_TRUE(DestroyWindow(parent));
}

// A parent that destroys the whole dialog from a notification.
TEST(SpinnerClass, ParentMayDestroyTheDialogFromANotification) {
  SpinnerDialog dialog;
  dialog.Show();
  SetFocus(dialog.Text());
  dialog.Settle();
  dialog.onNotice = [&](const Notice& n) {
    if (n.code == TSN_CHANGE) DestroyWindow(dialog.Dialog());
  };
  dialog.PressKey(VK_DOWN);
  EXPECT_FALSE(IsWindow(dialog.Dialog()));
}

}  // namespace
}  // namespace tolvane::testing

void ReadmeSnippet_win32_spinner();

namespace tolvane::testing {
namespace {

TEST(SpinnerClass, ReadmeSnippetRuns) { ReadmeSnippet_win32_spinner(); }

}  // namespace
}  // namespace tolvane::testing
