#pragma once

#include <string>

#include "toolkit/headless/focus.h"
#include "toolkit/window.h"

namespace tk::headless {

class HeadlessWindow;

// A command button. It takes focus by Tab and by the mouse; Space, Enter
// while focused, its access key, and Enter or Escape when it is the
// default or cancel button press it.
class HeadlessButton final : public Button, public FocusTarget {
 public:
  // Made by HeadlessWindow::AddButton.
  HeadlessButton(HeadlessWindow& window, const ButtonSettings& settings);

  std::string Caption() const override { return settings_.caption; }
  bool HasFocus() const override;
  // Does nothing while the window is not loaded.
  void SetFocus() override;
  Rect Bounds() const override { return settings_.twips; }

  // Pressed by Enter anywhere in the window.
  bool IsDefault() const { return settings_.isDefault; }
  // Pressed by Escape anywhere in the window.
  bool IsCancel() const { return settings_.isCancel; }
  // Key code of the caption's access key, or 0.
  int AccessKey() const { return accessKey_; }

  // The user clicks it: focus moves here, then Click.
  void ClickWithMouse();
  // Delivers Click without moving focus, as a key does.
  void Press();

  bool CanTakeFocus() const override;
  HeadlessContainer* Scope() const override { return nullptr; }

 private:
  void DeliverGotFocus() override {}
  void OnKey(int keyCode, int shift, char32_t ch) override;

  HeadlessWindow& window_;
  ButtonSettings settings_;
  int accessKey_;
};

}  // namespace tk::headless
