#include "toolkit/qt/window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

#include "toolkit/qt/button.h"
#include "toolkit/qt/container.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/label.h"
#include "toolkit/qt/retire.h"
#include "toolkit/qt/toolkit.h"
#include "toolkit/qt/units.h"

namespace tk::qt {

namespace {

bool CanTakeFocus(const QWidget& widget, const QWidget& window) {
  return widget.isEnabled() && (widget.focusPolicy() & Qt::TabFocus) && widget.isVisibleTo(&window);
}

// The widgets of one control that focus can land on, in tab order.
std::vector<QWidget*> FocusWidgetsOf(QWidget* control) {
  if (auto* container = dynamic_cast<QtContainer*>(control)) return container->Children();
  if (dynamic_cast<QtButton*>(control) != nullptr) return {control};
  return {};
}

}  // namespace

QtWindow::QtWindow(QtToolkit& toolkit, const WindowSettings& settings)
    : toolkit_(toolkit), caption_(settings.caption), font_(MakeFont()), focus_(*this) {
  setWindowTitle(QString::fromStdString(caption_));
  QWidget::setFont(ToQFont(*font_));
  resize(Pixels(settings.clientWidth / toolkit_.TwipsPerPixelX()),
         Pixels(settings.clientHeight / toolkit_.TwipsPerPixelY()));
  placed_ = !settings.centred;
  // A centred window is shown on the primary screen: saying so now spares
  // every measure of its hidden children a search for the screen it is on.
  if (!placed_) setScreen(QGuiApplication::primaryScreen());
  toolkit_.WindowLoaded();
}

QtWindow::~QtWindow() {
  // The children go with QWidget's destructor; none may notify by then.
  focus_.Stop();
  MarkUnloaded();
}

void QtWindow::Retire(QtWindow* window) {
  window->focus_.Stop();
  window->MarkUnloaded();
  tk::qt::Retire(window);
}

template <class Widget>
Widget& QtWindow::Add(Widget* widget, int tabIndex) {
  controls_.push_back({tabIndex, widget});
  if (isVisible()) {
    widget->show();
    ApplyTabOrder();
  }
  return *widget;
}

Label& QtWindow::AddLabel(const LabelSettings& settings) {
  return Add(new QtLabel(toolkit_, settings, *this), settings.tabIndex);
}

Button& QtWindow::AddButton(const ButtonSettings& settings) {
  QtButton& button = Add(new QtButton(toolkit_, settings, *this), settings.tabIndex);
  if (settings.isDefault) {
    if (defaultButton_ == nullptr) {
      AddShortcut(Qt::Key_Return, &QtWindow::PressDefault);
      AddShortcut(Qt::Key_Enter, &QtWindow::PressDefault);
    }
    defaultButton_ = &button;
  }
  if (settings.isCancel) {
    if (cancelButton_ == nullptr) AddShortcut(Qt::Key_Escape, &QtWindow::PressCancel);
    cancelButton_ = &button;
  }
  return button;
}

Container& QtWindow::AddContainer(const ContainerSettings& settings) {
  return Add(new QtContainer(toolkit_, settings, font_, *this), settings.tabIndex);
}

void QtWindow::AddShortcut(Qt::Key key, void (QtWindow::*press)()) {
  auto* shortcut = new QShortcut(QKeySequence(key), this);
  shortcut->setContext(Qt::WindowShortcut);
  connect(shortcut, &QShortcut::activated, this, press);
}

void QtWindow::PressDefault() {
  // A focused button is the one Enter presses, as in a dialog.
  for (const Control& control : controls_) {
    auto* button = dynamic_cast<QtButton*>(control.widget);
    if (button != nullptr && focus_.Holds(*button)) {
      button->click();
      return;
    }
  }
  if (defaultButton_ != nullptr) defaultButton_->click();
}

void QtWindow::PressCancel() {
  if (cancelButton_ != nullptr) cancelButton_->click();
}

std::vector<QWidget*> QtWindow::ControlsInTabOrder() const {
  std::vector<Control> sorted = controls_;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Control& a, const Control& b) { return a.tabIndex < b.tabIndex; });
  std::vector<QWidget*> order;
  for (const Control& control : sorted) order.push_back(control.widget);
  return order;
}

std::vector<QWidget*> QtWindow::FocusChain() const {
  std::vector<QWidget*> chain;
  for (QWidget* control : ControlsInTabOrder()) {
    for (QWidget* widget : FocusWidgetsOf(control)) chain.push_back(widget);
  }
  return chain;
}

void QtWindow::ApplyTabOrder() {
  const std::vector<QWidget*> chain = FocusChain();
  for (std::size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);

  // An access key goes to the next control in tab order that can take focus.
  const std::vector<QWidget*> order = ControlsInTabOrder();
  for (std::size_t i = 0; i < order.size(); ++i) {
    auto* label = dynamic_cast<QtLabel*>(order[i]);
    if (label == nullptr) continue;
    QWidget* target = nullptr;
    for (std::size_t step = 1; step < order.size() && target == nullptr; ++step) {
      for (QWidget* widget : FocusWidgetsOf(order[(i + step) % order.size()])) {
        if (CanTakeFocus(*widget, *this)) {
          target = widget;
          break;
        }
      }
    }
    label->SetTarget(target);
  }
}

void QtWindow::Show() {
  if (!loaded_) {
    loaded_ = true;
    toolkit_.WindowLoaded();
  }
  ApplyTabOrder();
  if (!placed_) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    move(screen.center() - QPoint(width() / 2, height() / 2));
    placed_ = true;
  }
  const bool wasVisible = isVisible();
  show();
  activateWindow();
  if (wasVisible) return;
  for (QWidget* widget : FocusChain()) {
    if (CanTakeFocus(*widget, *this)) {
      focus_.Give(*widget);
      break;
    }
  }
}

void QtWindow::Unload() {
  if (!loaded_) return;
  close();
  MarkUnloaded();
}

void QtWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  MarkUnloaded();
}

void QtWindow::MarkUnloaded() {
  if (!loaded_) return;
  loaded_ = false;
  toolkit_.WindowUnloaded();
}

float QtWindow::ClientWidth() const {
  return static_cast<float>(width()) * toolkit_.TwipsPerPixelX();
}

float QtWindow::ClientHeight() const {
  return static_cast<float>(height()) * toolkit_.TwipsPerPixelY();
}

}  // namespace tk::qt
