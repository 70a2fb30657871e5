#include <unistd.h>

#include <QApplication>
#include <QFormLayout>
#include <QSocketNotifier>
#include <QSpinBox>
#include <QTimer>
#include <cstdio>
#include <string>

#include "spinner/tolvane.h"
#include "toolkit/property_bag.h"
#include "toolkit/qt/toolkit.h"

// A spinner beside a QSpinBox, both at 40 in 10..100 by 5, for a screen
// reader's view over AT-SPI. Prints "ready" once shown; each line
// "value N" on standard input sets both to N and is answered "ok".
int main(int argc, char** argv) {
  QApplication::setApplicationName(QStringLiteral("tolvane-atspi-window"));
  tk::qt::QtToolkit toolkit(argc, argv);

  auto window = toolkit.NewWindow({"Spinner", 3000, 1000, true});
  tk::Container& host = window->AddContainer({{120, 120, 1305, 315}, 0});
  tolvane::Tolvane spinner(host);
  tk::MemoryPropertyBag stored;
  host.LoadProperties(stored);
  spinner.Max(100);
  spinner.Min(10);
  spinner.Increment(5);
  spinner.Value(40);

  QWidget peer;
  peer.setWindowTitle(QStringLiteral("Peer"));
  auto* form = new QFormLayout(&peer);
  auto* spinBox = new QSpinBox;
  spinBox->setRange(10, 100);
  spinBox->setSingleStep(5);
  spinBox->setValue(40);
  form->addRow(QStringLiteral("Qt spin box:"), spinBox);

  window->Show();
  peer.show();

  QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&] {
    char line[64] = {};
    if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0) {
      QCoreApplication::quit();
      return;
    }
    int value = 0;
    if (std::sscanf(line, "value %d", &value) == 1) {
      spinner.Value(static_cast<tk::Int16>(value));
      spinBox->setValue(value);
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
