#include "tests/qt/qt_input_driver.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include "tests/qt/drop_text.h"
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

void QtInputDriver::ClickArrow(tk::ScrollBar& bar, bool topArrow) { HoldArrow(bar, topArrow, 0); }

namespace {

// Whether the bar is still there to take the rest of a gesture.
bool StillShown(const tk::Watch& alive, QWidget& widget) {
  return alive && widget.isVisible() && widget.isEnabled();
}

void PressAndHold(tk::ScrollBar& bar, QPoint at, int repeats, tk::Toolkit& toolkit) {
  QScrollBar& native = tk::qt::NativeWidget(bar);
  const tk::Watch alive(bar.Life());
  Mouse(native, at, true);
  if (repeats > 0 && StillShown(alive, native)) {
    // The repeat runs on QScrollBar's own timer; count its steps until the
    // press ends (a handler may end it) or enough came.
    int seen = 0;
    tk::Int16 last = bar.Value();
    QElapsedTimer waited;
    waited.start();
    while (seen < repeats && waited.elapsed() < 3000 && toolkit.GetCapture() == bar.Handle()) {
      QTest::qWait(10);
      if (!StillShown(alive, native)) break;
      if (bar.Value() != last) {
        last = bar.Value();
        ++seen;
      }
    }
  }
  if (StillShown(alive, native)) Mouse(native, at, false);
}

}  // namespace

void QtInputDriver::HoldArrow(tk::ScrollBar& bar, bool topArrow, int repeats) {
  PressAndHold(bar, ArrowCentre(tk::qt::NativeWidget(bar), topArrow), repeats, toolkit_);
}

void QtInputDriver::ClickTrough(tk::ScrollBar& bar, bool aboveThumb) {
  PressAndHold(bar, tk::qt::PageCentre(tk::qt::NativeWidget(bar), aboveThumb), 0, toolkit_);
}

void QtInputDriver::ShowMessageBox(std::string_view text) {
  QTimer::singleShot(0, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      box->button(QMessageBox::Ok)->click();
    }
  });
  toolkit_.MsgBoxExclamation(text);
}

void QtInputDriver::ClickButton(tk::Button& button) {
  QWidget& native = tk::qt::NativeWidget(button);
  const QPoint centre = native.rect().center();
  // The press may end the button's window (a focus handler).
  const tk::Watch alive(button.Life());
  Mouse(native, centre, true);
  if (alive && native.isVisible()) Mouse(native, centre, false);
}

void QtInputDriver::Settle() {
  // A repaint may resize the spinner, which posts the next repaint.
  for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
  // Windows a handler destroyed wait for the event loop to free them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtInputDriver::SetClipboardText(std::string_view text) {
  QGuiApplication::clipboard()->setText(
      QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtInputDriver::DropText(tk::TextBox& box, std::string_view text) {
  QLineEdit& native = tk::qt::NativeWidget(box);
  WindowOf(native);
  DropTextOn(native, {native.width() - 2, native.height() / 2},
             QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtInputDriver::TurnWheel(tk::TextBox& box, int delta) {
  QLineEdit& native = tk::qt::NativeWidget(box);
  WindowOf(native);
  const QPointF at = native.rect().center();
  QWheelEvent wheel(at, native.mapToGlobal(at), {}, {0, delta}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  // As the platform delivers it: to the widget under the pointer, and on to
  // its parents while ignored (Qt passes on only spontaneous turns).
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::sendEvent(&native, &wheel);
}

}  // namespace tolvane::testing
