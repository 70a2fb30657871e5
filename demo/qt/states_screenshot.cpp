#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <iostream>

#include "demo/qt/picture.h"
#include "demo/spinner_states.h"
#include "toolkit/qt/arrow_geometry.h"
#include "toolkit/qt/native.h"
#include "toolkit/qt/toolkit.h"

namespace {

// Presses or releases the left button on one arrow through the window, as
// a person holds it.
void Mouse(QScrollBar& bar, bool topArrow, bool press) {
  const QPoint at = bar.mapTo(bar.window(), tk::qt::ArrowCentre(bar, topArrow));
  QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, QPointF(at),
                    QPointF(bar.window()->mapToGlobal(at)), Qt::LeftButton,
                    press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(bar.window()->windowHandle(), &event);
}

}  // namespace

// Renders one spinner in each arrow state beside a normal one: normal,
// top arrow held, at Min, at Max, disabled; to the PNG named by the argument.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: tolvane-states-screenshot OUTPUT.png\n";
    return EXIT_FAILURE;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  tk::qt::QtToolkit toolkit(argc, argv);
  auto states = tolvane::demo::MakeSpinnerStates(toolkit, 10);
  auto& window = states.window;
  window->Show();
  QWidget& native = tk::qt::NativeWidget(*window);
  tolvane::demo::LetFirstPaintsRun();
  QScrollBar& held = tk::qt::NativeWidget(states.Held().ScrollBarChild());
  Mouse(held, true, true);
  const bool saved =
      tolvane::demo::SavePicture(native, argv[1], "tolvane-states-screenshot", "spinner states");
  Mouse(held, true, false);
  return saved ? EXIT_SUCCESS : EXIT_FAILURE;
}
