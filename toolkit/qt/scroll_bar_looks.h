#pragma once

#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QStyle>
#include <vector>

namespace tk::qt {

// Everything the drawn look of a vertical scroll bar depends on: its style,
// palette, size and device pixel ratio, the style option's state and active
// part, where the thumb is and how each arrow stands.
struct ScrollBarLookKey {
  const QStyle* style = nullptr;
  QSize size;
  qreal devicePixelRatio = 1;
  int state = 0;   // QStyle::State
  int active = 0;  // QStyle::SubControl
  QRect thumb;
  bool topAvailable = false;
  bool bottomAvailable = false;
  // Compared by its colours, last: every spinner's container gives its bar
  // a palette of its own, equal to the others'.
  QPalette palette;
  bool operator==(const ScrollBarLookKey&) const = default;
};

// A drawn look, and whether it covers every pixel of the bar.
struct ScrollBarLook {
  QPixmap pixmap;
  bool opaque = false;
};

// Drawn looks shared by every scroll bar of the program: a window full of
// spinners draws the Fusion arrows once, not once per bar and repaint.
class ScrollBarLooks {
 public:
  static ScrollBarLooks& Shared();
  // The look stored for the key, or null.
  const ScrollBarLook* Find(const ScrollBarLookKey& key) const;
  const ScrollBarLook& Store(const ScrollBarLookKey& key, QPixmap look);

 private:
  // Pixmaps must go with the application that made them.
  static void Forget();

  struct Entry {
    ScrollBarLookKey key;
    ScrollBarLook look;
  };
  // A handful of looks are in use at a time (normal, pressed, at a bound,
  // hovered); a style or palette change leaves old ones that go when full.
  static constexpr std::size_t kMostLooks = 32;
  std::vector<Entry> entries_;
  bool forgetOnExit_ = false;
};

}  // namespace tk::qt
