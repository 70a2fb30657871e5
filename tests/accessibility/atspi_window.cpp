#include <unistd.h>

#include <QApplication>
#include <QFormLayout>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTimer>
#include <cstdio>
#include <cstring>

#include "adapters/qt/spinner_widget.h"

// A spinner beside a QSpinBox in one form, both at 40 in 10..100 by 5, for
// a screen reader's view over AT-SPI. Prints "ready" once shown; each line
// "value N" on standard input sets both to N, "focus spinner" and "focus
// spin box" move the keyboard focus; each is answered "ok".
int main(int argc, char** argv) {
  QApplication::setApplicationName(QStringLiteral("tolvane-atspi-window"));
  QApplication app(argc, argv);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Spinners"));
  auto* form = new QFormLayout(&window);
  auto* spinner = new tolvane::qt::SpinnerWidget;
  auto* spinBox = new QSpinBox;
  for (auto* control : {static_cast<QWidget*>(spinner), static_cast<QWidget*>(spinBox)}) {
    control->setProperty("minimum", 10);
    control->setProperty("maximum", 100);
    control->setProperty("singleStep", 5);
    control->setProperty("value", 40);
  }
  form->addRow(QStringLiteral("&Tolvane:"), spinner);
  form->addRow(QStringLiteral("&Qt spin box:"), spinBox);
  window.show();
  window.activateWindow();

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char line[64] = {};
    if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0) {
      QCoreApplication::quit();
      return;
    }
    int value = 0;
    if (std::sscanf(line, "value %d", &value) == 1) {
      spinner->setValue(value);
      spinBox->setValue(value);
    } else if (std::strncmp(line, "focus spinner", 13) == 0) {
      spinner->setFocus();
    } else if (std::strncmp(line, "focus spin box", 14) == 0) {
      spinBox->setFocus();
    }
    std::puts("ok");
    std::fflush(stdout);
  });
  QTimer::singleShot(0, [] {
    std::puts("ready");
    std::fflush(stdout);
  });
  return QApplication::exec();
}
