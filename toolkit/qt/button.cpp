#include "toolkit/qt/button.h"

#include "toolkit/qt/focus_tracker.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/qt/units.h"

namespace tk::qt {

QtButton::QtButton(QtToolkit& toolkit, const ButtonSpec& spec, QWidget& parent)
    : QPushButton(QString::fromStdString(spec.caption), &parent),
      toolkit_(toolkit),
      caption_(spec.caption) {
  setGeometry(PixelRect(spec.twips, toolkit_));
  setFocusPolicy(Qt::StrongFocus);
  // The window presses it on Enter; this only draws it as the default.
  setDefault(spec.isDefault);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, [this] {
    if (events.Click) events.Click();
  });
}

bool QtButton::HasFocus() const {
  const FocusTracker* tracker = FocusTracker::Of(*this);
  return tracker != nullptr && tracker->Holds(*this);
}

void QtButton::SetFocus() {
  if (FocusTracker* tracker = FocusTracker::Of(*this)) tracker->Give(*this);
}

Rect QtButton::Bounds() const { return TwipsRect(geometry(), toolkit_); }

}  // namespace tk::qt
