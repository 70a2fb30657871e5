#pragma once

#include <string>

#include "toolkit/win32/dpi.h"
#include "toolkit/win32/handles.h"
#include "toolkit/window.h"

namespace tk::win32 {

// A STATIC label. Its caption's "&" marks the access key dialog navigation
// looks for.
class Label final : public tk::Label {
 public:
  // A child of `parent` in the window's font, placed in twips at the
  // window's scale.
  Label(const DpiScale& scale, HWND parent, const LabelSettings& settings, HFONT font);
  // The contract of toolkit/window.h.
  std::string Caption() const override { return caption_; }
  Rect Bounds() const override;
  // The STATIC control.
  HWND Native() const { return hwnd_.get(); }
  // Its window has destroyed it.
  void WindowDestroyed() { hwnd_.release(); }
  // Placed again at the window's scale, in the window's new font.
  void Rescale(HFONT font);

 private:
  const DpiScale& scale_;
  LabelSettings settings_;
  std::string caption_;
  UniqueWindow hwnd_;
};

// A push button; the window routes its clicks (mouse, Enter, Escape) here.
class Button final : public tk::Button {
 public:
  // A child of `parent` in the window's font, placed in twips at the
  // window's scale.
  Button(const DpiScale& scale, HWND parent, const ButtonSettings& settings, int controlId,
         HFONT font);
  // The contract of toolkit/window.h.
  std::string Caption() const override { return caption_; }
  bool HasFocus() const override;
  void SetFocus() override;
  Rect Bounds() const override;
  // The BUTTON control.
  HWND Native() const { return hwnd_.get(); }
  // The id its WM_COMMAND carries.
  int ControlId() const { return controlId_; }
  // Pressed by Enter.
  bool IsDefault() const { return isDefault_; }
  // Pressed by Escape.
  bool IsCancel() const { return isCancel_; }
  // Raises Click.
  void Clicked();
  // Its window has destroyed it.
  void WindowDestroyed() { hwnd_.release(); }
  // Placed again at the window's scale, in the window's new font.
  void Rescale(HFONT font);

 private:
  const DpiScale& scale_;
  Rect twips_;
  std::string caption_;
  int controlId_;
  bool isDefault_;
  bool isCancel_;
  UniqueWindow hwnd_;
};

}  // namespace tk::win32
