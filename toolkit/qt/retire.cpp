#include "toolkit/qt/retire.h"

#include <QWidget>

#include "toolkit/lifeline.h"

namespace tk::qt {

void Retire(QWidget* widget) {
  if (!InsideNotification()) {
    delete widget;
    return;
  }
  // Hiding ends a press on its scroll bars (capture, auto-repeat).
  widget->hide();
  widget->setParent(nullptr);
  widget->deleteLater();
}

}  // namespace tk::qt
