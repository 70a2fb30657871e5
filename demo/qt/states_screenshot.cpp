#include <QCoreApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <vector>

#include "demo/qt/picture.h"
#include "spinner/tolvane.h"
#include "toolkit/property_bag.h"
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
  auto window = toolkit.NewWindow({"Spinner states", 6300, 900, true});
  const char* captions[] = {"Normal", "Pressed", "At Min", "At Max", "Disabled"};
  std::vector<std::unique_ptr<tolvane::Tolvane>> spinners;
  for (int i = 0; i < 5; ++i) {
    const float left = 120.0f + 1230.0f * static_cast<float>(i);
    window->AddLabel({captions[i], {left, 60, 1100, 255}, 2 * i});
    auto& host = window->AddContainer({{left, 360, 1100, 315}, 2 * i + 1});
    auto spinner = std::make_unique<tolvane::Tolvane>(host);
    tk::MemoryPropertyBag empty;
    host.LoadProperties(empty);
    spinner->Max(10);
    spinner->Value(i == 2 ? 0 : i == 3 ? 10 : 5);
    if (i == 4) spinner->Enabled(false);
    spinners.push_back(std::move(spinner));
  }
  window->Show();
  QWidget& native = tk::qt::NativeWidget(*window);
  tolvane::demo::LetFirstPaintsRun();
  QScrollBar& held = tk::qt::NativeWidget(spinners[1]->ScrollBarChild());
  Mouse(held, true, true);
  const bool saved =
      tolvane::demo::SavePicture(native, argv[1], "tolvane-states-screenshot", "spinner states");
  Mouse(held, true, false);
  return saved ? EXIT_SUCCESS : EXIT_FAILURE;
}
