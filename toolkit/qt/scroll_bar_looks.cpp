#include "toolkit/qt/scroll_bar_looks.h"

#include <QCoreApplication>
#include <QImage>
#include <algorithm>
#include <utility>

namespace tk::qt {

ScrollBarLooks& ScrollBarLooks::Shared() {
  static ScrollBarLooks looks;
  return looks;
}

namespace {

bool CoversEveryPixel(const QPixmap& look) {
  const QImage image = look.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    if (std::any_of(row, row + image.width(), [](QRgb p) { return qAlpha(p) != 255; })) {
      return false;
    }
  }
  return true;
}

}  // namespace

const ScrollBarLook* ScrollBarLooks::Find(const ScrollBarLookKey& key) const {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
  return found == entries_.end() ? nullptr : &found->look;
}

void ScrollBarLooks::Forget() {
  Shared().entries_.clear();
  Shared().forgetOnExit_ = false;
}

const ScrollBarLook& ScrollBarLooks::Store(const ScrollBarLookKey& key, QPixmap look) {
  if (!forgetOnExit_) {
    qAddPostRoutine(&ScrollBarLooks::Forget);
    forgetOnExit_ = true;
  }
  if (entries_.size() >= kMostLooks) entries_.erase(entries_.begin());
  const bool opaque = CoversEveryPixel(look);
  entries_.push_back({key, {std::move(look), opaque}});
  return entries_.back().look;
}

}  // namespace tk::qt
