#include "tests/spinner_window/spinner_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "tolvane/spinner_window.h"

namespace tolvane::testing {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kInputDeadline = std::chrono::seconds(10);

bool IsExtendedKey(WORD vk) {
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_DELETE:
      return true;
    default:
      return false;
  }
}

INPUT Key(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (IsExtendedKey(vk) ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

void SendInputs(std::vector<INPUT> inputs) {
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  ASSERT_EQ(sent, inputs.size()) << "SendInput refused the input";
}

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

void SpinnerDialog::Settle() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (IsWindow(dialog_) && IsDialogMessageW(dialog_, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void SpinnerDialog::DeliverUntil(const std::function<bool(const MSG&)>& last) {
  const auto deadline = Clock::now() + kInputDeadline;
  // A key that closes the dialog leaves the rest of the input nowhere to go.
  for (bool seen = false; !seen && IsWindow(dialog_);) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      seen = last(msg);
      if (IsWindow(dialog_) && IsDialogMessageW(dialog_, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
      continue;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    ASSERT_GT(left.count(), 0) << "the input never arrived";
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
  Settle();
}

void SpinnerDialog::PressKey(WORD vk, bool shift, bool alt) {
  std::vector<INPUT> inputs;
  if (shift) inputs.push_back(Key(VK_SHIFT, false));
  if (alt) inputs.push_back(Key(VK_MENU, false));
  inputs.push_back(Key(vk, false));
  inputs.push_back(Key(vk, true));
  if (alt) inputs.push_back(Key(VK_MENU, true));
  if (shift) inputs.push_back(Key(VK_SHIFT, true));
  SendInputs(inputs);
  const WPARAM lastKey = shift ? VK_SHIFT : alt ? VK_MENU : vk;
  // Alt changes which of the two a release is; either ends the key.
  DeliverUntil([lastKey](const MSG& m) {
    return (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) && m.wParam == lastKey;
  });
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

void SpinnerDialog::ClickAt(POINT screen) {
  ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
  INPUT down{};
  down.type = INPUT_MOUSE;
  down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  INPUT up = down;
  up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInputs({down, up});
}

void SpinnerDialog::ClickArrow(bool top) {
  RECT r{};
  ASSERT_TRUE(GetWindowRect(Bar(), &r));
  const int arrow = std::min<int>(GetSystemMetrics(SM_CYVSCROLL), (r.bottom - r.top) / 2);
  ClickAt({(r.left + r.right) / 2, top ? r.top + arrow / 2 : r.bottom - 1 - arrow / 2});
  // The scroll bar's tracking loop takes the release itself.
  // A quick second click arrives as a double click, a press too.
  DeliverUntil(
      [](const MSG& m) { return m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK; });
}

void SpinnerDialog::Click(HWND control) {
  RECT r{};
  ASSERT_TRUE(GetWindowRect(control, &r));
  ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  DeliverUntil([](const MSG& m) { return m.message == WM_LBUTTONUP; });
}

}  // namespace tolvane::testing
