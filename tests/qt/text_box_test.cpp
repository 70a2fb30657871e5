#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QShortcut>
#include <QWheelEvent>
#include <ostream>
#include <string>
#include <vector>

#include "tests/qt/bare_controls.h"
#include "tests/qt/drop_text.h"
#include "toolkit/error.h"
#include "toolkit/qt/native.h"
#include "toolkit/qt/text_box.h"

namespace tolvane::testing {
namespace {

using Log = std::vector<std::string>;

TEST(QtTextBox, CodeSetTextIsNeverCutWhileTypingIsCapped) {
  BareControls f;
  f.text.SetFocus();
  f.text.SetMaxLength(6);
  // Longer than Qt's own default cap of 32767, which would cut it.
  const std::string longText(40000, '7');
  f.text.SetText(longText);
  EXPECT_EQ(f.text.Text(), longText);

  f.log.clear();
  f.driver.PressKey(*f.window, tk::key::End);
  f.driver.TypeChar(*f.window, '1');
  EXPECT_EQ(f.text.Text(), longText);
  EXPECT_EQ(f.log, Log{});

  // Over the cap, the user can still shorten the text.
  f.driver.PressKey(*f.window, tk::key::Backspace);
  EXPECT_EQ(f.text.Text(), std::string(39999, '7'));
  EXPECT_EQ(f.log, Log{"text.Change"});
}

TEST(QtTextBox, PasteKeepsWhatFitsUnderTheCap) {
  BareControls f;
  f.text.SetFocus();
  f.text.SetMaxLength(4);
  f.text.SetText("1");
  QApplication::clipboard()->setText(QStringLiteral("98765"));
  f.log.clear();

  f.driver.PressKey(*f.window, tk::key::End);
  f.driver.PressKey(*f.window, 'V', tk::shift::Ctrl);
  EXPECT_EQ(f.text.Text(), "1987");
  f.driver.PressKey(*f.window, 'V', tk::shift::Ctrl);
  EXPECT_EQ(f.text.Text(), "1987");
  EXPECT_EQ(f.log, Log{"text.Change"});
}

enum class PasteRoute { CtrlV, ShiftInsert, ContextMenu, InputMethod, Drop, DropMoveOnly };

struct PasteRow {
  std::string name;
  PasteRoute route;
  std::string clipboard;
  std::string textAfter;  // from "34" with "4" selected; a drop goes in at the end
  int changes;
  friend void PrintTo(const PasteRow& row, std::ostream* os) { *os << row.name; }
};

class QtTextBoxPaste : public ::testing::TestWithParam<PasteRow> {};

// Every way text goes in at once passes each character through KeyPress,
// here a filter that keeps digits, and makes one edit of what is kept.
TEST_P(QtTextBoxPaste, EveryRouteFiltersEachCharacterAndEditsOnce) {
  const PasteRow& row = GetParam();
  BareControls f;
  f.text.SetFocus();
  f.text.SetText("34");
  f.text.SetSelStart(1);
  f.text.SetSelLength(1);
  f.text.events.KeyPress = [](int& charCode) {
    if (charCode >= 32 && (charCode < '0' || charCode > '9')) charCode = 0;
  };
  QApplication::clipboard()->setText(QString::fromStdString(row.clipboard));
  f.log.clear();

  auto& box = dynamic_cast<tk::qt::QtTextBox&>(tk::qt::NativeWidget(f.text));
  switch (row.route) {
    case PasteRoute::CtrlV:
      f.driver.PressKey(*f.window, 'V', tk::shift::Ctrl);
      break;
    case PasteRoute::ShiftInsert:
      f.driver.PressKey(*f.window, tk::key::Insert, tk::shift::Shift);
      break;
    case PasteRoute::ContextMenu: {
      const auto menu = box.EditMenu();
      for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QLineEdit::tr("&Paste"))) action->trigger();
      }
      break;
    }
    case PasteRoute::InputMethod: {
      QInputMethodEvent commit;
      commit.setCommitString(QString::fromStdString(row.clipboard));
      QApplication::sendEvent(&box, &commit);
      break;
    }
    case PasteRoute::Drop:
    case PasteRoute::DropMoveOnly: {
      // A copy, so that a source offering a move keeps its text; refused
      // when nothing is kept, or when the source allows no copy.
      const Qt::DropActions offered = row.route == PasteRoute::Drop
                                          ? Qt::CopyAction | Qt::MoveAction
                                          : Qt::DropActions(Qt::MoveAction);
      const Qt::DropAction taken = DropTextOn(box, {box.width() - 2, box.height() / 2},
                                              QString::fromStdString(row.clipboard), offered);
      EXPECT_EQ(taken, row.changes > 0 ? Qt::CopyAction : Qt::IgnoreAction);
      break;
    }
  }
  EXPECT_EQ(f.text.Text(), row.textAfter);
  EXPECT_EQ(f.log, Log(static_cast<std::size_t>(row.changes), "text.Change"));
  if (row.changes == 0) {
    EXPECT_EQ(f.text.SelLength(), 1) << "the selection stays";
  }
}

