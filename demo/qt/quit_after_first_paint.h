#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

namespace tolvane::demo {

// For start-up timing only: installed on the application, it ends the
// program once the first frame has painted.
class QuitAfterFirstPaint final : public QObject {
 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !quitting_) {
      quitting_ = true;
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }

 private:
  bool quitting_ = false;
};

}  // namespace tolvane::demo
