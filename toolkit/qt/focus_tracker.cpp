#include "toolkit/qt/focus_tracker.h"

#include <QApplication>
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "toolkit/qt/container.h"

namespace tk::qt {

namespace {

// The container a control sits in, or nullptr for a control of the window.
QtContainer* ScopeOf(QWidget* widget) {
  for (QWidget* outer = widget != nullptr ? widget->parentWidget() : nullptr; outer != nullptr;
       outer = outer->parentWidget()) {
    if (auto* container = dynamic_cast<QtContainer*>(outer)) return container;
  }
  return nullptr;
}

// Every running tracker, told of each move of Qt's focus from one
// connection: those that follow the widget focus left first, so that a
// scope is left before the next one is entered.
std::vector<FocusTracker*>& Running() {
  static std::vector<FocusTracker*> trackers;
  return trackers;
}

// Each tracker by its scope, so that finding a control's tracker costs a
// lookup per ancestor, not a dynamic_cast: a wheel turn over a focused text
// box asks on every notch, and every move of Qt's focus asks per tracker.
std::unordered_map<const QWidget*, FocusTracker*>& ByScope() {
  static std::unordered_map<const QWidget*, FocusTracker*> trackers;
  return trackers;
}

bool IsRunning(const FocusTracker* tracker) {
  const std::vector<FocusTracker*>& running = Running();
  return std::find(running.begin(), running.end(), tracker) != running.end();
}

// Made with the first tracker and ended with the last, so that it follows
// whichever QApplication is running.
QMetaObject::Connection& RelayConnection() {
  static QMetaObject::Connection relay;
  return relay;
}

}  // namespace

void FocusTracker::Relay(QWidget* old, QWidget* now) {
  // A handler may end trackers or start new ones: each is looked up again.
  const std::vector<FocusTracker*> told = Running();
  for (const bool leaving : {true, false}) {
    for (FocusTracker* tracker : told) {
      const bool left = old != nullptr && tracker->Follows(*old);
      if (left == leaving && IsRunning(tracker)) tracker->QtMoved(old, now);
    }
  }
}

FocusTracker::FocusTracker(QWidget& scope) : scope_(scope) {
  if (Running().empty()) {
    RelayConnection() = QObject::connect(qApp, &QApplication::focusChanged, &FocusTracker::Relay);
  }
  Running().push_back(this);
  ByScope().insert_or_assign(&scope, this);
}

FocusTracker::~FocusTracker() {
  Stop();
  if (const auto mine = ByScope().find(&scope_); mine != ByScope().end() && mine->second == this)
    ByScope().erase(mine);
}

void FocusTracker::Stop() {
  std::vector<FocusTracker*>& running = Running();
  const auto gone = std::remove(running.begin(), running.end(), this);
  if (gone == running.end()) return;
  running.erase(gone, running.end());
  if (running.empty()) QObject::disconnect(RelayConnection());
}

FocusTracker* FocusTracker::Of(const QWidget& widget) {
  const auto& byScope = ByScope();
  for (QWidget* outer = widget.parentWidget(); outer != nullptr; outer = outer->parentWidget()) {
    if (const auto found = byScope.find(outer); found != byScope.end()) return found->second;
  }
  return nullptr;
}

bool FocusTracker::Follows(const QWidget& widget) const {
  return &widget == &scope_ || Of(widget) == this;
}

void FocusTracker::QtMoved(QWidget* old, QWidget* now) {
  if (now != nullptr) {
    // The scope itself holding Qt's focus, or another widget of its
    // window, is focus on no control.
    if (Follows(*now)) {
      MoveTo(now == &scope_ ? nullptr : now);
    } else if (now->window() == scope_.window()) {
      MoveTo(nullptr);
    }
    return;
  }
  // Focus leaving for no widget is deactivation, unless the window stays
  // active or the old widget can no longer hold it.
  if (old == nullptr || !Follows(*old)) return;
  if (scope_.isActiveWindow() || !old->isEnabled() || !old->isVisible()) MoveTo(nullptr);
}

void FocusTracker::Give(QWidget& widget) {
  if (!widget.isEnabled()) return;
  const unsigned moves = moves_;
  // In an active window Qt moves focus at once and reports it, maybe with a
  // handler's further move; otherwise Qt only remembers it for activation.
  widget.setFocus(Qt::OtherFocusReason);
  if (moves_ == moves) MoveTo(&widget);
}

void FocusTracker::SetEnabled(QWidget& part, bool enabled) {
  if (FocusTracker* tracker = enabled ? nullptr : Of(part)) tracker->Withdraw(part);
  part.setEnabled(enabled);
}

void FocusTracker::Withdraw(const QWidget& part) {
  if (!target_ || !(target_ == &part || part.isAncestorOf(target_))) return;
  // Held by the window itself, Qt's focus is on no control, and stays there
  // when the window is reactivated.
  if (scope_.isWindow()) scope_.setFocus(Qt::OtherFocusReason);
  if (target_ && (target_ == &part || part.isAncestorOf(target_))) MoveTo(nullptr);
}

void FocusTracker::MoveTo(QWidget* widget) {
  ++moves_;
  if (widget == target_) return;
  target_ = widget;
  Deliver();
}

void FocusTracker::Deliver() {
  // Each step records its effect before notifying, so a nested move sees
  // the state as it is and nothing is told twice.
  while (true) {
    if (holder_ && holder_ != target_) {
      QWidget* old = holder_;
      holder_ = nullptr;
      if (auto* client = dynamic_cast<FocusClient*>(old)) client->FocusLost();
      continue;
    }
    QtContainer* wanted = ScopeOf(target_);
    if (inside_ && inside_ != wanted) {
      QtContainer* left = inside_;
      inside_ = nullptr;
      left->DeliverExitFocus();
      continue;
    }
    if (target_ && holder_ != target_) {
      holder_ = target_;
      inside_ = wanted;
      if (auto* client = dynamic_cast<FocusClient*>(holder_.data())) client->FocusGained();
      continue;
    }
    return;
  }
}

}  // namespace tk::qt