std::string PasteName(const ::testing::TestParamInfo<PasteRow>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Routes, QtTextBoxPaste,
    ::testing::Values(
        PasteRow{"CtrlVKeepsTheDigits", PasteRoute::CtrlV, "12abc", "312", 1},
        PasteRow{"ShiftInsertKeepsTheDigits", PasteRoute::ShiftInsert, "1a2", "312", 1},
        PasteRow{"MenuPasteKeepsTheDigits", PasteRoute::ContextMenu, "x1y2", "312", 1},
        PasteRow{"InputMethodKeepsTheDigits", PasteRoute::InputMethod, "1b2", "312", 1},
        PasteRow{"PasteStopsAtTheLineBreak", PasteRoute::ShiftInsert, "5\n6", "35", 1},
        PasteRow{"LettersOnlyChangeNothing", PasteRoute::CtrlV, "abc", "34", 0},
        PasteRow{"MenuLettersOnlyChangeNothing", PasteRoute::ContextMenu, "abc", "34", 0},
        PasteRow{"DropKeepsTheDigitsAtTheDropPoint", PasteRoute::Drop, "1a2", "3412", 1},
        PasteRow{"DropOfLettersOnlyChangesNothing", PasteRoute::Drop, "abc", "34", 0},
        PasteRow{"DropOfferedOnlyAsAMoveIsRefused", PasteRoute::DropMoveOnly, "12", "34", 0}),
    PasteName);

struct KeyRow {
  std::string name;
  int keyCode;  // pressed with PressKey
  int shift;
  int keyDownBecomes;   // -1 leaves the code alone
  int keyPressBecomes;  // -1 leaves the code alone
  std::string textAfter;
  std::string codesSeen;  // "down:<code>/<shift> press:<code>" as the handlers saw them
  friend void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.name; }
};

class QtTextBoxKeys : public ::testing::TestWithParam<KeyRow> {};

TEST_P(QtTextBoxKeys, CodesAreWritableBeforeTheLineEditActs) {
  const KeyRow& row = GetParam();
  BareControls f;
  f.text.SetFocus();
  f.text.SetText("12");
  QApplication::clipboard()->setText(QStringLiteral("55"));
  f.driver.PressKey(*f.window, tk::key::End);
  std::string seen;
  f.text.events.KeyDown = [&](int& keyCode, int shift) {
    seen += "down:" + std::to_string(keyCode) + "/" + std::to_string(shift) + " ";
    if (row.keyDownBecomes >= 0) keyCode = row.keyDownBecomes;
  };
  f.text.events.KeyPress = [&](int& charCode) {
    seen += "press:" + std::to_string(charCode);
    if (row.keyPressBecomes >= 0) charCode = row.keyPressBecomes;
  };

  f.driver.PressKey(*f.window, row.keyCode, row.shift);
  EXPECT_EQ(f.text.Text(), row.textAfter);
  EXPECT_EQ(seen, row.codesSeen);
}

