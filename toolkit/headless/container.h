#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/container.h"
#include "toolkit/headless/focus.h"
#include "toolkit/headless/scroll_bar.h"
#include "toolkit/headless/text_box.h"
#include "toolkit/window.h"

namespace tk::headless {

class HeadlessToolkit;
class HeadlessWindow;

// The composite-control container. Its size is whole pixels, as on a
// screen: a size in twips is rounded to the nearest pixel. A change of size
// leaves a repaint pending, which the window's ProcessPendingPaints (or
// Show) delivers; Refresh paints at once.
class HeadlessContainer final : public Container {
 public:
  // Made by HeadlessWindow::AddContainer.
  HeadlessContainer(HeadlessWindow& window, const ContainerSettings& settings);
  ~HeadlessContainer() override;

  HeadlessTextBox& AddTextBox() override;
  HeadlessScrollBar& AddScrollBar() override;

  Colour BackColor() const override { return backColor_; }
  void SetBackColor(Colour colour) override { backColor_ = colour; }
  Colour ForeColor() const override { return foreColor_; }
  void SetForeColor(Colour colour) override { foreColor_ = colour; }
  bool Enabled() const override { return enabled_; }
  // Disabling takes focus away from a child that holds it.
  void SetEnabled(bool enabled) override;

  FontRef Font() const override { return font_; }

  float Width() const override;
  // Throws tk::Error 380 for a negative size.
  void SetWidth(float twips) override;
  float Height() const override;
  // Throws tk::Error 380 for a negative size.
  void SetHeight(float twips) override;
  float ScaleWidth() const override { return widthPixels_; }
  float ScaleHeight() const override { return heightPixels_; }
  // One line per line break, each as high as the toolkit says for Font().
  float TextHeight(std::string_view text) const override;

  WindowHandle Handle() const override { return handle_; }
  // A Refresh from inside Paint is left pending rather than nested.
  void Refresh() override;
  void PropertyChanged(std::string_view name) override;

  bool AmbientUserMode() const override { return userMode_; }
  FontRef AmbientFont() const override { return ambientFont_; }
  Toolkit& Services() const override;

  // Every PropertyChanged name, oldest first.
  const std::vector<std::string>& ChangedNotices() const { return changedNotices_; }
  // Forgets the changed notices so far.
  void ClearChangedNotices() { changedNotices_.clear(); }
  // Paint notifications delivered so far.
  int PaintCount() const { return paintCount_; }
  // Whether a repaint waits for ProcessPendingPaints.
  bool PaintPending() const { return paintPending_; }
  // Marks the container for repainting, as when it is uncovered.
  void Invalidate() { paintPending_ = true; }
  // Changes the host's UserMode.
  void SetAmbientUserMode(bool userMode) { userMode_ = userMode; }
  // Changes the host's font (MS Sans Serif 8.25 pt by default).
  void SetAmbientFont(FontRef font) { ambientFont_ = std::move(font); }
  // Position in the window, in twips.
  Rect Placement() const { return {left_, top_, Width(), Height()}; }
  // Its place in the window's tab order.
  int TabIndex() const { return tabIndex_; }

  // The window it sits in.
  HeadlessWindow& Window() const { return window_; }
  // The toolkit, typed.
  HeadlessToolkit& Kit() const;
  // The children in creation order, which is their tab order.
  const std::vector<std::unique_ptr<FocusTarget>>& Children() const { return children_; }
  // Enabled and in a loaded window: children may take focus and input.
  bool TakesInput() const;
  // Tells the control that focus left it and its children.
  void DeliverExitFocus();

 private:
  float PixelsFromTwips(float twips, float twipsPerPixel) const;

  HeadlessWindow& window_;
  WindowHandle handle_;
  float left_;
  float top_;
  int tabIndex_;
  float widthPixels_ = 0;
  float heightPixels_ = 0;
  Colour backColor_ = SystemColour(15);
  Colour foreColor_ = kButtonText;
  bool enabled_ = true;
  bool userMode_;
  FontRef font_ = MakeFont();
  FontRef ambientFont_ = MakeFont();
  std::vector<std::unique_ptr<FocusTarget>> children_;
  std::vector<std::string> changedNotices_;
  int paintCount_ = 0;
  bool paintPending_ = true;
  bool painting_ = false;
};

}  // namespace tk::headless
