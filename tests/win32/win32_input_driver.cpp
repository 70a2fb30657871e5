#include "tests/win32/win32_input_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "tests/win32/drag_drop.h"
#include "tests/win32/message_box_watcher.h"
#include "tests/win32/send_input.h"
#include "toolkit/win32/clipboard.h"
#include "toolkit/win32/controls.h"
#include "toolkit/win32/text_box.h"
#include "toolkit/win32/wide_text.h"
#include "toolkit/win32/windows_api.h"

namespace tolvane::testing {

namespace {

std::vector<WORD> ModifierKeys(int shift) {
  std::vector<WORD> keys;
  if (shift & tk::shift::Shift) keys.push_back(VK_SHIFT);
  if (shift & tk::shift::Ctrl) keys.push_back(VK_CONTROL);
  if (shift & tk::shift::Alt) keys.push_back(VK_MENU);
  return keys;
}

HWND NativeOf(tk::WindowHandle handle) { return reinterpret_cast<HWND>(handle); }

}  // namespace

void Win32InputDriver::DeliverUntil(const std::function<bool(const MSG&)>& last,
                                    const tk::Window* window, HWND target) {
  // A handler may destroy the window, or close the one the input went to.
  std::optional<tk::Watch> windowAlive;
  if (window) windowAlive.emplace(window->Life());
  modalTookInput_ = false;
  // A key that closes its window leaves the rest of the input nowhere to go;
  // a modal box's own loop takes the rest of it.
  tolvane::testing::DeliverUntil(
      last, [this](MSG& msg) { toolkit_.Deliver(msg); },
      [&] {
        return !modalTookInput_ && (!window || (*windowAlive && window->IsLoaded())) &&
               (!target || IsWindow(target));
      });
  toolkit_.PumpMessages();
}

void Win32InputDriver::DeliverUntilKeyUp(WORD vk, const tk::Window& window) {
  DeliverUntil([vk](const MSG& m) { return IsKeyUp(m, vk); }, &window);
}

void Win32InputDriver::PressKey(tk::Window& window, int keyCode, int shift) {
  const auto vk = static_cast<WORD>(keyCode);
  const std::vector<WORD> modifiers = ModifierKeys(shift);
  SendInputs(KeyPress(vk, modifiers));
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
                               bool release, HWND target) {
  ASSERT_TRUE(SetCursorPos(screen.x, screen.y));
  SendInputs(LeftClick(release));
  DeliverUntil(last, nullptr, target);
}

void Win32InputDriver::ClickArrow(tk::ScrollBar& bar, bool topArrow) {
  // The scroll bar's tracking loop takes the button's release itself; the
  // press returns once tracking is over.
  ClickAt(ArrowPoint(NativeOf(bar.Handle()), topArrow), &IsPress);
}

void Win32InputDriver::HoldArrow(tk::ScrollBar& bar, bool topArrow, int repeats) {
  std::jthread release([repeats] {
    std::this_thread::sleep_for(std::chrono::milliseconds(450 + 60 * repeats));
    INPUT up{};
    up.type = INPUT_MOUSE;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(1, &up, sizeof up);
  });
  ClickAt(ArrowPoint(NativeOf(bar.Handle()), topArrow), &IsPress, false);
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
  modalTookInput_ = true;
}

void Win32InputDriver::PressArrow(tk::ScrollBar& bar, bool topArrow) {
  ClickAt(ArrowPoint(NativeOf(bar.Handle()), topArrow), &IsPress, false);
}

void Win32InputDriver::ClickButton(tk::Button& button) {
  HWND native = dynamic_cast<tk::win32::Button&>(button).Native();
  ClickAt(
      CentreOf(native), [](const MSG& m) { return m.message == WM_LBUTTONUP; }, true, native);
}

void Win32InputDriver::Settle() { toolkit_.PumpMessages(); }

void Win32InputDriver::SetClipboardText(std::string_view text) {
  tk::win32::SetClipboardText(tk::win32::Widen(text));
}

void Win32InputDriver::DropText(tk::TextBox& box, std::string_view text) {
  const HWND edit = dynamic_cast<tk::win32::TextBox&>(box).Native();
  RECT r{};
  ASSERT_TRUE(GetWindowRect(edit, &r));
  DragTextTo({r.right - 2, (r.top + r.bottom) / 2}, tk::win32::Widen(text));
  Settle();
}

void Win32InputDriver::TurnWheel(tk::TextBox& box, int delta) {
  const POINT centre = CentreOf(dynamic_cast<tk::win32::TextBox&>(box).Native());
  ASSERT_TRUE(SetCursorPos(centre.x, centre.y));
  INPUT wheel{};
  wheel.type = INPUT_MOUSE;
  wheel.mi.dwFlags = MOUSEEVENTF_WHEEL;
  wheel.mi.mouseData = static_cast<DWORD>(delta);
  SendInputs({wheel});
  DeliverUntil([](const MSG& m) { return m.message == WM_MOUSEWHEEL; });
}

}  // namespace tolvane::testing
