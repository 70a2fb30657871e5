#include "adapters/qt/spinner_parts.h"

#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <utility>

#include "toolkit/lifeline.h"
#include "toolkit/property_bag.h"
#include "toolkit/qt/container.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/native.h"
#include "toolkit/qt/toolkit.h"

namespace tolvane::qt {

namespace {

// The contract's services for spinners in the program's own windows: one
// per process, joining the program's QApplication without changing it.
tk::qt::QtToolkit& GuestToolkit() {
  static tk::qt::QtToolkit toolkit{tk::qt::QtToolkit::Guest{}};
  return toolkit;
}

// Calls a notice through a copy, so a notice that ends its owner does not
// end the function running it.
template <class... Args>
void Tell(const std::function<void(Args...)>& notice, Args... args) {
  if (!notice) return;
  const auto running = notice;
  running(args...);
}

}  // namespace

SpinnerParts::SpinnerParts(QWidget& owner)
    : QWidget(&owner), focus_(std::make_unique<tk::qt::FocusTracker>(*this)) {
  const tk::FontRef ambient = tk::MakeFont(tk::qt::FromQFont(owner.font()));
  container_ = new tk::qt::QtContainer(GuestToolkit(), {}, ambient, *this);
  container_->installEventFilter(this);
  spinner_ = std::make_unique<Tolvane>(*container_);
  WrapNotifications();
  container_->changeWatcher = [this](std::string_view name) {
    const Depth depth(*this);
    Tell(notices.property, name);
  };
  // Loaded with the stored set's defaults, as a host with no stored set of
  // its own expects: the text shows the value and its length is capped.
  tk::MemoryPropertyBag defaults;
  Step([&] { container_->LoadProperties(defaults); });
}

SpinnerParts::~SpinnerParts() { Silence(); }

void SpinnerParts::Silence() {
  focus_->Stop();
  notices = {};
  container_->changeWatcher = nullptr;
}

QLineEdit& SpinnerParts::TextBox() const { return tk::qt::NativeWidget(spinner_->TextBoxChild()); }

QScrollBar& SpinnerParts::ScrollBar() const {
  return tk::qt::NativeWidget(spinner_->ScrollBarChild());
}

template <class Signature>
void SpinnerParts::Wrap(tk::Handler<Signature>& notification) {
  if (!notification) return;
  notification = [this, inner = std::move(notification)](auto&&... args) {
    const Depth depth(*this);
    inner(std::forward<decltype(args)>(args)...);
  };
}

void SpinnerParts::WrapNotifications() {
  auto& text = const_cast<tk::TextBox&>(spinner_->TextBoxChild());
  auto& bar = const_cast<tk::ScrollBar&>(spinner_->ScrollBarChild());
  Wrap(text.events.KeyPress);
  Wrap(text.events.KeyDown);
  Wrap(text.events.Change);
  Wrap(text.events.GotFocus);
  Wrap(text.events.LostFocus);
  Wrap(text.events.MouseWheel);
  Wrap(bar.events.Change);
  Wrap(bar.events.GotFocus);
  Wrap(container_->events.Paint);
  Wrap(container_->events.ReadProperties);
  Wrap(container_->events.WriteProperties);
  // Focus has left the spinner once its own handler has run.
  container_->events.ExitFocus = [this, inner = std::move(container_->events.ExitFocus)] {
    const Depth depth(*this);
    if (inner) inner();
    Tell(notices.exitFocus);
  };
  spinner_->OnChange([this] { Tell(notices.change); });
}

void SpinnerParts::Leave() {
  if (--depth_ > 0) return;
  const tk::NotificationScope announcing;
  Tell(notices.settled);
}

void SpinnerParts::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceContainer();
}

bool SpinnerParts::eventFilter(QObject* watched, QEvent* event) {
  // The spinner sets its own height on every repaint: keep it centred.
  if (watched == container_ && event->type() == QEvent::Resize) PlaceContainer();
  return QWidget::eventFilter(watched, event);
}

void SpinnerParts::PlaceContainer() {
  const int height = container_->height();
  const QRect wanted(0, (this->height() - height) / 2, width(), height);
  if (container_->geometry() != wanted) container_->setGeometry(wanted);
}

}  // namespace tolvane::qt
