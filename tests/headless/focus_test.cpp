#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/headless/test_form.h"

namespace tk::headless::testing {
namespace {

using Log = std::vector<std::string>;

TEST(HeadlessFocus, TabWalksWindowAndContainerChildrenAndWraps) {
  TestForm f;
  f.Open();
  ASSERT_EQ(f.window->Focused(), &f.before);

  const struct {
    int shift;
    const FocusTarget* focused;
  } steps[] = {
      {shift::None, &f.text},   {shift::None, &f.bar},     {shift::None, &f.after},
      {shift::None, &f.before}, {shift::Shift, &f.after},  {shift::Shift, &f.bar},
      {shift::Shift, &f.text},  {shift::Shift, &f.before},
  };
  for (const auto& step : steps) {
    f.window->PressKey(key::Tab, step.shift);
    EXPECT_EQ(f.window->Focused(), step.focused);
  }
  EXPECT_EQ(f.log, (Log{"text.GotFocus", "text.LostFocus", "bar.GotFocus", "box.ExitFocus",
                        "bar.GotFocus", "text.GotFocus", "text.LostFocus", "box.ExitFocus"}));
}

TEST(HeadlessFocus, TabSkipsWhatCannotTakeFocus) {
  enum Lands { kText, kBar, kAfter };
  const struct {
    const char* name;
    void (*setup)(TestForm&);
    Lands lands;
  } cases[] = {
      {"everything open", [](TestForm&) {}, kText},
      {"text box disabled", [](TestForm& f) { f.text.SetEnabled(false); }, kBar},
      {"text disabled, bar no tab stop",
       [](TestForm& f) {
         f.text.SetEnabled(false);
         f.bar.SetTabStop(false);
       },
       kAfter},
      {"both children disabled",
       [](TestForm& f) {
         f.text.SetEnabled(false);
         f.bar.SetEnabled(false);
       },
       kAfter},
      {"container disabled", [](TestForm& f) { f.box.SetEnabled(false); }, kAfter},
  };
  for (const auto& c : cases) {
    TestForm f;
    c.setup(f);
    f.Open();
    f.window->PressKey(key::Tab);
    const FocusTarget* lands[] = {&f.text, &f.bar, &f.after};
    EXPECT_EQ(f.window->Focused(), lands[c.lands]) << c.name;
  }
}

TEST(HeadlessFocus, ShowFocusesTheFirstTabStopNeverALabel) {
  HeadlessToolkit kit;
  auto window = kit.NewHeadlessWindow({"Show", 3000, 1000, true});
  window->AddLabel({"&Name", {}, 0});
  HeadlessContainer& box = window->AddContainer({{}, 1});
  box.AddTextBox().SetEnabled(false);
  HeadlessScrollBar& bar = box.AddScrollBar();
  window->AddButton({"Close", {}, 2});

  window->Show();
  EXPECT_EQ(window->Focused(), &bar);
}

TEST(HeadlessFocus, LeavingTheContainerDeliversLostFocusThenExitFocus) {
  TestForm f;
  f.Open();
  f.text.SetFocus();
  f.bar.SetFocus();
  EXPECT_EQ(f.log, (Log{"text.GotFocus", "text.LostFocus", "bar.GotFocus"}));

  f.log.clear();
  f.text.SetFocus();
  f.after.SetFocus();
  EXPECT_EQ(f.log, (Log{"text.GotFocus", "text.LostFocus", "box.ExitFocus"}));
  EXPECT_TRUE(f.after.HasFocus());
}

TEST(HeadlessFocus, MovingBetweenContainersExitsTheOldBeforeTheNewGetsFocus) {
  HeadlessToolkit kit;
  auto window = kit.NewHeadlessWindow({"Two", 6000, 3000, true});
  HeadlessContainer& first = window->AddContainer({{}, 0});
  HeadlessTextBox& one = first.AddTextBox();
  HeadlessContainer& second = window->AddContainer({{}, 1});
  HeadlessTextBox& two = second.AddTextBox();
  Log log;
  one.events.LostFocus = [&] { log.push_back("one.LostFocus"); };
  first.events.ExitFocus = [&] { log.push_back("first.ExitFocus"); };
  two.events.GotFocus = [&] { log.push_back("two.GotFocus"); };
  window->Show();

  window->PressKey(key::Tab);
  EXPECT_EQ(log, (Log{"one.LostFocus", "first.ExitFocus", "two.GotFocus"}));
}

TEST(HeadlessFocus, GotFocusHandlerMayHandFocusOn) {
  TestForm f;
  f.bar.events.GotFocus = [&] {
    f.log.push_back("bar.GotFocus");
    f.text.SetFocus();
  };
  f.Open();

  f.window->PressKey(key::Tab, shift::Shift);  // from Before to OK
  f.window->PressKey(key::Tab, shift::Shift);  // lands on the bar
  EXPECT_EQ(f.log, (Log{"bar.GotFocus", "text.GotFocus"}));
  EXPECT_TRUE(f.text.HasFocus());
  EXPECT_FALSE(f.bar.HasFocus());
}

TEST(HeadlessFocus, LostFocusHandlerMayRedirectTheMove) {
  TestForm f;
  f.Open();
  f.text.SetFocus();
  f.text.events.LostFocus = [&] {
    f.log.push_back("text.LostFocus");
    f.bar.SetFocus();
  };
  f.log.clear();

  f.after.SetFocus();
  // The latest move wins; focus never left the container.
  EXPECT_EQ(f.log, (Log{"text.LostFocus", "bar.GotFocus"}));
  EXPECT_TRUE(f.bar.HasFocus());
  EXPECT_FALSE(f.after.HasFocus());
}

TEST(HeadlessFocus, DisablingWhatHoldsFocusTakesFocusAway) {
  const std::function<void(TestForm&)> disable[] = {
      [](TestForm& f) { f.text.SetEnabled(false); },
      [](TestForm& f) { f.box.SetEnabled(false); },
  };
  for (const auto& off : disable) {
    TestForm f;
    f.Open();
    f.text.SetFocus();
    f.log.clear();
    off(f);
    EXPECT_EQ(f.window->Focused(), nullptr);
    EXPECT_EQ(f.log, (Log{"text.LostFocus", "box.ExitFocus"}));
    f.window->TypeChar('5');
    f.text.SetFocus();
    EXPECT_EQ(f.text.Text(), "");
    EXPECT_EQ(f.window->Focused(), nullptr);
  }
}

}  // namespace
}  // namespace tk::headless::testing
