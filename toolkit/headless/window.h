#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "toolkit/headless/button.h"
#include "toolkit/headless/container.h"
#include "toolkit/headless/focus.h"
#include "toolkit/headless/label.h"
#include "toolkit/window.h"

namespace tk::headless {

class HeadlessToolkit;

// A top-level window and the keyboard of the person using it. Keys go
// first to the window (Tab and Shift+Tab move focus; Enter presses the
// focused or the default button, Escape the cancel button; Alt with an
// access key acts on its label or button), then to the focused control.
class HeadlessWindow final : public Window {
 public:
  // Made by HeadlessToolkit::NewWindow; loaded, not yet shown.
  HeadlessWindow(HeadlessToolkit& toolkit, const WindowSettings& settings);
  ~HeadlessWindow() override;
  HeadlessWindow(const HeadlessWindow&) = delete;
  HeadlessWindow& operator=(const HeadlessWindow&) = delete;

  HeadlessLabel& AddLabel(const LabelSettings& settings) override;
  HeadlessButton& AddButton(const ButtonSettings& settings) override;
  HeadlessContainer& AddContainer(const ContainerSettings& settings) override;

  // Focuses the first tab stop unless a control holds focus, then paints
  // every container until the sizes settle.
  void Show() override;
  // Forgets the focus without notifying: the controls are going away.
  void Unload() override;
  bool IsLoaded() const override { return loaded_; }

  std::string Caption() const override { return settings_.caption; }
  float ClientWidth() const override { return settings_.clientWidth; }
  float ClientHeight() const override { return settings_.clientHeight; }

  // The user types one character (Tab, Enter, Escape and backspace act as
  // their keys): KeyDown with its key, then KeyPress, then the edit.
  void TypeChar(char32_t c);
  // Types each character of a UTF-8 text.
  void TypeText(std::string_view text);
  // The user presses and releases one key (tk::key codes or a character
  // key's code) with a shift state.
  void PressKey(int keyCode, int shift = shift::None);

  // The control holding focus, or null.
  FocusTarget* Focused() const { return focus_.Focused(); }
  // Shown and not unloaded since.
  bool IsShown() const { return shown_; }

  // Repaints every container, as when the window is uncovered; returns the
  // number of Paint notifications delivered.
  int PaintWindow();
  // Delivers the pending repaints, again while a Paint handler leaves more
  // (a size change), at most a few rounds; returns the Paint count.
  int ProcessPendingPaints();
  // Whether a container still waits for a repaint.
  bool PaintPending() const;

  // The toolkit, typed.
  HeadlessToolkit& Kit() const { return toolkit_; }
  // The controls move focus through this.
  FocusTracker& Focus() { return focus_; }
  // A container tells it of a new child.
  void TabOrderChanged() { stopsStale_ = true; }

 private:
  using Control = std::variant<HeadlessLabel*, HeadlessButton*, HeadlessContainer*>;
  struct Slot {
    int tabIndex;
    Control control;
  };

  void Place(int tabIndex, Control control);
  const std::vector<FocusTarget*>& Stops();
  // The next tab stop after the focused control, wrapping; null if none.
  FocusTarget* NextStop(bool forward);
  // The first tab stop at or after slot index from, wrapping.
  FocusTarget* FirstStopFrom(std::size_t from);
  bool PressDefault();
  bool PressCancel();
  bool AccessKey(int keyCode);

  HeadlessToolkit& toolkit_;
  WindowSettings settings_;
  bool loaded_ = true;
  bool shown_ = false;
  FocusTracker focus_;
  std::vector<std::unique_ptr<HeadlessLabel>> labels_;
  std::vector<std::unique_ptr<HeadlessButton>> buttons_;
  std::vector<std::unique_ptr<HeadlessContainer>> containers_;
  // Every control by tab index; equal indices keep creation order.
  std::vector<Slot> tabOrder_;
  std::vector<FocusTarget*> stops_;
  bool stopsStale_ = true;
};

}  // namespace tk::headless
