#include "tests/spinner_window/spinner_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/win32/drag_drop.h"
#include "tests/win32/send_input.h"
#include "tolvane/spinner_window.h"

namespace tolvane::testing {

namespace {

HWND ChildOfClass(HWND parent, const wchar_t* name) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t found[32] = {};
    GetClassNameW(child, found, 32);
    if (lstrcmpiW(found, name) == 0) return child;
  }
  return nullptr;
}

}  // namespace

void PrintTo(const Notice& notice, std::ostream* os) {
  if (notice.message == WM_NOTIFY) {
    *os << "WM_NOTIFY " << notice.code << " " << notice.oldValue << "->" << notice.newValue;
  } else {
    *os << "WM_COMMAND " << std::hex << notice.code << std::dec;
  }
}

SpinnerDialog::SpinnerDialog() {
  EXPECT_TRUE(TolvaneRegisterSpinnerClass(GetModuleHandleW(nullptr)));
  dialog_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_SPINNER_DIALOG),
                               nullptr, &SpinnerDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  EXPECT_NE(dialog_, nullptr) << "the dialog template did not make a dialog";
}

SpinnerDialog::~SpinnerDialog() {
  onNotice = nullptr;
  if (IsWindow(dialog_)) DestroyWindow(dialog_);
  Settle();
}

INT_PTR CALLBACK SpinnerDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    return TRUE;
  }
  auto* self = reinterpret_cast<SpinnerDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  if (!self) return FALSE;
  Notice notice{message, 0};
  if (message == WM_COMMAND && LOWORD(wParam) == IDC_SPINNER) {
    EXPECT_EQ(reinterpret_cast<HWND>(lParam), GetDlgItem(hwnd, IDC_SPINNER));
    notice.code = HIWORD(wParam);
  } else if (message == WM_NOTIFY && wParam == IDC_SPINNER) {
    const auto* value = reinterpret_cast<const NMTOLVANEVALUE*>(lParam);
    EXPECT_EQ(value->hdr.hwndFrom, GetDlgItem(hwnd, IDC_SPINNER));
    EXPECT_EQ(value->hdr.idFrom, UINT_PTR{IDC_SPINNER});
    notice = {message, value->hdr.code, value->oldValue, value->newValue};
  } else {
    if (message == WM_COMMAND) self->commands.push_back(LOWORD(wParam));
    return FALSE;
  }
  self->notices.push_back(notice);
  if (self->onNotice) self->onNotice(notice);
  return TRUE;
}

void SpinnerDialog::Show() {
  ShowWindow(dialog_, SW_SHOW);
  SetForegroundWindow(dialog_);
  Settle();
}

HWND SpinnerDialog::Text() const { return ChildOfClass(Spinner(), L"Edit"); }
HWND SpinnerDialog::Bar() const { return ChildOfClass(Spinner(), L"ScrollBar"); }

std::wstring SpinnerDialog::SpinnerText() const {
  wchar_t text[64] = {};
  const auto length = Send(WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text));
  return std::wstring(text, static_cast<std::size_t>(std::max<LRESULT>(length, 0)));
}

int SpinnerDialog::Value() const { return static_cast<int>(Send(TSM_GETPOS32)); }

void SpinnerDialog::Deliver(MSG& msg) {
  if (IsWindow(dialog_) && IsDialogMessageW(dialog_, &msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void SpinnerDialog::Settle() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) Deliver(msg);
}

void SpinnerDialog::DeliverUntil(const std::function<bool(const MSG&)>& last) {
  // A key that closes the dialog leaves the rest of the input nowhere to go.
  tolvane::testing::DeliverUntil(
      last, [this](MSG& msg) { Deliver(msg); }, [this] { return IsWindow(dialog_) != FALSE; });
  Settle();
}

void SpinnerDialog::PressKey(WORD vk, bool shift, bool alt, bool ctrl) {
  std::vector<WORD> modifiers;
  if (shift) modifiers.push_back(VK_SHIFT);
  if (alt) modifiers.push_back(VK_MENU);
  if (ctrl) modifiers.push_back(VK_CONTROL);
  SendInputs(KeyPress(vk, modifiers));
  const WPARAM lastKey = modifiers.empty() ? vk : modifiers.front();
  DeliverUntil([lastKey](const MSG& m) { return IsKeyUp(m, lastKey); });
}

void SpinnerDialog::Type(const std::string& chars) {
  for (char c : chars) {
    if (c == '\b') {
      PressKey(VK_BACK);
      continue;
    }
    const SHORT scan = VkKeyScanW(static_cast<WCHAR>(static_cast<unsigned char>(c)));
    ASSERT_NE(scan, -1) << "no key types '" << c << "'";
    PressKey(LOBYTE(scan), (HIBYTE(scan) & 1) != 0);
  }
}

void SpinnerDialog::TurnWheel(int delta) {
  RECT r{};
  ASSERT_TRUE(GetWindowRect(Text(), &r));
  ASSERT_TRUE(SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  INPUT wheel{};
  wheel.type = INPUT_MOUSE;
  wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
  wheel.mi.mouseData = static_cast<DWORD>(delta);
  SendInputs({wheel});
  DeliverUntil([](const MSG& m) { return m.message == WM_MOUSEWHEEL; });
}

void SpinnerDialog::DropText(const std::wstring& text) {
  RECT r{};
  ASSERT_TRUE(GetWindowRect(Text(), &r));
  DragTextTo({r.right - 2, (r.top + r.bottom) / 2}, text);
  Settle();
}

void SpinnerDialog::ClickAt(POINT screen) {
  ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
  SendInputs(LeftClick());
}

void SpinnerDialog::ClickArrow(bool top) {
  ClickAt(ArrowPoint(Bar(), top));
  // The scroll bar's tracking loop takes the release itself.
  DeliverUntil(&IsPress);
}

void SpinnerDialog::Click(HWND control) {
  ClickAt(CentreOf(control));
  DeliverUntil([](const MSG& m) { return m.message == WM_LBUTTONUP; });
}

}  // namespace tolvane::testing
