#pragma once

#include <string_view>

#include <functional>

#include "tests/scenario/input_driver.h"
#include "toolkit/win32/toolkit.h"

namespace tolvane::testing {

// Real input for the Win32 backend: SendInput puts keys and mouse buttons
// into the system's input queue, and the toolkit's own message loop code
// delivers them, so the dialog manager, the EDIT control and the native
// scroll bar (with its capture and its tracking loop) act as for a person.
class Win32InputDriver final : public InputDriver {
 public:
  tk::Toolkit& Toolkit() override { return toolkit_; }
  tk::win32::Toolkit& Native() { return toolkit_; }

  void TypeChar(tk::Window& window, char c) override;
  void PressKey(tk::Window& window, int keyCode, int shift = tk::shift::None) override;
  void ClickArrow(tk::ScrollBar& bar, bool topArrow) override;
  // The release comes from another thread once the native tracking loop
  // has had time for the repeats (its first repeat waits about 0.4 s).
  void HoldArrow(tk::ScrollBar& bar, bool topArrow, int repeats) override;
  void ClickTrough(tk::ScrollBar& bar, bool aboveThumb) override;
  void TurnWheel(tk::TextBox& box, int delta) override;
  void SetClipboardText(std::string_view text) override;
  // Through OLE's own drag loop (tests/win32/drag_drop.h).
  void DropText(tk::TextBox& box, std::string_view text) override;
  // A watcher on another thread presses its OK button.
  void ShowMessageBox(std::string_view text) override;
  void ClickButton(tk::Button& button) override;
  void Settle() override;

  // Presses the mouse on an arrow and holds it: returns when something else
  // (another thread's SendInput) has released it and the bar's tracking is
  // over.
  void PressArrow(tk::ScrollBar& bar, bool topArrow);
  // Presses (and releases) the left button at a point of the screen; `last`
  // recognises the last message of the click that reaches the message loop.
  // A handler may close the target's window on the way: nothing more is
  // awaited then.
  void ClickAt(POINT screen, const std::function<bool(const MSG&)>& last, bool release = true,
               HWND target = nullptr);

 private:
  // Delivers messages until `last` says one was the end of the input just
  // sent (or the window it went to has closed), then whatever else is
  // queued. Fails the test if it never comes.
  void DeliverUntil(const std::function<bool(const MSG&)>& last, const tk::Window* window = nullptr,
                    HWND target = nullptr);
  void DeliverUntilKeyUp(WORD vk, const tk::Window& window);

  tk::win32::Toolkit toolkit_;
  // A warning box ran its own loop, which took the rest of the input.
  bool modalTookInput_ = false;
};

}  // namespace tolvane::testing
