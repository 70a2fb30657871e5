#include "tests/qt/qt_input_driver.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "toolkit/qt/arrow_geometry.h"
#include "toolkit/qt/key_codes.h"
#include "toolkit/qt/native.h"

namespace tolvane::testing {

namespace {

Qt::KeyboardModifiers ModifiersOf(int shift) {
  Qt::KeyboardModifiers modifiers;
  if (shift & tk::shift::Shift) modifiers |= Qt::ShiftModifier;
  if (shift & tk::shift::Ctrl) modifiers |= Qt::ControlModifier;
  if (shift & tk::shift::Alt) modifiers |= Qt::AltModifier;
  return modifiers;
}

QWindow* WindowOf(QWidget& widget) {
  QWidget& top = *widget.window();
  QtInputDriver::Activate(top);
  return top.windowHandle();
}

// Presses or releases the left button at a point of a widget, through its window.
void Mouse(QWidget& widget, QPoint at, bool press) {
  QWindow* window = WindowOf(widget);
  const QPoint inWindow = widget.mapTo(widget.window(), at);
  if (press) {
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, inWindow);
  } else {
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, inWindow);
  }
}

}  // namespace

void QtInputDriver::Activate(QWidget& window) {
  if (window.isActiveWindow()) return;
  window.activateWindow();
  (void)QTest::qWaitForWindowActive(&window);
}

void QtInputDriver::TypeChar(tk::Window& window, char c) {
  QTest::keyClick(WindowOf(tk::qt::NativeWidget(window)), c);
}

void QtInputDriver::PressKey(tk::Window& window, int keyCode, int shift) {
  Qt::Key key = tk::qt::QtKeyFromVirtualKey(keyCode);
  // Shift+Tab arrives from the keyboard as Backtab.
  if (key == Qt::Key_Tab && (shift & tk::shift::Shift)) key = Qt::Key_Backtab;
  QTest::keyClick(WindowOf(tk::qt::NativeWidget(window)), key, ModifiersOf(shift));
}

QPoint QtInputDriver::ArrowCentre(const QScrollBar& bar, bool topArrow) {
  return tk::qt::ArrowCentre(bar, topArrow);
}

void QtInputDriver::PressArrow(tk::ScrollBar& bar, bool topArrow) {
  QScrollBar& native = tk::qt::NativeWidget(bar);
  Mouse(native, ArrowCentre(native, topArrow), true);
}

void QtInputDriver::ReleaseArrow(tk::ScrollBar& bar, bool topArrow) {
  QScrollBar& native = tk::qt::NativeWidget(bar);
  Mouse(native, ArrowCentre(native, topArrow), false);
}

void QtInputDriver::ClickArrow(tk::ScrollBar& bar, bool topArrow) {
  PressArrow(bar, topArrow);
  ReleaseArrow(bar, topArrow);
}

void QtInputDriver::ClickButton(tk::Button& button) {
  QWidget& native = tk::qt::NativeWidget(button);
  const QPoint centre = native.rect().center();
  Mouse(native, centre, true);
  Mouse(native, centre, false);
}

void QtInputDriver::Settle() {
  // A repaint may resize the spinner, which posts the next repaint.
  for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
}

}  // namespace tolvane::testing
