#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdlib>
#include <iostream>

#include "demo/form1.h"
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
  // The spinner lays itself out in its first paints.
  for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
  if (!window.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::cerr << "tolvane-screenshot: cannot write " << argv[1] << '\n';
    return EXIT_FAILURE;
  }
  std::cout << "Form1 rendered to " << argv[1] << '\n';
  return EXIT_SUCCESS;
}
