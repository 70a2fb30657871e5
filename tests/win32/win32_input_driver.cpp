#include "tests/win32/win32_input_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "tests/win32/message_box_watcher.h"
#include "toolkit/win32/controls.h"
#include "toolkit/win32/windows_api.h"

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

std::vector<WORD> ModifierKeys(int shift) {
  std::vector<WORD> keys;
  if (shift & tk::shift::Shift) keys.push_back(VK_SHIFT);
  if (shift & tk::shift::Ctrl) keys.push_back(VK_CONTROL);
  if (shift & tk::shift::Alt) keys.push_back(VK_MENU);
  return keys;
}

void Send(std::vector<INPUT> inputs) {
  const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  ASSERT_EQ(sent, inputs.size()) << "SendInput refused the input";
}

HWND NativeOf(tk::WindowHandle handle) { return reinterpret_cast<HWND>(handle); }

}  // namespace

void Win32InputDriver::DeliverUntil(const std::function<bool(const MSG&)>& last,
                                    const tk::Window* window) {
  const auto deadline = Clock::now() + kInputDeadline;
  bool seen = false;
  // A key that closes its window leaves the rest of the input nowhere to go.
  while (!seen && (!window || window->IsLoaded())) {
    MSG msg;
    if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      seen = last(msg);
      toolkit_.Deliver(msg);
      continue;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    ASSERT_GT(left.count(), 0) << "the input never arrived";
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(left.count()), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
  toolkit_.PumpMessages();
}

void Win32InputDriver::DeliverUntilKeyUp(WORD vk, const tk::Window& window) {
  // Alt changes which of the two a release is; either ends the key.
  DeliverUntil(
      [vk](const MSG& m) {
        return (m.message == WM_KEYUP || m.message == WM_SYSKEYUP) && m.wParam == vk;
      },
      &window);
}

void Win32InputDriver::PressKey(tk::Window& window, int keyCode, int shift) {
  const auto vk = static_cast<WORD>(keyCode);
  const std::vector<WORD> modifiers = ModifierKeys(shift);
  std::vector<INPUT> inputs;
  for (WORD m : modifiers) inputs.push_back(Key(m, false));
  inputs.push_back(Key(vk, false));
  inputs.push_back(Key(vk, true));
  for (auto m = modifiers.rbegin(); m != modifiers.rend(); ++m) inputs.push_back(Key(*m, true));
  Send(inputs);
  DeliverUntilKeyUp(modifiers.empty() ? vk : modifiers.front(), window);
}

void Win32InputDriver::TypeChar(tk::Window& window, char c) {
  if (c == '\b') {
    PressKey(window, VK_BACK);
    return;
  }
  const SHORT scan = VkKeyScanW(static_cast<WCHAR>(static_cast<unsigned char>(c)));
  ASSERT_NE(scan, -1) << "no key types '" << c << "'";
  // VkKeyScan's shift byte uses the same bits as tk::shift.
  PressKey(window, LOBYTE(scan),
           HIBYTE(scan) & (tk::shift::Shift | tk::shift::Ctrl | tk::shift::Alt));
}

void Win32InputDriver::ClickAt(POINT screen, const std::function<bool(const MSG&)>& last,
                               bool release) {
  ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
  INPUT down{};
  down.type = INPUT_MOUSE;
  down.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  INPUT up = down;
  up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  if (release) {
    Send({down, up});
  } else {
    Send({down});
  }
  DeliverUntil(last);
}

POINT Win32InputDriver::ArrowPoint(const tk::ScrollBar& bar, bool topArrow) {
  RECT r{};
  EXPECT_TRUE(GetWindowRect(NativeOf(bar.Handle()), &r));
  // Arrows are square, shrinking to half the bar each when it is short.
  const int arrow = std::min<int>(GetSystemMetrics(SM_CYVSCROLL), (r.bottom - r.top) / 2);
  const int y = topArrow ? r.top + arrow / 2 : r.bottom - 1 - arrow / 2;
  return {(r.left + r.right) / 2, y};
}

bool Win32InputDriver::IsPress(const MSG& m) {
  // A quick second click on the same spot arrives as a double click, which
  // the scroll bar takes as a press too.
  return m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONDBLCLK;
}

void Win32InputDriver::ClickArrow(tk::ScrollBar& bar, bool topArrow) {
  // The scroll bar's tracking loop takes the button's release itself; the
  // press returns once tracking is over.
  ClickAt(ArrowPoint(bar, topArrow), &IsPress);
}

void Win32InputDriver::HoldArrow(tk::ScrollBar& bar, bool topArrow, int repeats) {
  std::jthread release([repeats] {
    std::this_thread::sleep_for(std::chrono::milliseconds(450 + 60 * repeats));
    INPUT up{};
    up.type = INPUT_MOUSE;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &up, sizeof up);
  });
  ClickAt(ArrowPoint(bar, topArrow), &IsPress, false);
}

void Win32InputDriver::ClickTrough(tk::ScrollBar& bar, bool aboveThumb) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetScrollBarInfo(NativeOf(bar.Handle()), OBJID_CLIENT, &info));
  RECT r{};
  ASSERT_TRUE(GetWindowRect(NativeOf(bar.Handle()), &r));
  // The thumb's top and bottom are from the bar's top; the track lies
  // between the arrows (dxyLineButton high each).
  const int arrow = info.dxyLineButton;
  const int y = aboveThumb ? r.top + (arrow + info.xyThumbTop) / 2
                           : r.top + (info.xyThumbBottom + (r.bottom - r.top) - arrow) / 2;
  ClickAt({(r.left + r.right) / 2, y}, &IsPress);
}

void Win32InputDriver::ShowMessageBox(std::string_view text) {
  MessageBoxWatcher watcher;
  toolkit_.MsgBoxExclamation(text);
  (void)watcher.Stop();
}

void Win32InputDriver::PressArrow(tk::ScrollBar& bar, bool topArrow) {
  ClickAt(ArrowPoint(bar, topArrow), &IsPress, false);
}

void Win32InputDriver::ClickButton(tk::Button& button) {
  HWND native = dynamic_cast<tk::win32::Button&>(button).Native();
  RECT r;
  ASSERT_TRUE(GetWindowRect(native, &r));
  ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2},
          [](const MSG& m) { return m.message == WM_LBUTTONUP; });
}

void Win32InputDriver::Settle() { toolkit_.PumpMessages(); }

}  // namespace tolvane::testing
