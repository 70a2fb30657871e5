#include "toolkit/qt/scroll_bar.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "toolkit/error.h"
#include "toolkit/qt/accessible_scroll_bar.h"
#include "toolkit/qt/container.h"
#include "toolkit/qt/scroll_range.h"
#include "toolkit/qt/toolkit.h"
#include "toolkit/qt/units.h"

namespace tk::qt {

namespace {

// The buttons QScrollBar acts on; a native scroll bar tracks the same way.
constexpr Qt::MouseButtons kTrackingButtons = Qt::LeftButton | Qt::MiddleButton;

}  // namespace

QtScrollBar::QtScrollBar(QtToolkit& toolkit, QtContainer& container)
    : QScrollBar(Qt::Vertical, &container), toolkit_(toolkit), container_(container) {
  setFocusPolicy(Qt::StrongFocus);
  // Its menu would move Value with no button held, out of the capture rule.
  setContextMenuPolicy(Qt::NoContextMenu);
  InstallAccessibleScrollBar();
  ShowRange();
  connect(this, &QAbstractSlider::valueChanged, [this](int position) { SliderMoved(position); });
  connect(this, &QAbstractSlider::actionTriggered, [this](int action) { PageStepped(action); });
  if (container.isVisible()) show();
}

QtScrollBar::~QtScrollBar() { toolkit_.ReleaseCapture(Handle()); }

void QtScrollBar::SetMin(Int16 min) {
  min_ = min;
  BoundsChanged();
}

void QtScrollBar::SetMax(Int16 max) {
  max_ = max;
  BoundsChanged();
}

void QtScrollBar::SetValue(Int16 value) {
  if (!IsAllowed(value, min_, max_)) throw InvalidPropertyValueError();
  if (value == value_) return;
  value_ = value;
  ShowRange();
  Changed();
}

void QtScrollBar::SetSmallChange(Int16 step) {
  if (step < 1) throw InvalidPropertyValueError();
  step_ = step;
  ShowRange();
}

void QtScrollBar::SetLargeChange(Int16 step) {
  if (step < 0) throw InvalidPropertyValueError();
  largeStep_ = step;
  ShowRange();
}

void QtScrollBar::BoundsChanged() {
  const Int16 allowed = NearestAllowed(value_, min_, max_);
  const bool moved = allowed != value_;
  value_ = allowed;
  ShowRange();
  if (moved) Changed();
}

void QtScrollBar::ShowRange() {
  // Our own bookkeeping of the slider is not a change of Value.
  const QSignalBlocker quiet(this);
  setRange(0, Span(min_, max_));
  setSingleStep(step_);
  // The page step sizes the thumb: it stays SmallChange, so LargeChange
  // changes no look; PageStepped makes the page steps.
  setPageStep(step_);
  setValue(PositionOf(value_, min_, max_));
}

void QtScrollBar::PageStepped(int action) {
  // A click beside the thumb (or a page key on the bar) steps by
  // LargeChange, or as an arrow does. The value still holds the position
  // before the step.
  if (largeStep_ == 0) return;
  if (action == SliderPageStepAdd) {
    setSliderPosition(std::min(value() + int{largeStep_}, maximum()));
  } else if (action == SliderPageStepSub) {
    setSliderPosition(std::max(value() - int{largeStep_}, minimum()));
  }
}

void QtScrollBar::SliderMoved(int position) {
  const Int16 value = ValueAt(position, min_, max_);
  if (value == value_) return;
  value_ = value;
  Changed();
}

void QtScrollBar::Changed() { Notify(events.Change); }

bool QtScrollBar::Enabled() const { return isEnabledTo(parentWidget()); }

void QtScrollBar::SetEnabled(bool enabled) { FocusTracker::SetEnabled(*this, enabled); }

void QtScrollBar::SetTabStop(bool tabStop) {
  tabStop_ = tabStop;
  // Without a tab stop neither Tab nor a click gives it focus.
  setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
}

bool QtScrollBar::HasFocus() const {
  const FocusTracker* tracker = FocusTracker::Of(*this);
  return tracker != nullptr && tracker->Holds(*this);
}

float QtScrollBar::Width() const { return static_cast<float>(width()); }

void QtScrollBar::SetWidth(float width) { ResizeWidget(*this, {Pixels(width), height()}); }

void QtScrollBar::Move(float left, float top, float width, float height) {
  PlaceWidget(*this, {Round(left), Round(top), Pixels(width), Pixels(height)});
}

Rect QtScrollBar::Bounds() const { return PixelBounds(geometry()); }

WindowHandle QtScrollBar::Handle() const {
  return reinterpret_cast<WindowHandle>(static_cast<const QWidget*>(this));
}

void QtScrollBar::FocusGained() { Notify(events.GotFocus); }

bool QtScrollBar::event(QEvent* event) {
  // Qt passes it down from the window a modal window now blocks; the release
  // will go to that modal window.
  if (event->type() == QEvent::WindowBlocked) EndPress();
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove: {
      // The part found now, as Qt finds its own: it stays when the thumb
      // moves under a still pointer.
      QStyleOptionSlider option;
      initStyleOption(&option);
      const QPoint at = static_cast<QHoverEvent*>(event)->position().toPoint();
      hovered_ = style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, at, this);
      break;
    }
    default:
      break;
  }
  return QScrollBar::event(event);
}

