#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/headless/test_form.h"

namespace tk::headless::testing {
namespace {

using Log = std::vector<std::string>;

TEST(HeadlessWindowKeys, EnterAndEscapePressTheirButtonsBeforeTheTextBoxSeesThem) {
  for (int keyCode : {key::Enter, key::Escape}) {
    TestForm f;
    f.Open();
    f.text.SetFocus();
    f.log.clear();
    f.window->PressKey(keyCode);
    EXPECT_EQ(f.log, (Log{"after.Click"})) << keyCode;
    EXPECT_TRUE(f.text.HasFocus());
  }
}

TEST(HeadlessWindowKeys, EnterPressesTheFocusedButton) {
  TestForm f;
  f.Open();
  f.window->PressKey(key::Enter);
  f.window->PressKey(' ');
  EXPECT_EQ(f.log, (Log{"before.Click", "before.Click"}));
}

TEST(HeadlessWindowKeys, EnterWithoutADefaultButtonReachesTheTextBox) {
  HeadlessToolkit kit;
  auto window = kit.NewHeadlessWindow({"No default", 3000, 1000, true});
  HeadlessTextBox& text = window->AddContainer({{}, 0}).AddTextBox();
  Log log;
  text.events.KeyDown = [&](int& code, int) { log.push_back("KeyDown " + std::to_string(code)); };
  text.events.KeyPress = [&](int& code) { log.push_back("KeyPress " + std::to_string(code)); };
  window->Show();
  window->TypeChar('\r');
  EXPECT_EQ(log, (Log{"KeyDown 13", "KeyPress 13"}));
  EXPECT_EQ(text.Text(), "");
}

TEST(HeadlessWindowKeys, AccessKeyOfALabelFocusesTheNextControlThatCanTakeIt) {
  TestForm f;
  f.Open();
  f.window->PressKey('V', shift::Alt);
  EXPECT_TRUE(f.text.HasFocus());

  f.after.SetFocus();
  f.text.SetEnabled(false);
  f.window->PressKey('V', shift::Alt);
  EXPECT_TRUE(f.bar.HasFocus());

  f.box.SetEnabled(false);
  f.window->PressKey('V', shift::Alt);
  EXPECT_TRUE(f.after.HasFocus());
}

TEST(HeadlessWindowKeys, AccessKeyOfAButtonFocusesAndPressesIt) {
  TestForm f;
  f.Open();
  f.text.SetFocus();
  f.log.clear();
  f.window->PressKey('B', shift::Alt);
  EXPECT_EQ(f.log, (Log{"text.LostFocus", "box.ExitFocus", "before.Click"}));
  EXPECT_TRUE(f.before.HasFocus());
}

TEST(HeadlessWindowKeys, AltWithNoAccessKeyGoesToTheControlWithoutACharacter) {
  TestForm f;
  f.Open();
  f.text.SetFocus();
  f.log.clear();
  f.window->PressKey('Q', shift::Alt);
  EXPECT_EQ(f.log, (Log{"text.KeyDown 81 4"}));
}

TEST(HeadlessWindowKeys, UnloadedWindowTakesNoInput) {
  TestForm f;
  f.Open();
  f.text.SetFocus();
  f.window->Unload();
  f.log.clear();
  f.window->TypeText("12");
  f.window->PressKey(key::Tab);
  f.bar.ClickArrow(Arrow::Bottom);
  EXPECT_TRUE(f.log.empty());
  EXPECT_EQ(f.window->Focused(), nullptr);
  EXPECT_FALSE(f.window->IsLoaded());
}

}  // namespace
}  // namespace tk::headless::testing
