#include "toolkit/qt/toolkit.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "toolkit/qt/fonts.h"
#include "toolkit/qt/window.h"

namespace tk::qt {

QtToolkit::QtToolkit() {
  if (QApplication::instance() == nullptr)
    app_ = std::make_unique<QApplication>(ownArgc_, ownArgv_.data());
  Configure();
}

QtToolkit::QtToolkit(int& argc, char** argv) {
  if (QApplication::instance() == nullptr) app_ = std::make_unique<QApplication>(argc, argv);
  Configure();
}

QtToolkit::QtToolkit(Guest) {}

QtToolkit::~QtToolkit() {
  // Windows destroyed from a handler wait for the event loop; free them.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QtToolkit::Configure() {
  // The program ends when its last window unloads, not when Qt thinks so.
  QApplication::setQuitOnLastWindowClosed(false);
  // Stored sets name the classic face; draw it with a metric look-alike.
  SubstituteClassicFace();
  // A program of our own draws in the classic face throughout, its message
  // boxes and menus too, as the platform it imitates does; Qt then loads
  // one face where it would load its default and the classic one.
  if (app_) QApplication::setFont(ToQFont(Font{}));
}

float QtToolkit::TwipsPerPixelX() const {
  return 1440.0f / static_cast<float>(QGuiApplication::primaryScreen()->logicalDotsPerInchX());
}

float QtToolkit::TwipsPerPixelY() const {
  return 1440.0f / static_cast<float>(QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

WindowHandle QtToolkit::GetCapture() const {
  // With every button up the press is over, whoever missed its release.
  if (capture_ != 0 && QGuiApplication::mouseButtons() != Qt::NoButton) return capture_;
  return reinterpret_cast<WindowHandle>(QWidget::mouseGrabber());
}

int QtToolkit::GetSystemMetrics(SystemMetric metric) const {
  switch (metric) {
    case SystemMetric::CxVScroll:
      return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  }
  return 0;
}

void QtToolkit::MsgBoxExclamation(std::string_view text) {
  QMessageBox box(QMessageBox::Warning, QGuiApplication::applicationDisplayName(),
                  QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

std::unique_ptr<tk::Window> QtToolkit::NewWindow(const WindowSettings& settings) {
  return std::make_unique<OwnedWindow>(new QtWindow(*this, settings));
}

int QtToolkit::Run() {
  if (loadedWindows_ == 0) return 0;
  running_ = true;
  const int code = QApplication::exec();
  running_ = false;
  return code;
}

void QtToolkit::HoldCapture(WindowHandle widget) { capture_ = widget; }

void QtToolkit::ReleaseCapture(WindowHandle widget) {
  if (capture_ == widget) capture_ = 0;
}

void QtToolkit::WindowLoaded() { ++loadedWindows_; }

void QtToolkit::WindowUnloaded() {
  if (--loadedWindows_ == 0 && running_) QCoreApplication::exit(0);
}

}  // namespace tk::qt
