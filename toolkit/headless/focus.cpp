#include "toolkit/headless/focus.h"

#include "toolkit/headless/container.h"

namespace tk::headless {

void FocusTracker::MoveTo(FocusTarget* next) {
  if (next == target_) return;
  target_ = next;
  Deliver();
}

void FocusTracker::Reset() {
  target_ = nullptr;
  holder_ = nullptr;
  inside_ = nullptr;
}

void FocusTracker::Deliver() {
  // Each step records its effect before notifying, so a nested move sees
  // the state as it is and nothing is told twice.
  // A handler may destroy the window, and this tracker with it.
  const Watch alive(life_);
  while (alive) {
    if (holder_ != nullptr && holder_ != target_) {
      FocusTarget* old = holder_;
      holder_ = nullptr;
      old->DeliverLostFocus();
      continue;
    }
    HeadlessContainer* wanted = target_ != nullptr ? target_->Scope() : nullptr;
    if (inside_ != nullptr && inside_ != wanted) {
      HeadlessContainer* left = inside_;
      inside_ = nullptr;
      left->DeliverExitFocus();
      continue;
    }
    if (target_ != nullptr && holder_ != target_) {
      holder_ = target_;
      inside_ = wanted;
      holder_->DeliverGotFocus();
      continue;
    }
    return;
  }
}

}  // namespace tk::headless
