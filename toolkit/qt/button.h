#pragma once

#include <QPushButton>

#include "toolkit/window.h"

namespace tk::qt {

class QtToolkit;

// tk::Button as a QPushButton; clicked delivers Click.
class QtButton final : public QPushButton, public tk::Button {
 public:
  QtButton(QtToolkit& toolkit, const ButtonSettings& settings, QWidget& parent);

  std::string Caption() const override { return caption_; }
  bool HasFocus() const override;
  void SetFocus() override;
  Rect Bounds() const override;

 private:
  QtToolkit& toolkit_;
  std::string caption_;
};

}  // namespace tk::qt