void QtScrollBar::changeEvent(QEvent* event) {
  // A disabled widget gets no release.
  if (event->type() == QEvent::EnabledChange && !isEnabled()) EndPress();
  QScrollBar::changeEvent(event);
}

void QtScrollBar::mousePressEvent(QMouseEvent* event) {
  // Held before Qt steps the value, so the Change of the first step sees it.
  if (event->button() & kTrackingButtons) {
    pressedButton_ = event->button();
    pressedArrow_ = ArrowAt(event->position().toPoint());
    pointerOnPressedArrow_ = true;
    if (pressedArrow_ != QStyle::SC_None) {
      CoverOwnBackground(true);
      update();
    }
    toolkit_.HoldCapture(Handle());
  }
  QScrollBar::mousePressEvent(event);
}

void QtScrollBar::mouseMoveEvent(QMouseEvent* event) {
  QScrollBar::mouseMoveEvent(event);
  // A held arrow looks pressed only while the pointer is on it, as it repeats.
  if (pressedArrow_ != QStyle::SC_None) {
    const bool on = ArrowAt(event->position().toPoint()) == pressedArrow_;
    if (on != pointerOnPressedArrow_) {
      pointerOnPressedArrow_ = on;
      update();
    }
  }
}

QStyle::SubControl QtScrollBar::ArrowAt(QPoint point) const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QStyle::SubControl part =
      style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, point, this);
  const bool arrow = part == QStyle::SC_ScrollBarSubLine || part == QStyle::SC_ScrollBarAddLine;
  return arrow ? part : QStyle::SC_None;
}

bool QtScrollBar::ArrowLooksPressed(QStyle::SubControl arrow) const {
  return pressedArrow_ == arrow && pointerOnPressedArrow_;
}

void QtScrollBar::ForgetPressedArrow() {
  if (pressedArrow_ == QStyle::SC_None) return;
  pressedArrow_ = QStyle::SC_None;
  update();
}

void QtScrollBar::mouseReleaseEvent(QMouseEvent* event) {
  const bool last = !(event->buttons() & kTrackingButtons);
  // The arrow is raised before Qt repaints the part it releases, so that
  // one paint shows the bar as it is left.
  if (last) {
    ForgetPressedArrow();
    releasing_ = true;
  }
  QScrollBar::mouseReleaseEvent(event);
  releasing_ = false;
  if (last) {
    pressedButton_ = Qt::NoButton;
    toolkit_.ReleaseCapture(Handle());
    CoverOwnBackground(false);
  }
}

const QtContainer* QtScrollBar::Container() const {
  return parentWidget() != nullptr ? &container_ : nullptr;
}

