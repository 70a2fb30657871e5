#include "tests/qt_widget/dialog_stage.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include "tests/qt/drop_text.h"
#include "toolkit/qt/arrow_geometry.h"
#include "toolkit/qt/key_codes.h"
#include "toolkit/qt/native.h"

namespace tolvane::testing {

DialogStage::DialogStage()
    : dialog(std::make_unique<QDialog>()),
      before(new QLineEdit(dialog.get())),
      widget(new qt::SpinnerWidget(dialog.get())),
      buttons(new QDialogButtonBox(
          QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, dialog.get())),
      apply(buttons->button(QDialogButtonBox::Apply)) {
  dialog->setWindowTitle(QStringLiteral("Scenario"));
  auto* form = new QFormLayout(dialog.get());
  form->addRow(QStringLiteral("Name:"), before);
  form->addRow(QStringLiteral("&Value:"), widget);
  form->addRow(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
}

DialogStage::~DialogStage() = default;

void DialogStage::Settle() {
  // A repaint may resize the spinner, which posts the next repaint.
  for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
}

void DialogStage::Start() {
  dialog->show();
  dialog->activateWindow();
  (void)QTest::qWaitForWindowActive(dialog.get());
  Settle();
  before->setFocus(Qt::OtherFocusReason);
  Settle();
}

void DialogStage::CountChanges(std::function<void()> counter) {
  QObject::disconnect(counting_);
  if (counter) counting_ = QObject::connect(widget, &qt::SpinnerWidget::changed, counter);
}

void DialogStage::TypeText(const char* text) {
  const QPointer<QWindow> window = dialog->windowHandle();
  for (const char* c = text; *c != '\0' && window; ++c) QTest::keyClick(window, *c);
  Settle();
}

void DialogStage::PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(dialog->windowHandle(), key, modifiers);
  Settle();
}

void DialogStage::ClickAt(QPoint at) {
  // A slot may end the dialog between the press and the release.
  const QPointer<QWindow> window = dialog->windowHandle();
  QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, at);
  if (window) QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, at);
  Settle();
}

void DialogStage::Click(QWidget& target) {
  ClickAt(target.mapTo(dialog.get(), target.rect().center()));
}

void DialogStage::ClickArrow(bool topArrow) {
  QScrollBar& bar = tk::qt::NativeWidget(widget->spinner().ScrollBarChild());
  ClickAt(bar.mapTo(dialog.get(), tk::qt::ArrowCentre(bar, topArrow)));
}

void DialogStage::Perform(const Action& action) {
  switch (action.kind) {
    case Action::Kind::Type:
      TypeText(action.text.c_str());
      break;
    case Action::Kind::Key: {
      Qt::KeyboardModifiers modifiers;
      if (action.shift & tk::shift::Shift) modifiers |= Qt::ShiftModifier;
      if (action.shift & tk::shift::Ctrl) modifiers |= Qt::ControlModifier;
      if (action.shift & tk::shift::Alt) modifiers |= Qt::AltModifier;
      PressKey(tk::qt::QtKeyFromVirtualKey(action.keyCode), modifiers);
      break;
    }
    case Action::Kind::TopArrow:
    case Action::Kind::BottomArrow:
      ClickArrow(action.kind == Action::Kind::TopArrow);
      break;
    case Action::Kind::Tab:
      PressKey(Qt::Key_Tab);
      break;
    case Action::Kind::ShiftTab:
      PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
      break;
    case Action::Kind::ClickElsewhere:
      Click(*apply);
      break;
    case Action::Kind::Paste:
      QGuiApplication::clipboard()->setText(QString::fromStdString(action.text));
      PressKey(Qt::Key_Insert, Qt::ShiftModifier);
      break;
    case Action::Kind::Drop: {
      QLineEdit& box = tk::qt::NativeWidget(widget->spinner().TextBoxChild());
      DropTextOn(box, {box.width() - 2, box.height() / 2}, QString::fromStdString(action.text));
      Settle();
      break;
    }
    case Action::Kind::Wheel: {
      QLineEdit& box = tk::qt::NativeWidget(widget->spinner().TextBoxChild());
      const QPointF at = box.rect().center();
      QWheelEvent wheel(at, box.mapToGlobal(at), {}, {0, action.delta}, Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QSpontaneKeyEvent::setSpontaneous(&wheel);
      QApplication::sendEvent(&box, &wheel);
      Settle();
      break;
    }
  }
}

Focus DialogStage::Focused() {
  const Tolvane& spinner = widget->spinner();
  if (spinner.TextBoxChild().HasFocus()) return Focus::Text;
  if (spinner.ScrollBarChild().HasFocus()) return Focus::ScrollBar;
  QWidget* focused = QApplication::focusWidget();
  if (focused == before) return Focus::Before;
  if (focused != nullptr && buttons->isAncestorOf(focused)) return Focus::After;
  return Focus::Other;
}

void DialogStage::Finish() {
  dialog->close();
  dialog.reset();
  Settle();
}

}  // namespace tolvane::testing
