// Where focus goes when the control holding it is disabled, when another
// top-level window is active for a while, and when the window goes away.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/win32/native_form.h"

namespace tolvane::testing {
namespace {

class FocusTest : public NativeForm {
 protected:
  FocusTest() {
    text->events.GotFocus = [this] { seen.push_back("text got"); };
    text->events.LostFocus = [this] { seen.push_back("text lost"); };
    bar->events.GotFocus = [this] { seen.push_back("bar got"); };
    host->events.ExitFocus = [this] { seen.push_back("exit"); };
  }

  // Focus on the text box, or on the scroll bar by Tab from it.
  void FocusChild(bool onBar) {
    text->SetFocus();
    if (onBar) driver.PressKey(*window, VK_TAB);
    seen.clear();
  }
  bool ChildHasFocus(bool onBar) const { return onBar ? bar->HasFocus() : text->HasFocus(); }
  bool NativeFocusInHost() const { return IsChild(Native(host->Handle()), GetFocus()) != FALSE; }

  std::vector<std::string> seen;
};

// Another top-level window of the program, active until it goes out of scope.
class OtherWindow {
 public:
  explicit OtherWindow(Win32InputDriver& driver)
      : driver_(driver), window_(driver.Toolkit().NewWindow({"Other", 2000, 1000, true})) {
    window_->AddButton({"Elsewhere", {100, 100, 1000, 400}, 0});
    window_->Show();
    driver_.Settle();
  }
  ~OtherWindow() {
    window_->Unload();
    driver_.Settle();
  }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;

 private:
  Win32InputDriver& driver_;
  std::unique_ptr<tk::Window> window_;
};

TEST_F(FocusTest, DisablingTheFocusedControlOrItsContainerMovesFocusToNoControl) {
  struct Row {
    const char* what;
    bool onBar;
    bool container;
    bool otherWindowActive;
    std::vector<std::string> expected;
  };
  const std::vector<Row> rows{
      {"text box", false, false, false, {"text lost", "exit"}},
      {"container of the text box", false, true, false, {"text lost", "exit"}},
      {"scroll bar", true, false, false, {"exit"}},
      {"container of the scroll bar", true, true, false, {"exit"}},
      {"text box, another window active", false, false, true, {"text lost", "exit"}},
      {"container, another window active", false, true, true, {"text lost", "exit"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FocusChild(row.onBar);
    const std::function<void(bool)> enable = [&](bool on) {
      if (row.container) {
        host->SetEnabled(on);
      } else if (row.onBar) {
        bar->SetEnabled(on);
      } else {
        text->SetEnabled(on);
      }
    };
    {
      std::optional<OtherWindow> other;
      if (row.otherWindowActive) other.emplace(driver);
      enable(false);
      EXPECT_EQ(seen, row.expected) << "before SetEnabled returns";
      EXPECT_FALSE(ChildHasFocus(row.onBar));
      EXPECT_FALSE(NativeFocusInHost()) << "keys no longer reach the control";
    }
    driver.Settle();
    enable(true);
    EXPECT_EQ(seen, row.expected) << "nothing more, also when the window is active again";

    // Focus coming back is news again.
    seen.clear();
    text->SetFocus();
    if (row.onBar) driver.PressKey(*window, VK_TAB);
    const std::vector<std::string> back =
        row.onBar ? std::vector<std::string>{"text got", "text lost", "bar got"}
                  : std::vector<std::string>{"text got"};
    EXPECT_EQ(seen, back);
    before->SetFocus();
    seen.clear();
  }
}

TEST_F(FocusTest, KeysTypedAfterDisablingTheContainerEditNothing) {
  text->SetText("1");
  text->SetFocus();
  host->SetEnabled(false);
  driver.TypeChar(*window, '7');
  host->SetEnabled(true);
  EXPECT_EQ(text->Text(), "1");
}

TEST_F(FocusTest, AnotherActiveWindowLeavesTheFocusWhereItWas) {
  for (const bool onBar : {false, true}) {
    SCOPED_TRACE(onBar ? "scroll bar" : "text box");
    FocusChild(onBar);
    {
      OtherWindow other(driver);
      EXPECT_TRUE(ChildHasFocus(onBar)) << "while the other window is active";
    }
    EXPECT_TRUE(ChildHasFocus(onBar));
    EXPECT_TRUE(seen.empty()) << seen.front();
  }
}

TEST_F(FocusTest, UnloadingTheWindowNotifiesNoControl) {
  FocusChild(false);
  window->Unload();
  driver.Settle();
  EXPECT_TRUE(seen.empty()) << seen.front();
}

TEST_F(FocusTest, DestroyingTheLoadedWindowNotifiesNoControl) {
  FocusChild(false);
  window.reset();
  EXPECT_TRUE(seen.empty()) << seen.front();
  window = driver.Toolkit().NewWindow({"Next", 1000, 1000, true});
}

}  // namespace
}  // namespace tolvane::testing
