#include <QCoreApplication>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "demo/form1.h"
#include "demo/qt/quit_after_first_paint.h"
#include "toolkit/qt/toolkit.h"

namespace {

bool Unset(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr || std::string_view(value).empty();
}

}  // namespace

int main(int argc, char** argv) {
  // Without a display Qt would abort with a page about platform plugins.
  if (Unset("DISPLAY") && Unset("WAYLAND_DISPLAY") && std::getenv("QT_QPA_PLATFORM") == nullptr) {
    std::cerr << "tolvane-demo: no display (DISPLAY and WAYLAND_DISPLAY are empty); "
                 "run `make screenshot` to render Form1 to build/form1.png instead.\n";
    return EXIT_FAILURE;
  }
  tk::qt::QtToolkit toolkit(argc, argv);
  tolvane::demo::QuitAfterFirstPaint quitAfterFirstPaint;
  if (!Unset("TOLVANE_DEMO_QUIT_AFTER_FIRST_PAINT")) qApp->installEventFilter(&quitAfterFirstPaint);
  return tolvane::demo::RunDemo(toolkit);
}