std::string RowName(const ::testing::TestParamInfo<KeyRow>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Keys, QtTextBoxKeys,
    ::testing::Values(
        KeyRow{"DigitPassesThrough", '7', 0, -1, -1, "127", "down:55/0 press:55"},
        KeyRow{"KeyDownZeroSwallowsKeyAndCharacter", '7', 0, 0, -1, "12", "down:55/0 "},
        KeyRow{"KeyPressZeroDropsCharacter", '7', 0, -1, 0, "12", "down:55/0 press:55"},
        KeyRow{"KeyPressCanTypeAnotherCharacter", '7', 0, -1, '9', "129", "down:55/0 press:55"},
        KeyRow{"BackspaceIsCharacterEight", tk::key::Backspace, 0, -1, -1, "1", "down:8/0 press:8"},
        KeyRow{"DroppingCtrlVStopsThePaste", 'V', tk::shift::Ctrl, -1, 0, "12",
               "down:17/2 down:86/2 press:22"},
        // Each pasted character then passes KeyPress as a typed one.
        KeyRow{"CtrlVPastes", 'V', tk::shift::Ctrl, -1, -1, "1255",
               "down:17/2 down:86/2 press:22press:53press:53"},
        KeyRow{"ArrowHasNoCharacter", tk::key::Left, tk::shift::Shift, -1, -1, "12",
               "down:16/1 down:37/1 "}),
    RowName);

// Up and Down belong to a box that hears KeyDown, as they belong to a
// focused QSpinBox: a window shortcut on the bare key does not take them.
struct ShortcutRow {
  std::string name;
  QKeySequence shortcut;
  int keyCode;
  int shift;
  bool focusInBox;
  int shortcutFired;
  std::string keyDownsSeen;
  friend void PrintTo(const ShortcutRow& row, std::ostream* os) { *os << row.name; }
};

class QtTextBoxShortcuts : public ::testing::TestWithParam<ShortcutRow> {};

TEST_P(QtTextBoxShortcuts, ArrowsStayWithTheBoxThatStepsOnThem) {
  const ShortcutRow& row = GetParam();
  BareControls f;
  std::string seen;
  f.text.events.KeyDown = [&](int& keyCode, int shift) {
    seen += "down:" + std::to_string(keyCode) + "/" + std::to_string(shift) + " ";
    if (keyCode == tk::key::Up || keyCode == tk::key::Down) keyCode = 0;
  };
  int fired = 0;
  QShortcut shortcut(row.shortcut, &tk::qt::NativeWidget(*f.window));
  QObject::connect(&shortcut, &QShortcut::activated, [&] { ++fired; });
  if (row.focusInBox) f.text.SetFocus();

  f.driver.PressKey(*f.window, row.keyCode, row.shift);
  EXPECT_EQ(fired, row.shortcutFired);
  EXPECT_EQ(seen, row.keyDownsSeen);
}

INSTANTIATE_TEST_SUITE_P(
    Shortcuts, QtTextBoxShortcuts,
    ::testing::Values(ShortcutRow{"WindowShortcutOnDownLeavesTheStepToTheBox",
                                  QKeySequence(Qt::Key_Down), tk::key::Down, 0, true, 0,
                                  "down:40/0 "},
                      ShortcutRow{"WindowShortcutOnUpLeavesTheStepToTheBox",
                                  QKeySequence(Qt::Key_Up), tk::key::Up, 0, true, 0, "down:38/0 "},
                      ShortcutRow{"ShortcutOnDownStillFiresAwayFromTheBox",
                                  QKeySequence(Qt::Key_Down), tk::key::Down, 0, false, 1, ""},
                      ShortcutRow{"ShortcutOnCtrlDownStillFiresInTheBox",
                                  QKeySequence(Qt::ControlModifier | Qt::Key_Down), tk::key::Down,
                                  tk::shift::Ctrl, true, 1, "down:17/2 "}),
    [](const ::testing::TestParamInfo<ShortcutRow>& param) { return param.param.name; });

