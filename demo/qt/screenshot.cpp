#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "demo/form1.h"
#include "demo/qt/picture.h"
#include "toolkit/qt/native.h"
#include "toolkit/qt/toolkit.h"

// Renders Form1, as the demo opens it, to the PNG file named by the argument.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tolvane-screenshot OUTPUT.png\n";
    return EXIT_FAILURE;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  tk::qt::QtToolkit toolkit(argc, argv);
  const tolvane::demo::LoadedForm form = tolvane::demo::LoadForm1(toolkit);
  form.Window().Show();
  QWidget& window = tk::qt::NativeWidget(form.Window());
  tolvane::demo::LetFirstPaintsRun();
  return tolvane::demo::SavePicture(window, argv[1], "tolvane-screenshot", "Form1") ? EXIT_SUCCESS
                                                                                    : EXIT_FAILURE;
}
