#include <QCoreApplication>
#include <cstdlib>

#include "demo/form1.h"
#include "demo/qt/display.h"
#include "demo/qt/quit_after_first_paint.h"
#include "toolkit/qt/toolkit.h"

int main(int argc, char** argv) {
  using tolvane::demo::Unset;
  if (tolvane::demo::ReportNoDisplay(
          "tolvane-demo", "run `make screenshot` to render Form1 to build/form1.png instead.")) {
    return EXIT_FAILURE;
  }
  tk::qt::QtToolkit toolkit(argc, argv);
  tolvane::demo::QuitAfterFirstPaint quitAfterFirstPaint;
  if (!Unset("TOLVANE_DEMO_QUIT_AFTER_FIRST_PAINT")) qApp->installEventFilter(&quitAfterFirstPaint);
  return tolvane::demo::RunDemo(toolkit);
}
