#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "demo/qt/display.h"
#include "demo/qt/picture.h"
#include "demo/qt_dialog/comparison_dialog.h"

// An ordinary Qt program: its own QApplication, the spinner widget in a
// dialog beside a QSpinBox. With --screenshot FILE it renders the dialog off
// screen to FILE and ends.
int main(int argc, char** argv) {
  const bool screenshot = argc == 3 && std::string_view(argv[1]) == "--screenshot";
  if (!screenshot && argc != 1) {
    std::cerr << "usage: tolvane-dialog-demo [--screenshot OUTPUT.png]\n";
    return EXIT_FAILURE;
  }
  if (screenshot && tolvane::demo::Unset("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  if (!screenshot &&
      tolvane::demo::ReportNoDisplay(
          "tolvane-dialog-demo",
          "run `make screenshot` to render it to build/spinner-dialog.png instead.")) {
    return EXIT_FAILURE;
  }
  QApplication app(argc, argv);
  tolvane::demo::ComparisonDialog dialog;
  if (!screenshot) {
    dialog.exec();
    return EXIT_SUCCESS;
  }

  dialog.show();
  tolvane::demo::LetFirstPaintsRun();
  return tolvane::demo::SavePicture(dialog, argv[2], "tolvane-dialog-demo", "The dialog")
             ? EXIT_SUCCESS
             : EXIT_FAILURE;
}
