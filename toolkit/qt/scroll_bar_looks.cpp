#include "toolkit/qt/scroll_bar_looks.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

namespace tk::qt {

ScrollBarLooks& ScrollBarLooks::Shared() {
  static ScrollBarLooks looks;
  return looks;
}

const QPixmap* ScrollBarLooks::Find(const ScrollBarLookKey& key) const {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  return found == entries_.end() ? nullptr : &found->look;
}

void ScrollBarLooks::Forget() {
  Shared().entries_.clear();
  Shared().forgetOnExit_ = false;
}

const QPixmap& ScrollBarLooks::Store(const ScrollBarLookKey& key, QPixmap look) {
  if (!forgetOnExit_) {
    qAddPostRoutine(&ScrollBarLooks::Forget);
    forgetOnExit_ = true;
  }
  if (entries_.size() >= kMostLooks) entries_.erase(entries_.begin());
  entries_.push_back({key, std::move(look)});
  return entries_.back().look;
}

}  // namespace tk::qt
