#include "toolkit/qt/container.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>

#include "toolkit/qt/colours.h"
#include "toolkit/qt/focus_tracker.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/scroll_bar.h"
#include "toolkit/qt/text_box.h"
#include "toolkit/qt/toolkit.h"
#include "toolkit/qt/units.h"

namespace tk::qt {

namespace {

// One line of a font at a resolution, as measured before: measuring costs
// more than the layout it serves, and a window of spinners shares one font.
int LineHeight(const tk::Font& font, int dotsPerInch, const QWidget& device) {
  struct Measured {
    tk::Font font;
    int dotsPerInch = 0;
    int pixels = 0;
  };
  // A handful of fonts are in use at a time; the oldest goes first.
  constexpr std::size_t kMostFonts = 8;
  static std::vector<Measured> measured;
  const auto found = std::find_if(measured.begin(), measured.end(), [&](const Measured& m) {
    return m.dotsPerInch == dotsPerInch && m.font == font;
  });
  if (found != measured.end()) return found->pixels;
  if (measured.size() >= kMostFonts) measured.erase(measured.begin());
  measured.push_back({font, dotsPerInch, QFontMetrics(ToQFont(font), &device).height()});
  return measured.back().pixels;
}

}  // namespace

QtContainer::QtContainer(QtToolkit& toolkit, const ContainerSettings& settings, FontRef ambientFont,
                         QWidget& parent)
    : QWidget(&parent),
      toolkit_(toolkit),
      font_(MakeFont(ambientFont ? *ambientFont : tk::Font{})),
      ambientFont_(std::move(ambientFont)),
      backColour_(SystemColour(15)),
      foreColour_(SystemColour(18)),
      userMode_(settings.userMode) {
  setGeometry(PixelRect(settings.twips, toolkit_));
}

TextBox& QtContainer::AddTextBox() {
  auto* box = new QtTextBox(*this);
  children_.push_back(box);
  return *box;
}

ScrollBar& QtContainer::AddScrollBar() {
  auto* bar = new QtScrollBar(toolkit_, *this);
  children_.push_back(bar);
  return *bar;
}

void QtContainer::SetBackColor(Colour colour) {
  if (colour == backColour_) return;
  backColour_ = colour;
  // The container's background and its scroll bar's look show it.
  update();
}

void QtContainer::SetForeColor(Colour colour) {
  if (colour == foreColour_) return;
  foreColour_ = colour;
  update();
}

QColor QtContainer::BackColour() const {
  return ResolveColour(backColour_, QApplication::palette());
}

QPalette QtContainer::ShownPalette(const QPalette& over) const {
  const QPalette system = QApplication::palette();
  QPalette shown =
      WithColours(over, ResolveColour(backColour_, system), ResolveColour(foreColour_, system));
  // The group a widget's state picks (disabled, inactive) is the child's.
  shown.setCurrentColorGroup(over.currentColorGroup());
  return shown;
}

QPalette QtContainer::WithColours(const QPalette& over, const QColor& back, const QColor& fore) {
  // The one built last: every spinner of a window asks for the same. It
  // goes with the application, before Qt's own statics.
  struct Built {
    qint64 over = 0;
    QPalette::ResolveMask overMask = 0;
    QRgb back = 0;
    QRgb fore = 0;
    QPalette palette;
  };
  static std::optional<Built> last;
  if (last && last->over == over.cacheKey() && last->overMask == over.resolveMask() &&
      last->back == back.rgba() && last->fore == fore.rgba()) {
    return last->palette;
  }
  QPalette shown = over;
  shown.setColor(QPalette::Window, back);
  // The disabled group keeps the system's grey, so the scroll bar's
  // unavailable arrows still look unavailable.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    shown.setColor(group, QPalette::WindowText, fore);
  }
  if (!last) qAddPostRoutine([] { last.reset(); });
  last = Built{over.cacheKey(), over.resolveMask(), back.rgba(), fore.rgba(), shown};
  return shown;
}

bool QtContainer::Enabled() const { return isEnabledTo(parentWidget()); }

void QtContainer::SetEnabled(bool enabled) { FocusTracker::SetEnabled(*this, enabled); }

float QtContainer::Width() const { return static_cast<float>(width()) * toolkit_.TwipsPerPixelX(); }

void QtContainer::SetWidth(float twips) {
  ResizeWidget(*this, {Pixels(twips / toolkit_.TwipsPerPixelX()), height()});
}

float QtContainer::Height() const {
  return static_cast<float>(height()) * toolkit_.TwipsPerPixelY();
}

void QtContainer::SetHeight(float twips) {
  ResizeWidget(*this, {width(), Pixels(twips / toolkit_.TwipsPerPixelY())});
}

float QtContainer::ScaleWidth() const { return static_cast<float>(width()); }

float QtContainer::ScaleHeight() const { return static_cast<float>(height()); }

float QtContainer::TextHeight(std::string_view text) const {
  // The font object is read now: the control may have changed it since.
  const int pixels = LineHeight(*font_, logicalDpiY(), *this);
  const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
  return static_cast<float>(pixels * lines);
}

WindowHandle QtContainer::Handle() const {
  return reinterpret_cast<WindowHandle>(static_cast<const QWidget*>(this));
}

void QtContainer::Refresh() {
  painted_ = false;
  if (isVisible()) repaint();
  // A hidden widget does not paint; the control still expects its Paint.
  if (!painted_) DeliverPaint();
}

void QtContainer::PropertyChanged(std::string_view name) {
  const std::string changed(name);
  if (std::find(changed_.begin(), changed_.end(), changed) == changed_.end()) {
    changed_.push_back(changed);
  }
  if (changeWatcher) changeWatcher(name);
}

Toolkit& QtContainer::Services() const { return toolkit_; }

void QtContainer::DeliverExitFocus() { Notify(events.ExitFocus); }

void QtContainer::paintEvent(QPaintEvent* event) {
  // Filled here rather than by autoFillBackground: an opaque child makes its
  // window subtract it from every repaint, so each spinner more would cost
  // every repaint of the window more.
  QPainter(this).fillRect(event->rect(), BackColour());
  DeliverPaint();
}

void QtContainer::DeliverPaint() {
  painted_ = true;
  Notify(events.Paint);
}

}  // namespace tk::qt
