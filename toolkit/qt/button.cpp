#include "toolkit/qt/button.h"

#include "toolkit/qt/focus_tracker.h"
#include "toolkit/qt/toolkit.h"
#include "toolkit/qt/units.h"

namespace tk::qt {

QtButton::QtButton(QtToolkit& toolkit, const ButtonSettings& settings, QWidget& parent)
    : QPushButton(QString::fromStdString(settings.caption), &parent),
      toolkit_(toolkit),
      caption_(settings.caption) {
  setGeometry(PixelRect(settings.twips, toolkit_));
  setFocusPolicy(Qt::StrongFocus);
  // The window presses it on Enter; this only draws it as the default.
  setDefault(settings.isDefault);
  setAutoDefault(false);
  connect(this, &QPushButton::clicked, [this] { Notify(events.Click); });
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
