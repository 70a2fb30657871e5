#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/font.h"
#include "toolkit/toolkit.h"

namespace tk::headless {

class HeadlessWindow;

// The whole toolkit in process, with fixed metrics that tests may change.
// Nothing waits and nothing is random: every notification is delivered
// before the call that caused it returns. Windows must not outlive it.
//
// Metrics: 15 twips per pixel both ways; a standard vertical scroll bar is
// 16 pixels wide; a line of text is round(points * 1.6) pixels high (8.25
// point MS Sans Serif: 13 pixels) and a character round(points * 0.6)
// pixels wide, whatever the face, weight or style.
class HeadlessToolkit final : public Toolkit {
 public:
  HeadlessToolkit() = default;
  ~HeadlessToolkit() override;
  HeadlessToolkit(const HeadlessToolkit&) = delete;
  HeadlessToolkit& operator=(const HeadlessToolkit&) = delete;

  float TwipsPerPixelX() const override { return twipsPerPixelX_; }
  float TwipsPerPixelY() const override { return twipsPerPixelY_; }
  WindowHandle GetCapture() const override { return capture_; }
  int GetSystemMetrics(SystemMetric metric) const override;
  // Logs the text and returns at once, as if the user pressed OK.
  void MsgBoxExclamation(std::string_view text) override;
  std::unique_ptr<Window> NewWindow(const WindowSettings& settings) override;
  // Plays the queued user actions, repainting between them, until no window
  // is loaded. Throws std::logic_error when the actions run out first: a
  // real loop would wait for the user for ever.
  int Run() override;

  // The same as NewWindow, typed for tests.
  std::unique_ptr<HeadlessWindow> NewHeadlessWindow(const WindowSettings& settings);

  // Changes the screen; sizes already given in pixels stay as they are.
  void SetTwipsPerPixel(float x, float y);
  // Changes a system metric.
  void SetSystemMetric(SystemMetric metric, int value);
  // Changes the text height per point (1.6 by default).
  void SetLineHeightPerPoint(float pixels);
  // Height in pixels of this many lines of text in the font.
  float TextHeightPixels(const Font& font, int lines) const;
  // Width in pixels of a one-line text in the font.
  float TextWidthPixels(const Font& font, std::string_view text) const;

  // Every message box shown, oldest first.
  const std::vector<std::string>& MessageBoxes() const { return messageBoxes_; }
  // Forgets the message boxes shown so far.
  void ClearMessageBoxes() { messageBoxes_.clear(); }

  // The clipboard's text, shared by every text box of the toolkit.
  const std::string& ClipboardText() const { return clipboard_; }
  void SetClipboardText(std::string text) { clipboard_ = std::move(text); }

  // Something the user will do once Run() is going.
  void QueueUserAction(std::function<void()> action);

  // The simulated clock: it moves only when told, or while an arrow is held
  // (kFirstRepeatMs before the first repeat, kRepeatMs before each other).
  std::int64_t Milliseconds() const override { return clock_; }
  void AdvanceClock(std::int64_t milliseconds) { clock_ += milliseconds; }
  static constexpr int kFirstRepeatMs = 500;
  static constexpr int kRepeatMs = 50;

  // Gives the mouse capture to a window (0 releases it).
  void SetCapture(WindowHandle handle) { capture_ = handle; }
  // Releases the capture if this window holds it.
  void ReleaseCapture(WindowHandle handle);
  // A handle no other window or control of this toolkit has.
  WindowHandle NewHandle() { return ++lastHandle_; }

  // Delivers every window's pending repaints.
  void ProcessPendingPaints();

  // A window registers while it exists.
  void Register(HeadlessWindow& window);
  // A window leaves as it is destroyed.
  void Unregister(HeadlessWindow& window);

 private:
  bool AnyWindowLoaded() const;

  float twipsPerPixelX_ = 15;
  float twipsPerPixelY_ = 15;
  int cxVScroll_ = 16;
  float lineHeightPerPoint_ = 1.6f;
  WindowHandle capture_ = 0;
  WindowHandle lastHandle_ = 0;
  std::int64_t clock_ = 0;
  std::vector<std::string> messageBoxes_;
  std::string clipboard_;
  std::deque<std::function<void()>> userActions_;
  std::vector<HeadlessWindow*> windows_;
};

}  // namespace tk::headless
