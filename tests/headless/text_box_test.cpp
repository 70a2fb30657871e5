#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/headless/test_form.h"

namespace tk::headless::testing {
namespace {

using Log = std::vector<std::string>;

// A form whose text box holds focus and some text.
struct Focused : TestForm {
  explicit Focused(std::string_view initial = "") {
    text.SetText(initial);
    Open();
    text.SetFocus();
    log.clear();
  }
};

TEST(HeadlessTextBox, TypedCharacterGoesKeyDownKeyPressEditChange) {
  const struct {
    char typed;
    const char* keyDown;
    const char* keyPress;
  } cases[] = {
      {'7', "55 0", "55"},  {'a', "65 0", "97"},  {'A', "65 1", "65"},
      {'-', "189 0", "45"}, {'.', "190 0", "46"}, {'+', "187 1", "43"},
  };
  for (const auto& c : cases) {
    Focused f;
    f.window->TypeChar(static_cast<unsigned char>(c.typed));
    EXPECT_EQ(f.log, (Log{std::string("text.KeyDown ") + c.keyDown,
                          std::string("text.KeyPress ") + c.keyPress,
                          std::string("text.Change ") + c.typed}))
        << c.typed;
    EXPECT_EQ(f.text.Caret(), 1);
  }
}

TEST(HeadlessTextBox, KeyDownSwallowsKeyPressDropsOrReplaces) {
  const struct {
    const char* name;
    int keyDownSets;  // -1 leaves the code alone
    int keyPressSets;
    const char* text;
    int keyPresses;
  } cases[] = {
      {"key swallowed: no character either", 0, -1, "12", 0},
      {"character dropped", -1, 0, "12", 1},
      {"character replaced", -1, '9', "192", 1},
  };
  for (const auto& c : cases) {
    Focused f("12");
    f.text.SetSelStart(1);
    int keyPresses = 0;
    f.text.events.KeyDown = [&](int& code, int) {
      if (c.keyDownSets >= 0) code = c.keyDownSets;
    };
    f.text.events.KeyPress = [&](int& code) {
      ++keyPresses;
      if (c.keyPressSets >= 0) code = c.keyPressSets;
    };
    f.window->TypeChar('5');
    EXPECT_EQ(f.text.Text(), c.text) << c.name;
    EXPECT_EQ(keyPresses, c.keyPresses) << c.name;
  }
}

TEST(HeadlessTextBox, EditingKeysMoveTheCaretAndDelete) {
  const struct {
    const char* name;
    int selStart, selLength;  // on "abc"; the caret is the selection's end
    int keyCode, shift;
    const char* text;
    int selStartAfter, selLengthAfter;
  } cases[] = {
      {"Left", 3, 0, key::Left, shift::None, "abc", 2, 0},
      {"Left leaves a selection from its caret end", 0, 3, key::Left, shift::None, "abc", 2, 0},
      {"Shift+Left extends", 3, 0, key::Left, shift::Shift, "abc", 2, 1},
      {"Left at the start stays", 0, 0, key::Left, shift::None, "abc", 0, 0},
      {"Right at the end stays", 3, 0, key::Right, shift::None, "abc", 3, 0},
      {"Right", 1, 0, key::Right, shift::None, "abc", 2, 0},
      {"Home collapses", 1, 2, key::Home, shift::None, "abc", 0, 0},
      {"Shift+Home selects to the start", 2, 0, key::Home, shift::Shift, "abc", 0, 2},
      {"End", 0, 0, key::End, shift::None, "abc", 3, 0},
      {"Delete after the caret", 1, 0, key::Delete, shift::None, "ac", 1, 0},
      {"Delete at the end does nothing", 3, 0, key::Delete, shift::None, "abc", 3, 0},
      {"Delete a selection", 1, 2, key::Delete, shift::None, "a", 1, 0},
      {"Backspace before the caret", 2, 0, key::Backspace, shift::None, "ac", 1, 0},
      {"Backspace at the start does nothing", 0, 0, key::Backspace, shift::None, "abc", 0, 0},
      {"Backspace a selection", 0, 3, key::Backspace, shift::None, "", 0, 0},
      {"Up does nothing", 1, 1, key::Up, shift::None, "abc", 1, 1},
      {"Down does nothing", 1, 1, key::Down, shift::None, "abc", 1, 1},
  };
  for (const auto& c : cases) {
    Focused f("abc");
    f.text.SetSelStart(c.selStart);
    f.text.SetSelLength(c.selLength);
    int changes = 0;
    f.text.events.Change = [&] { ++changes; };
    f.window->PressKey(c.keyCode, c.shift);
    EXPECT_EQ(f.text.Text(), c.text) << c.name;
    EXPECT_EQ(f.text.SelStart(), c.selStartAfter) << c.name;
    EXPECT_EQ(f.text.SelLength(), c.selLengthAfter) << c.name;
    EXPECT_EQ(changes, std::string(c.text) == "abc" ? 0 : 1) << c.name;
  }
}

TEST(HeadlessTextBox, MaxLengthCapsTheUserNeverTheCode) {
  Focused f;
  f.text.SetMaxLength(3);
  f.text.SetText("12345");
  EXPECT_EQ(f.text.Text(), "12345");

  f.text.SetSelStart(0);
  f.text.SetSelLength(5);
  f.log.clear();
  f.window->TypeText("6789");
  EXPECT_EQ(f.text.Text(), "678");
  // The fourth character finds no room: no edit, no Change.
  EXPECT_EQ(f.log.back(), "text.KeyPress 57");

  f.text.SetText("");
  f.text.Paste("98765\n4");
  EXPECT_EQ(f.text.Text(), "987");
}

TEST(HeadlessTextBox, CodeSetTextPutsTheCaretAtTheStartBeforeChange) {
  Focused f("123");
  f.text.SetSelStart(3);
  int selStartSeen = -1;
  int changes = 0;
  f.text.events.Change = [&] {
    ++changes;
    selStartSeen = f.text.SelStart();
    f.text.SetSelLength(2);
  };

  f.text.SetText("4567");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(selStartSeen, 0);
  EXPECT_EQ(f.text.SelLength(), 2);  // what the handler selected stays

  f.text.SetSelStart(4);
  f.text.SetText("4567");
  EXPECT_EQ(changes, 1);  // the same text is no change
  EXPECT_EQ(f.text.SelStart(), 0);
}

TEST(HeadlessTextBox, MouseClickPlacesTheCaretAfterGotFocus) {
  TestForm f;
  f.text.SetText("250");
  f.text.events.GotFocus = [&] {
    f.text.SetSelStart(0);
    f.text.SetSelLength(3);
  };
  f.Open();
  f.text.ClickWithMouse(1);
  EXPECT_TRUE(f.text.HasFocus());
  EXPECT_EQ(f.text.SelStart(), 1);
  EXPECT_EQ(f.text.SelLength(), 0);
}

TEST(HeadlessTextBox, OffsetsCountCharactersNotBytes) {
  Focused f("é1");
  f.window->PressKey(key::End);
  f.window->PressKey(key::Left);
  f.window->TypeText("ü");
  EXPECT_EQ(f.text.Text(), "éü1");
  EXPECT_EQ(f.text.SelStart(), 2);
  f.window->PressKey(key::Home);
  f.window->PressKey(key::Delete);
  EXPECT_EQ(f.text.Text(), "ü1");
}

}  // namespace
}  // namespace tk::headless::testing

