#pragma once

#include <string>

#include "toolkit/win32/handles.h"
#include "toolkit/window.h"

namespace tk::win32 {

class Toolkit;

// A STATIC label. Its caption's "&" marks the access key dialog navigation
// looks for.
class Label final : public tk::Label {
 public:
  Label(const Toolkit& services, HWND parent, const LabelSpec& spec, HFONT font);
  std::string Caption() const override { return caption_; }
  Rect Bounds() const override;
  HWND Native() const { return hwnd_.get(); }
  void WindowDestroyed() { hwnd_.release(); }

 private:
  const Toolkit& services_;
  std::string caption_;
  UniqueWindow hwnd_;
};

// A push button; the window routes its clicks (mouse, Enter, Escape) here.
class Button final : public tk::Button {
 public:
  Button(const Toolkit& services, HWND parent, const ButtonSpec& spec, int controlId, HFONT font);
  std::string Caption() const override { return caption_; }
  bool HasFocus() const override;
  void SetFocus() override;
  Rect Bounds() const override;
  HWND Native() const { return hwnd_.get(); }
  int ControlId() const { return controlId_; }
  bool IsDefault() const { return isDefault_; }
  bool IsCancel() const { return isCancel_; }
  // Raises Click.
  void Clicked();
  void WindowDestroyed() { hwnd_.release(); }

 private:
  const Toolkit& services_;
  std::string caption_;
  int controlId_;
  bool isDefault_;
  bool isCancel_;
  UniqueWindow hwnd_;
};

}  // namespace tk::win32
