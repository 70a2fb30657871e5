#pragma once

#include <QLabel>

#include "toolkit/window.h"

namespace tk::qt {

class QtToolkit;

// tk::Label as a QLabel; its access key focuses the buddy the window picks.
class QtLabel final : public QLabel, public tk::Label {
 public:
  QtLabel(QtToolkit& toolkit, const LabelSettings& settings, QWidget& parent);

  std::string Caption() const override { return caption_; }
  Rect Bounds() const override;

  // Backend side: the control its access key moves focus to, or none.
  void SetTarget(QWidget* target);

 private:
  void FitCaption();

  QtToolkit& toolkit_;
  std::string caption_;
  bool autoSize_;
};

}  // namespace tk::qt