void QtScrollBar::initStyleOption(QStyleOptionSlider* option) const {
  QScrollBar::initStyleOption(option);
  if (const QtContainer* container = Container()) {
    option->palette = container->ShownPalette(option->palette);
  }
}

void QtScrollBar::CoverOwnBackground(bool cover) {
  // Only an opaque colour beneath is painted the same by the bar as by its
  // container.
  const QtContainer* container = Container();
  const bool can = container != nullptr && container->BackColour().alpha() == 255;
  setAttribute(Qt::WA_OpaquePaintEvent, cover && can);
}

void QtScrollBar::FillBeneath(QPainter& painter) const {
  if (const QtContainer* container = Container()) painter.fillRect(rect(), container->BackColour());
}

void QtScrollBar::timerEvent(QTimerEvent* event) {
  // The button came up where the bar never heard of it; no more repeats.
  if (pressedButton_ != Qt::NoButton && !(QGuiApplication::mouseButtons() & pressedButton_)) {
    EndPress();
  }
  QScrollBar::timerEvent(event);
}

void QtScrollBar::EndPress() {
  if (pressedButton_ == Qt::NoButton) return;
  const Qt::MouseButton button = pressedButton_;
  pressedButton_ = Qt::NoButton;
  ForgetPressedArrow();
  toolkit_.ReleaseCapture(Handle());
  CoverOwnBackground(false);
  // QScrollBar's own release stops the repeat and raises the arrow; called
  // directly, as a disabled or blocked widget is sent no mouse events.
  const QPointF outside(-1, -1);
  QMouseEvent release(QEvent::MouseButtonRelease, outside, mapToGlobal(outside), button,
                      Qt::NoButton, Qt::NoModifier);
  QScrollBar::mouseReleaseEvent(&release);
}

void QtScrollBar::wheelEvent(QWheelEvent* event) {
  // A native scroll bar leaves the wheel to the focused window.
  event->ignore();
}

bool QtScrollBar::ArrowAvailable(bool topArrow) const {
  return isEnabled() && value_ != (topArrow ? min_ : max_);
}

void QtScrollBar::paintEvent(QPaintEvent* event) {
  painted_ = LookNow();
  // Fusion's arrows cost more to draw than all else a step repaints: a look
  // drawn once is copied for every bar and repaint that shows it.
  QStyleOptionSlider plain;
  initStyleOption(&plain);
  plain.subControls = QStyle::SC_All;
  if (const std::optional<ScrollBarLookKey> key = LookKey(plain)) {
    const ScrollBarLook* look = ScrollBarLooks::Shared().Find(*key);
    if (look == nullptr) {
      QPixmap drawn(size() * key->devicePixelRatio);
      drawn.setDevicePixelRatio(key->devicePixelRatio);
      drawn.fill(Qt::transparent);
      QPainter onPixmap(&drawn);
      DrawLook(onPixmap, plain, *key);
      onPixmap.end();
      look = &ScrollBarLooks::Shared().Store(*key, std::move(drawn));
    }
    QPainter painter(this);
    if (testAttribute(Qt::WA_OpaquePaintEvent) && !look->opaque) FillBeneath(painter);
    painter.drawPixmap(0, 0, look->pixmap);
    return;
  }
  if (testAttribute(Qt::WA_OpaquePaintEvent)) {
    QPainter beneath(this);
    FillBeneath(beneath);
  }
  QScrollBar::paintEvent(event);
  // A disabled bar is already drawn disabled whole.
  if (!isEnabled()) return;
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  QPainter painter(this);
  for (const bool top : {true, false}) {
    const QStyle::SubControl arrow =
        top ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine;
    if (!ArrowAvailable(top)) {
      PaintUnavailableArrow(painter, option, arrow);
    } else if (ArrowLooksPressed(arrow)) {
      PaintPressedArrow(painter, option, arrow, top);
    }
  }
}

