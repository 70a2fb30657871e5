#include "toolkit/qt/focus_tracker.h"

#include <QApplication>

#include "toolkit/qt/container.h"
#include "toolkit/qt/window.h"

namespace tk::qt {

FocusTracker::FocusTracker(QWidget& window) : window_(window) {
  connection_ =
      QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget* /*old*/, QWidget* now) {
        // Focus leaving for no widget is deactivation.
        if (now != nullptr && now->window() == &window_) MovedTo(now);
      });
}

FocusTracker::~FocusTracker() { Stop(); }

void FocusTracker::Stop() { QObject::disconnect(connection_); }

FocusTracker* FocusTracker::Of(const QWidget& widget) {
  auto* window = dynamic_cast<QtWindow*>(widget.window());
  return window != nullptr ? &window->Focus() : nullptr;
}

void FocusTracker::Give(QWidget& widget) {
  if (!widget.isEnabled()) return;
  // In an active window Qt moves focus at once and MovedTo runs from
  // focusChanged; otherwise Qt only remembers it for activation.
  widget.setFocus(Qt::OtherFocusReason);
  MovedTo(&widget);
}

void FocusTracker::MovedTo(QWidget* widget) {
  if (widget == current_) return;
  QPointer<QWidget> previous = current_;
  current_ = widget;
  if (previous) {
    if (auto* client = dynamic_cast<FocusClient*>(previous.data())) client->FocusLost();
  }
  // Every container that held the old focus and does not hold the new one.
  for (QWidget* outer = previous ? previous->parentWidget() : nullptr;
       outer != nullptr && outer != &window_; outer = outer->parentWidget()) {
    auto* container = dynamic_cast<QtContainer*>(outer);
    if (container != nullptr && !(widget != nullptr && container->isAncestorOf(widget))) {
      container->DeliverExitFocus();
    }
  }
  // A handler above may already have moved focus on.
  if (widget != nullptr && current_ == widget) {
    if (auto* client = dynamic_cast<FocusClient*>(widget)) client->FocusGained();
  }
}

}  // namespace tk::qt
