#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "demo/form1.h"
#include "toolkit/qt/qt_toolkit.h"

namespace {

bool Unset(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr || std::string_view(value).empty();
}

// For start-up timing only: ends the program once the first frame has painted.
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

}  // namespace

int main(int argc, char** argv) {
  // Without a display Qt would abort with a page about platform plugins.
  if (Unset("DISPLAY") && Unset("WAYLAND_DISPLAY") && std::getenv("QT_QPA_PLATFORM") == nullptr) {
    std::cerr << "tolvane-demo: no display (DISPLAY and WAYLAND_DISPLAY are empty); "
                 "run `make screenshot` to render Form1 to build/form1.png instead.\n";
    return EXIT_FAILURE;
  }
  tk::qt::QtToolkit toolkit(argc, argv);
  QuitAfterFirstPaint quitAfterFirstPaint;
  if (!Unset("TOLVANE_DEMO_QUIT_AFTER_FIRST_PAINT")) qApp->installEventFilter(&quitAfterFirstPaint);
  return tolvane::demo::RunDemo(toolkit);
}