std::optional<ScrollBarLookKey> QtScrollBar::LookKey(const QStyleOptionSlider& option) const {
  const bool arrowHeld = pressedArrow_ != QStyle::SC_None && pressedButton_ == Qt::LeftButton;
  // Qt lets go of the pressed part before its release repaints.
  if (pressedButton_ != Qt::NoButton && !arrowHeld && !releasing_) return std::nullopt;
  if (isSliderDown()) return std::nullopt;
  ScrollBarLookKey key;
  key.style = style();
  key.palette = option.palette;
  key.size = size();
  key.devicePixelRatio = devicePixelRatioF();
  key.state = static_cast<int>(option.state);
  key.active = QStyle::SC_None;
  // As QScrollBar's paint: the held part is active, sunken while the pointer
  // is on it; else the part the pointer hovers.
  if (arrowHeld) {
    key.active = pressedArrow_;
    if (pointerOnPressedArrow_) key.state |= QStyle::State_Sunken;
  } else if (testAttribute(Qt::WA_Hover)) {
    key.active = hovered_;
  }
  key.thumb =
      style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  key.topAvailable = ArrowAvailable(true);
  key.bottomAvailable = ArrowAvailable(false);
  return key;
}

void QtScrollBar::DrawLook(QPainter& painter, const QStyleOptionSlider& plain,
                           const ScrollBarLookKey& key) const {
  QStyleOptionSlider shown = plain;
  shown.activeSubControls = static_cast<QStyle::SubControl>(key.active);
  shown.state = static_cast<QStyle::State>(key.state);
  style()->drawComplexControl(QStyle::CC_ScrollBar, &shown, &painter, this);
  if (!isEnabled()) return;
  for (const bool top : {true, false}) {
    const QStyle::SubControl arrow =
        top ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine;
    if (!ArrowAvailable(top)) {
      PaintUnavailableArrow(painter, plain, arrow);
    } else if (ArrowLooksPressed(arrow)) {
      PaintPressedArrow(painter, plain, arrow, top);
    }
  }
}

void QtScrollBar::PaintUnavailableArrow(QPainter& painter, const QStyleOptionSlider& normal,
                                        QStyle::SubControl arrow) const {
  // The bar drawn again as the style draws a disabled one, showing only
  // through this arrow: any style's own unavailable arrow.
  QStyleOptionSlider option = normal;
  option.state &= ~(QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_MouseOver);
  option.activeSubControls = QStyle::SC_None;
  option.palette.setCurrentColorGroup(QPalette::Disabled);
  const QRect place = style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, this);
  painter.save();
  painter.setClipRect(place);
  // Styles draw arrows over translucent faces: cover the normal one first.
  painter.fillRect(place, option.palette.window());
  style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
  painter.restore();
}

void QtScrollBar::PaintPressedArrow(QPainter& painter, const QStyleOptionSlider& normal,
                                    QStyle::SubControl arrow, bool top) const {
  // Not every style draws a held scroll arrow sunken; the style's own
  // pressed button face and arrow, shifted as a pressed button's content.
  QStyleOption face = normal;
  face.rect = style()->subControlRect(QStyle::CC_ScrollBar, &normal, arrow, this);
  face.state = QStyle::State_Enabled | QStyle::State_Sunken | QStyle::State_Active;
  painter.save();
  painter.setClipRect(face.rect);
  painter.fillRect(face.rect, normal.palette.window());
  style()->drawPrimitive(QStyle::PE_PanelButtonTool, &face, &painter, this);
  face.rect.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &face, this),
                      style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &face, this));
  style()->drawPrimitive(top ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, &face,
                         &painter, this);
  painter.restore();
}

QtScrollBar::ValueLook QtScrollBar::LookNow() const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect thumb =
      style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  return {thumb, value() == minimum(), value() == maximum()};
}

void QtScrollBar::sliderChange(SliderChange change) {
  // Over a wide range most steps move the thumb by less than a pixel: when
  // the bar would look as it was last painted, it is not painted again.
  if (change == SliderValueChange && painted_ && *painted_ == LookNow()) return;
  QScrollBar::sliderChange(change);
}

void QtScrollBar::hideEvent(QHideEvent* event) {
  // A hidden widget gets no release.
  EndPress();
  QScrollBar::hideEvent(event);
}

}  // namespace tk::qt
