// The name and shortcut a spinner takes from the label before it.
#include <gtest/gtest.h>

#include <string>

#include "adapters/win32/accessible_label.h"

namespace tolvane::win32 {
namespace {

TEST(AccessibleLabel, CaptionsLoseTheirAccessKeyMarks) {
  struct Case {
    const wchar_t* caption;
    const wchar_t* name;
    const wchar_t* shortcut;
  };
  for (const Case& c :
       {Case{L"&Value", L"Value", L"Alt+V"}, Case{L"Fish && &chips", L"Fish & chips", L"Alt+C"},
        Case{L"Plain", L"Plain", L""}, Case{L"Trailing&", L"Trailing&", L""},
        Case{L"&a &b", L"a b", L"Alt+A"}}) {
    const LabelText text = ParseCaption(c.caption);
    EXPECT_EQ(text.name, c.name) << std::wstring(c.caption).size();
    EXPECT_EQ(text.shortcut, c.shortcut);
  }
}

// Siblings in z-order, the control last: which one names it.
class LabelBeforeTest : public ::testing::Test {
 protected:
  LabelBeforeTest()
      : top(CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                            nullptr, nullptr, nullptr)) {}
  ~LabelBeforeTest() override { DestroyWindow(top); }

  HWND Add(const wchar_t* cls, const wchar_t* text, bool visible = true) {
    return CreateWindowExW(0, cls, text, WS_CHILD | (visible ? WS_VISIBLE : 0), 0, 0, 10, 10, top,
                           nullptr, nullptr, nullptr);
  }
  // Created windows go to the bottom of the z-order, after their siblings.
  HWND Control() { return Add(L"EDIT", L"typed"); }

  HWND top;
};

TEST_F(LabelBeforeTest, TheNearestVisibleLabelNamesTheControl) {
  Add(L"STATIC", L"&Far");
  Add(L"STATIC", L"&Near:");
  Add(L"STATIC", L"Hidden", false);
  const LabelText text = LabelBefore(Control());
  EXPECT_EQ(text.name, L"Near:");
  EXPECT_EQ(text.shortcut, L"Alt+N");
}

TEST_F(LabelBeforeTest, AnotherControlInBetweenLeavesItUnnamed) {
  Add(L"STATIC", L"&Value");
  Add(L"BUTTON", L"Go");
  EXPECT_EQ(LabelBefore(Control()).name, L"");
}

TEST_F(LabelBeforeTest, TheFirstControlHasNoLabel) { EXPECT_EQ(LabelBefore(Control()).name, L""); }

}  // namespace
}  // namespace tolvane::win32