TEST(QtTextBox, InputMethodTextPassesKeyPressCharacterByCharacter) {
  BareControls f;
  f.text.SetFocus();
  std::string seen;
  f.text.events.KeyPress = [&](int& charCode) {
    seen += static_cast<char>(charCode);
    if (charCode == 'a') charCode = 0;
  };
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("7a8"));
  QApplication::sendEvent(&tk::qt::NativeWidget(f.text), &commit);
  EXPECT_EQ(seen, "7a8");
  EXPECT_EQ(f.text.Text(), "78");
}

TEST(QtTextBox, SetTextNotifiesBeforeReturningAndLeavesTheCaretAtTheStart) {
  BareControls f;
  f.text.SetFocus();
  std::string seenInChange;
  f.text.events.Change = [&] { seenInChange = f.text.Text(); };
  f.text.SetText("123");
  EXPECT_EQ(seenInChange, "123");
  f.text.SetSelStart(1);
  f.text.SetSelLength(2);
  EXPECT_EQ(f.text.SelLength(), 2);

  seenInChange.clear();
  f.text.SetText("123");
  EXPECT_EQ(seenInChange, "");  // the same text is not a change
  EXPECT_EQ(f.text.SelStart(), 0);
  EXPECT_EQ(f.text.SelLength(), 0);
}

// Found by the Qt event fuzzer: Qt reports typing a character over the same
// selected character as a text change.
TEST(QtTextBox, TypingTheSelectedTextOverItselfIsNoChange) {
  BareControls f;
  f.text.SetFocus();
  f.text.SetText("0");
  f.text.SetSelStart(0);
  f.text.SetSelLength(1);
  f.log.clear();
  f.driver.TypeChar(*f.window, '0');
  EXPECT_EQ(f.text.Text(), "0");
  EXPECT_EQ(f.log, Log{});
  f.driver.TypeChar(*f.window, '1');
  EXPECT_EQ(f.log, Log{"text.Change"});
}

struct CapRow {
  std::string name;
  int cap;
  std::string text;
  int selStart, selLength;
  std::string typed;  // one character is typed; more are pasted
  std::string textAfter;
  friend void PrintTo(const CapRow& row, std::ostream* os) { *os << row.name; }
};

class QtTextBoxCapOverSelection : public ::testing::TestWithParam<CapRow> {};

// The cap limits what the user adds beside the text kept, as headless and a
// native edit count it, also when code-set text is already over the cap.
TEST_P(QtTextBoxCapOverSelection, ReplacedTextMakesRoomAndKeptTextDoesNot) {
  const CapRow& row = GetParam();
  BareControls f;
  f.text.SetFocus();
  f.text.SetMaxLength(row.cap);
  f.text.SetText(row.text);
  f.text.SetSelStart(row.selStart);
  f.text.SetSelLength(row.selLength);
  if (row.typed.size() == 1) {
    f.driver.TypeChar(*f.window, row.typed[0]);
  } else {
    QApplication::clipboard()->setText(QString::fromStdString(row.typed));
    f.driver.PressKey(*f.window, 'V', tk::shift::Ctrl);
  }
  EXPECT_EQ(f.text.Text(), row.textAfter);
}

std::string CapName(const ::testing::TestParamInfo<CapRow>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Caps, QtTextBoxCapOverSelection,
    ::testing::Values(
        CapRow{"TypingOverPartOfOverlongTextOnlyDeletes", 3, "12345", 0, 2, "9", "345"},
        CapRow{"PasteOverPartOfOverlongTextKeepsWhatFits", 4, "12345", 1, 3, "6789", "1675"},
        CapRow{"PasteInTheMiddleKeepsWhatFits", 4, "123", 1, 0, "89", "1823"},
        CapRow{"PasteOverAllOfOverlongTextFillsTheCap", 2, "12345", 0, 5, "6789", "67"}),
    CapName);