namespace tk::headless::testing {
namespace {

// The clipboard keys act as a native box's; a dropped control code does nothing.
TEST(HeadlessTextBox, ClipboardKeysCopyCutPasteSelectAllAndUndo) {
  Focused f("123");
  auto& kit = f.window->Kit();
  f.window->PressKey('A', tk::shift::Ctrl);
  EXPECT_EQ(f.text.SelLength(), 3) << "Ctrl+A selects all";
  f.window->PressKey(tk::key::Insert, tk::shift::Ctrl);
  EXPECT_EQ(kit.ClipboardText(), "123");
  f.window->PressKey(tk::key::End);
  f.window->PressKey(tk::key::Left, tk::shift::Shift);
  f.window->PressKey(tk::key::Left, tk::shift::Shift);
  f.window->PressKey('X', tk::shift::Ctrl);
  EXPECT_EQ(f.text.Text(), "1");
  EXPECT_EQ(kit.ClipboardText(), "23");
  f.window->PressKey('Z', tk::shift::Ctrl);
  EXPECT_EQ(f.text.Text(), "123") << "undo";
  f.window->PressKey('Z', tk::shift::Ctrl);
  EXPECT_EQ(f.text.Text(), "1") << "undo again redoes";
  f.window->PressKey(tk::key::End);
  f.window->PressKey(tk::key::Insert, tk::shift::Shift);
  EXPECT_EQ(f.text.Text(), "123");
  f.window->PressKey(tk::key::Left, tk::shift::Shift);
  f.window->PressKey(tk::key::Delete, tk::shift::Shift);
  EXPECT_EQ(f.text.Text(), "12");
  EXPECT_EQ(kit.ClipboardText(), "3");

  f.text.events.KeyPress = [](int& charCode) {
    if (charCode < 32) charCode = 0;
  };
  f.window->PressKey('V', tk::shift::Ctrl);
  EXPECT_EQ(f.text.Text(), "12") << "Ctrl+V's code dropped: no paste";
  f.text.SetText("9");
  f.window->PressKey('Z', tk::shift::Ctrl);
  f.text.events.KeyPress = nullptr;
  f.window->PressKey('Z', tk::shift::Ctrl);
  EXPECT_EQ(f.text.Text(), "9") << "code-set text leaves nothing to undo";
}

}  // namespace
}  // namespace tk::headless::testing
