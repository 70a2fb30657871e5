// The EDIT-based text box against the contract, through real messages.
// Still to test: selection offsets of text beyond the Basic Multilingual
// Plane (the control counts UTF-16 units).
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/win32/drag_drop.h"
#include "tests/win32/native_form.h"
#include "toolkit/error.h"

#include <imm.h>  // needs windows.h first

namespace tolvane::testing {
namespace {

using TextBoxTest = NativeForm;

TEST_F(TextBoxTest, CodeSetTextNotifiesOnceWithTheCaretAtTheStart) {
  text->SetText("123");
  text->SetSelStart(1);
  text->SetSelLength(2);
  std::vector<std::string> seen;
  text->events.Change = [&] {
    seen.push_back(text->Text() + " at " + std::to_string(text->SelStart()) + "+" +
                   std::to_string(text->SelLength()));
  };

  text->SetText("4567");
  EXPECT_EQ(seen, std::vector<std::string>{"4567 at 0+0"});
  EXPECT_EQ(text->SelStart(), 0);
  EXPECT_EQ(text->SelLength(), 0);

  text->SetSelStart(1);
  text->SetSelLength(2);
  text->SetText("4567");
  EXPECT_EQ(seen.size(), 1u) << "the same text is no change";
  EXPECT_EQ(text->SelStart(), 0);
  EXPECT_EQ(text->SelLength(), 0);
}

TEST_F(TextBoxTest, LengthCapHoldsBackTypingButNeverCodeSetText) {
  text->SetMaxLength(2);
  text->SetText("12345");
  EXPECT_EQ(text->Text(), "12345");

  text->SetText("");
  text->SetFocus();
  int changes = 0;
  text->events.Change = [&] { ++changes; };
  for (char c : std::string("987")) driver.TypeChar(*window, c);
  EXPECT_EQ(text->Text(), "98");
  EXPECT_EQ(changes, 2) << "a refused character changes nothing";
}

// Shift+Insert, Ctrl+V and the context menu's Paste (WM_PASTE) pass each
// character through KeyPress, here a filter that keeps digits, and make one
// edit of what is kept, cut at the cap.
TEST_F(TextBoxTest, EveryPasteFiltersEachCharacterAndEditsOnce) {
  text->SetFocus();
  text->SetMaxLength(4);
  text->events.KeyPress = [](int& charCode) {
    if (charCode >= 32 && (charCode < '0' || charCode > '9')) charCode = 0;
  };
  int changes = 0;
  text->events.Change = [&] { ++changes; };
  const std::vector<std::function<void()>> routes{
      [&] { driver.PressKey(*window, VK_INSERT, tk::shift::Shift); },
      [&] { driver.PressKey(*window, 'V', tk::shift::Ctrl); },
      [&] { SendMessageW(TextHwnd(), WM_PASTE, 0, 0); }};
  for (std::size_t route = 0; route < routes.size(); ++route) {
    text->SetText("34");
    text->SetSelStart(1);
    text->SetSelLength(1);
    changes = 0;
    driver.SetClipboardText("1a2b\n3");
    routes[route]();
    driver.Settle();
    EXPECT_EQ(text->Text(), "312") << "route " << route;
    EXPECT_EQ(changes, 1) << "route " << route;

    driver.SetClipboardText("98765");
    routes[route]();
    driver.Settle();
    EXPECT_EQ(text->Text(), "3129") << "cut at the cap, route " << route;

    text->SetSelStart(1);
    text->SetSelLength(2);
    changes = 0;
    driver.SetClipboardText("abc");
    routes[route]();
    driver.Settle();
    EXPECT_EQ(text->Text(), "3129") << "route " << route;
    EXPECT_EQ(changes, 0) << "route " << route;
    EXPECT_EQ(text->SelLength(), 2) << "the selection stays, route " << route;
  }
}

// Sets text as the window's input context's composition and completes it,
// as an input method does when the user confirms what they composed.
bool CommitThroughInputMethod(HWND hwnd, std::wstring text) {
  const HIMC context = ImmGetContext(hwnd);
  if (context == nullptr) return false;
  const auto bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  const bool done = ImmSetCompositionStringW(context, SCS_SETSTR, text.data(), bytes, nullptr, 0) &&
                    ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
  ImmReleaseContext(hwnd, context);
  return done;
}

// A commit, whole (WM_IME_COMPOSITION) or a character at a time
// (WM_IME_CHAR), is one insertion each: filtered, cut at the cap, one edit.
TEST_F(TextBoxTest, AnInputMethodsCommitIsOneFilteredInsertion) {
  text->SetFocus();
  text->SetMaxLength(4);
  text->events.KeyPress = [](int& charCode) {
    if (charCode >= 32 && (charCode < '0' || charCode > '9')) charCode = 0;
  };
  std::vector<std::string> changes;
  text->events.Change = [&] { changes.push_back(text->Text()); };
  text->SetText("34");
  text->SetSelStart(1);
  text->SetSelLength(1);
  changes.clear();

  ASSERT_TRUE(CommitThroughInputMethod(TextHwnd(), L"1a2b\u4e009"));
  driver.Settle();
  EXPECT_EQ(changes, std::vector<std::string>{"3129"}) << "one edit, cut at the cap";

  text->SetText("");
  changes.clear();
  for (const wchar_t c : std::wstring(L"5x6")) SendMessageW(TextHwnd(), WM_IME_CHAR, c, 1);
  EXPECT_EQ(changes, (std::vector<std::string>{"5", "56"}));
}

// Through OLE's drag loop: what is kept goes in as a copy, so a source
// offering a move keeps its text; a drop that keeps nothing, or one on a
// disabled box, is refused.
TEST_F(TextBoxTest, ADropIsTakenAsACopyOrRefused) {
  text->events.KeyPress = [](int& charCode) {
    if (charCode >= 32 && (charCode < '0' || charCode > '9')) charCode = 0;
  };
  text->SetText("34");
  RECT r{};
  ASSERT_TRUE(GetWindowRect(TextHwnd(), &r));
  const POINT end{r.right - 2, (r.top + r.bottom) / 2};

  EXPECT_EQ(DragTextTo(end, L"5x"), static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(text->Text(), "345");
  EXPECT_EQ(DragTextTo(end, L"xy"), static_cast<DWORD>(DROPEFFECT_NONE));
  text->SetEnabled(false);
  EXPECT_EQ(DragTextTo(end, L"6"), static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(text->Text(), "345");
}

// OLE calls the drop target from its own frames, which no C++ exception may
// cross: what a handler throws during a drop is kept, the drop takes
// nothing, and the exception comes out of the message loop.
TEST_F(TextBoxTest, WhatAHandlerThrowsDuringADropComesOutOfTheLoop) {
  struct HostFault : std::runtime_error {
    HostFault() : std::runtime_error("the host's handler failed") {}
  };
  bool thrown = false;
  text->events.KeyPress = [&](int& charCode) {
    if (!std::exchange(thrown, true)) throw HostFault();
    if (charCode < '0' || charCode > '9') charCode = 0;
  };
  text->SetText("34");
  RECT r{};
  ASSERT_TRUE(GetWindowRect(TextHwnd(), &r));
  const POINT end{r.right - 2, (r.top + r.bottom) / 2};

  DWORD effect = DROPEFFECT_COPY;
  EXPECT_NO_THROW(effect = DragTextTo(end, L"5"));
  EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
  EXPECT_EQ(text->Text(), "34");
  PostMessageW(TextHwnd(), WM_NULL, 0, 0);
  EXPECT_THROW(driver.Settle(), HostFault);

  EXPECT_EQ(DragTextTo(end, L"5"), static_cast<DWORD>(DROPEFFECT_COPY));
  EXPECT_EQ(text->Text(), "345");
}

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
// A drop target that takes nothing, only to ask OLE whether the window
// still has one registered.
struct ProbeTarget final : IDropTarget {
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return E_POINTER;
    *object = riid == __uuidof(IUnknown) || riid == __uuidof(IDropTarget) ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE DragEnter(IDataObject*, DWORD, POINTL, DWORD* e) override {
    *e = DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragOver(DWORD, POINTL, DWORD* e) override {
    *e = DROPEFFECT_NONE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DragLeave() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Drop(IDataObject*, DWORD, POINTL, DWORD* e) override {
    *e = DROPEFFECT_NONE;
    return S_OK;
  }
};
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// Once the box has handled WM_DESTROY, whether OLE still holds its target.
HRESULT registeredAfterDestroy = E_FAIL;

LRESULT CALLBACK ProbeAfterDestroy(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR) {
  const LRESULT result = DefSubclassProc(hwnd, id, wParam, lParam);
  if (id == WM_DESTROY) {
    static ProbeTarget probe;
    registeredAfterDestroy = RegisterDragDrop(hwnd, &probe);
    if (SUCCEEDED(registeredAfterDestroy)) RevokeDragDrop(hwnd);
  }
  return result;
}

// A window closed by the user (its controls silenced first, then destroyed
// by Windows) takes the box's OLE registration with it: OLE would otherwise
// keep the drop target, and its reference, for a window that is gone.
TEST_F(TextBoxTest, ClosingTheWindowRevokesTheDropTarget) {
  OleInitialize(nullptr);
  ASSERT_TRUE(SetWindowSubclass(TextHwnd(), &ProbeAfterDestroy, 1, 0));
  registeredAfterDestroy = E_FAIL;
  window->Unload();
  driver.Settle();
  EXPECT_EQ(registeredAfterDestroy, S_OK) << "the box's target was still registered";
  OleUninitialize();
}

TEST_F(TextBoxTest, KeyDownAndKeyPressComeFirstAndCanRewriteOrSwallow) {
  text->SetFocus();
  std::vector<std::string> order;
  text->events.KeyDown = [&](int& key, int shift) {
    order.push_back("down " + std::to_string(key) + "/" + std::to_string(shift));
    if (key == '5' || key == VK_HOME) key = 0;
  };
  text->events.KeyPress = [&](int& c) {
    order.push_back("press " + std::to_string(c));
    if (c == '1') c = '7';
    if (c == '2') c = 0;
  };
  text->events.Change = [&] { order.push_back("change " + text->Text()); };

  driver.TypeChar(*window, '1');  // rewritten to 7
  driver.TypeChar(*window, '2');  // dropped by KeyPress
  driver.TypeChar(*window, '5');  // swallowed by KeyDown: no KeyPress either
  driver.PressKey(*window, VK_HOME, tk::shift::Shift | tk::shift::Ctrl);

  EXPECT_EQ(text->Text(), "7");
  EXPECT_EQ(text->SelStart(), 1) << "a swallowed Home leaves the caret";
  const std::vector<std::string> expected{"down 49/0", "press 49",  "change 7",
                                          "down 50/0", "press 50",  "down 53/0",
                                          "down 16/1", "down 17/3", "down 36/3"};
  EXPECT_EQ(order, expected);
}

TEST_F(TextBoxTest, KeyDownRewritingToAnotherKeyLeavesTheOriginalToAct) {
  struct Row {
    int key, rewrittenTo, caretBefore, caretAfter;
  };
  const std::vector<Row> rows{
      {VK_HOME, VK_END, 2, 0}, {VK_END, VK_HOME, 1, 4}, {VK_LEFT, VK_RIGHT, 2, 1}};
  text->SetFocus();
  text->SetText("1234");
  for (const Row& row : rows) {
    text->events.KeyDown = [&](int& key, int) {
      if (key == row.key) key = row.rewrittenTo;
    };
    text->SetSelStart(row.caretBefore);
    driver.PressKey(*window, row.key);
    EXPECT_EQ(text->SelStart(), row.caretAfter) << "key " << row.key;
  }
}

int ErrorOf(const std::function<void()>& assign) {
  try {
    assign();
  } catch (const tk::Error& e) {
    return e.Number();
  }
  return 0;
}

TEST_F(TextBoxTest, NegativeMaxLengthAndNoFontAreInvalidAndChangeNothing) {
  text->SetMaxLength(3);
  const tk::FontRef font = text->Font();
  EXPECT_EQ(ErrorOf([&] { text->SetMaxLength(-1); }), tk::err::InvalidPropertyValue);
  EXPECT_EQ(text->MaxLength(), 3);
  EXPECT_EQ(ErrorOf([&] { text->SetFont(nullptr); }), tk::err::InvalidPropertyValue);
  EXPECT_EQ(text->Font(), font);
}

// Whether the font the control draws in is still a live GDI object when the
// control is destroyed.
LRESULT CALLBACK CheckFontOnDestroy(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                    DWORD_PTR fontAlive) {
  if (id == WM_DESTROY) {
    const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    LOGFONTW log{};
    *reinterpret_cast<bool*>(fontAlive) = GetObjectW(font, sizeof log, &log) != 0;
  }
  if (id == WM_NCDESTROY) RemoveWindowSubclass(hwnd, &CheckFontOnDestroy, 7);
  return DefSubclassProc(hwnd, id, wParam, lParam);
}

TEST_F(TextBoxTest, TheControlIsDestroyedBeforeItsFont) {
  bool fontAlive = false;
  SetWindowSubclass(TextHwnd(), &CheckFontOnDestroy, 7, reinterpret_cast<DWORD_PTR>(&fontAlive));
  window.reset();
  EXPECT_TRUE(fontAlive);
  window = driver.Toolkit().NewWindow({"Next", 1000, 1000, true});
}

TEST_F(TextBoxTest, ColoursReachTheControlThroughItsParent) {
  HDC dc = CreateCompatibleDC(nullptr);
  const auto paint = [&] {
    return SendMessageW(Native(host->Handle()), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                        reinterpret_cast<LPARAM>(TextHwnd()));
  };

  text->SetBackColor(0x00123456);
  text->SetForeColor(0x00654321);
  const auto brush = reinterpret_cast<HBRUSH>(paint());
  LOGBRUSH drawn{};
  GetObjectW(brush, sizeof drawn, &drawn);
  EXPECT_EQ(drawn.lbColor, 0x00123456u);
  EXPECT_EQ(GetBkColor(dc), 0x00123456u);
  EXPECT_EQ(GetTextColor(dc), 0x00654321u);

  text->SetBackColor(tk::kWindowBackground);
  text->SetForeColor(tk::kButtonText);
  EXPECT_EQ(reinterpret_cast<HBRUSH>(paint()), GetSysColorBrush(COLOR_WINDOW));
  EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_BTNTEXT));
  DeleteDC(dc);
}

TEST_F(TextBoxTest, FocusMovesAreDeliveredBeforeSetFocusReturns) {
  std::vector<std::string> seen;
  text->events.GotFocus = [&] { seen.push_back("text got"); };
  text->events.LostFocus = [&] { seen.push_back("text lost"); };
  bar->events.GotFocus = [&] { seen.push_back("bar got"); };
  host->events.ExitFocus = [&] { seen.push_back("exit"); };

  text->SetFocus();
  EXPECT_EQ(seen, std::vector<std::string>{"text got"});
  driver.PressKey(*window, VK_TAB);  // to the scroll bar: still inside
  driver.PressKey(*window, VK_TAB);  // to After: out of the container
  const std::vector<std::string> expected{"text got", "text lost", "bar got", "exit"};
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(after->HasFocus());
}

}  // namespace
}  // namespace tolvane::testing