TEST(QtTextBox, SetTextPutsTheCaretAtTheStartBeforeChange) {
  BareControls f;
  f.text.SetFocus();
  f.text.SetText("99");
  f.text.SetSelStart(2);
  int caretInChange = -1;
  f.text.events.Change = [&] {
    caretInChange = f.text.SelStart();
    f.text.SetSelStart(1);
    f.text.SetSelLength(2);
  };
  f.text.SetText("12345");
  EXPECT_EQ(caretInChange, 0);
  // What the handler selected is what the user now types over.
  EXPECT_EQ(f.text.SelStart(), 1);
  EXPECT_EQ(f.text.SelLength(), 2);
  f.driver.TypeChar(*f.window, '0');
  EXPECT_EQ(f.text.Text(), "1045");
}

TEST(QtTextBox, SetColoursLeaveADisabledBoxLookingDisabled) {
  BareControls f;
  const QLineEdit& native = tk::qt::NativeWidget(f.text);
  const QPalette system = QApplication::palette(&native);
  f.text.SetForeColor(0x0000FF);
  f.text.SetBackColor(0x00FFFF);
  f.text.SetEnabled(false);
  EXPECT_EQ(native.palette().color(QPalette::Disabled, QPalette::Text),
            system.color(QPalette::Disabled, QPalette::Text));
  EXPECT_EQ(native.palette().color(QPalette::Disabled, QPalette::Base),
            system.color(QPalette::Disabled, QPalette::Base));
  EXPECT_EQ(native.palette().color(QPalette::Active, QPalette::Text), QColor(255, 0, 0));
  EXPECT_EQ(native.palette().color(QPalette::Inactive, QPalette::Base), QColor(255, 255, 0));
}

TEST(QtTextBox, NegativeMaxLengthAndNoFontAreInvalidValues) {
  BareControls f;
  f.text.SetMaxLength(5);
  const tk::FontRef font = f.text.Font();
  const auto number = [](const auto& assign) {
    try {
      assign();
    } catch (const tk::Error& e) {
      return e.Number();
    }
    return 0;
  };
  EXPECT_EQ(number([&] { f.text.SetMaxLength(-1); }), tk::err::InvalidPropertyValue);
  EXPECT_EQ(number([&] { f.text.SetFont(nullptr); }), tk::err::InvalidPropertyValue);
  EXPECT_EQ(f.text.MaxLength(), 5);
  EXPECT_EQ(f.text.Font(), font);
}

}  // namespace
}  // namespace tolvane::testing

namespace tolvane::testing {
namespace {

// Whether the box kept a turn of the wheel; one it leaves is ignored, which
// Qt takes as passing it on to the parent.
bool KeptTurn(tk::TextBox& text, int delta) {
  QLineEdit& native = tk::qt::NativeWidget(text);
  const QPointF at = native.rect().center();
  QWheelEvent wheel(at, native.mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(&native, &wheel);
  return wheel.isAccepted();
}

TEST(QtTextBox, TheWheelReachesAFocusedBoxInNotchesAndOtherwiseItsParent) {
  BareControls f;
  std::vector<int> notchesSeen;
  bool handle = true;
  f.text.events.MouseWheel = [&](int notches, bool& handled) {
    notchesSeen.push_back(notches);
    handled = handle;
  };

  EXPECT_FALSE(KeptTurn(f.text, 120)) << "no focus: the parent's";
  EXPECT_EQ(notchesSeen, std::vector<int>{});

  f.text.SetFocus();
  EXPECT_TRUE(KeptTurn(f.text, 60));
  EXPECT_TRUE(KeptTurn(f.text, 60));
  EXPECT_TRUE(KeptTurn(f.text, -240));
  EXPECT_EQ(notchesSeen, (std::vector<int>{0, 1, -2}));
  handle = false;
  EXPECT_FALSE(KeptTurn(f.text, 120)) << "unhandled: the parent's";
}

}  // namespace
}  // namespace tolvane::testing
