#include "tests/win32/send_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace tolvane::testing {

namespace {

using Clock = std::chrono::steady_clock;
// Long enough for a loaded machine; input normally arrives at once.
constexpr auto kInputDeadline = std::chrono::seconds(10);

bool IsExtendedKey(WORD vk) {
  switch (vk) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_INSERT:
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

}  // namespace

std::vector<INPUT> KeyPress(WORD vk, const std::vector<WORD>& modifiers) {
  std::vector<INPUT> inputs;
  for (WORD m : modifiers) inputs.push_back(Key(m, false));
  inputs.push_back(Key(vk, false));
  inputs.push_back(Key(vk, true));
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) inputs.push_back(Key(*m, true));
  return inputs;
}

std::vector<INPUT> LeftClick(bool release) {
  INPUT down{};
  down.type = INPUT_MOUSE;
  down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  if (!release) return {down};
  INPUT up = down;
  up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  return {down, up};
}

void SendInputs(const std::vector<INPUT>& inputs) {
  std::vector<INPUT> sent = inputs;
  const UINT taken = SendInput(static_cast<UINT>(sent.size()), sent.data(), sizeof(INPUT));
  ASSERT_EQ(taken, inputs.size()) << "SendInput refused the input";
}

bool IsKeyUp(const MSG& m, WPARAM vk) {
  return (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) && m.wParam == vk;
}

bool IsPress(const MSG& m) { return m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK; }

POINT ArrowPoint(HWND bar, bool topArrow) {
  RECT r{};
  EXPECT_TRUE(GetWindowRect(bar, &r));
  // Arrows are square, shrinking to half the bar each when it is short.
  const int arrow = std::min<int>(GetSystemMetrics(SM_CYVSCROLL), (r.bottom - r.top) / 2);
  const int y = topArrow ? r.top + arrow / 2 : r.bottom - 1 - arrow / 2;
  return {(r.left + r.right) / 2, y};
}

POINT CentreOf(HWND window) {
  RECT r{};
  EXPECT_TRUE(GetWindowRect(window, &r));
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void DeliverUntil(const std::function<bool(const MSG&)>& last,
                  const std::function<void(MSG&)>& deliver, const std::function<bool()>& open) {
  const auto deadline = Clock::now() + kInputDeadline;
  for (bool seen = false; !seen && open();) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      seen = last(msg);
      deliver(msg);
      continue;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    ASSERT_GT(left.count(), 0) << "the input never arrived";
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
}

}  // namespace tolvane::testing
