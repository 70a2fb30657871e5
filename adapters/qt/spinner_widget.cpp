#include "adapters/qt/spinner_widget.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <limits>

#include "adapters/qt/accessible_spinner.h"
#include "adapters/qt/spinner_parts.h"
#include "spinner/rules.h"
#include "toolkit/error.h"
#include "toolkit/qt/colours.h"
#include "toolkit/qt/container.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/retire.h"
#include "toolkit/toolkit.h"

namespace tolvane::qt {

namespace detail {

int RefusableWrites::qt_metacall(QMetaObject::Call call, int id, void** arguments) {
  id = QWidget::qt_metacall(call, id, arguments);
  const QMetaObject& widget = SpinnerWidget::staticMetaObject;
  const int own = widget.propertyCount() - widget.propertyOffset();
  if (id < 0 || call != QMetaObject::WriteProperty || id >= own) return id;
  // QMetaProperty::write reports the status word of the call: 0 is failure.
  refused_ = false;
  const QPointer<QObject> alive(this);
  widget.d.static_metacall(this, call, id, arguments);
  // A slot of a signal the write raised may have destroyed the widget.
  if (!alive) return -1;
  if (refused_) *static_cast<int*>(arguments[2]) = 0;
  refused_ = false;
  return -1;
}

}  // namespace detail

namespace {

constexpr int kMinimumWidth = 32;
constexpr int kHeightPadding = 8;
// The text box's inset and its gap before the scroll bar, the line edit's
// own margins and caret, and a pixel each side so that the widest number
// never scrolls.
constexpr int kTextExtra = 3 + 5 + 2;

// An RGB colour value: red in the low byte.
tk::Colour ColourValue(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return static_cast<tk::Colour>(rgb.red()) | static_cast<tk::Colour>(rgb.green()) << 8 |
         static_cast<tk::Colour>(rgb.blue()) << 16;
}

bool Fits16(int number) {
  return number >= std::numeric_limits<tk::Int16>::min() &&
         number <= std::numeric_limits<tk::Int16>::max();
}

}  // namespace

SpinnerWidget::SpinnerWidget(QWidget* parent)
    : RefusableWrites(parent), parts_(new SpinnerParts(*this)) {
  setSizePolicy(QSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed, QSizePolicy::SpinBox));
  setFocusPolicy(Qt::StrongFocus);
  setFocusProxy(&parts_->TextBox());
  announced_ = {minimum(),   maximum(),   value(),     singleStep(),
                foreColor(), backColor(), accelerate()};
  parts_->notices.change = [this] { ++pendingChanges_; };
  parts_->notices.exitFocus = [this] { pendingExit_ = true; };
  parts_->notices.property = [this](std::string_view name) { Noticed(name); };
  parts_->notices.settled = [this] { Announce(); };
  MakeAccessible(*this);
}

SpinnerWidget::~SpinnerWidget() {
  // Destroyed from a slot while the spinner or its line edit may still be
  // at work below: they finish first.
  parts_->Silence();
  tk::qt::Retire(parts_);
}

Tolvane& SpinnerWidget::spinner() { return parts_->Spinner(); }

const Tolvane& SpinnerWidget::spinner() const { return parts_->Spinner(); }

int SpinnerWidget::minimum() const { return spinner().Min(); }

int SpinnerWidget::maximum() const { return spinner().Max(); }

int SpinnerWidget::value() const { return spinner().ScrollBarChild().Value(); }

int SpinnerWidget::singleStep() const { return spinner().Increment(); }

QColor SpinnerWidget::foreColor() const {
  return tk::qt::ResolveColour(spinner().ForeColor(), QApplication::palette());
}

QColor SpinnerWidget::backColor() const {
  return tk::qt::ResolveColour(spinner().BackColor(), QApplication::palette());
}

int SpinnerWidget::pageStep() const { return spinner().LargeChange(); }
bool SpinnerWidget::wheelSteps() const { return spinner().WheelSteps(); }
bool SpinnerWidget::selectOnStep() const { return spinner().SelectOnStep(); }
bool SpinnerWidget::editKeys() const { return spinner().EditKeys(); }
bool SpinnerWidget::signedEntry() const { return spinner().SignedEntry(); }

void SpinnerWidget::loadProperties(tk::PropertyBag& bag) {
  parts_->Step([&] { parts_->Container().LoadProperties(bag); });
}

void SpinnerWidget::saveProperties(tk::PropertyBag& bag) {
  parts_->Step([&] { parts_->Container().SaveProperties(bag); });
}

template <class Member>
bool SpinnerWidget::Attempt(Member&& member) {
  try {
    parts_->Step(std::forward<Member>(member));
    return true;
  } catch (const tk::Error&) {
    RefuseWrite();
    return false;
  }
}

template <class Assign>
bool SpinnerWidget::Assign16(int number, Assign&& assign) {
  if (!Fits16(number)) {
    RefuseWrite();
    return false;
  }
  return Attempt([&] { assign(static_cast<tk::Int16>(number)); });
}

bool SpinnerWidget::setMinimum(int minimum) {
  return Assign16(minimum, [this](tk::Int16 v) { spinner().Min(v); });
}

bool SpinnerWidget::setMaximum(int maximum) {
  return Assign16(maximum, [this](tk::Int16 v) { spinner().Max(v); });
}

bool SpinnerWidget::setRange(int minimum, int maximum) {
  if (!Fits16(minimum) || !Fits16(maximum)) {
    RefuseWrite();
    return false;
  }
  return Attempt([&] {
    spinner().Min(static_cast<tk::Int16>(minimum));
    spinner().Max(static_cast<tk::Int16>(maximum));
  });
}

bool SpinnerWidget::setValue(int value) {
  return Assign16(value, [this](tk::Int16 v) { spinner().Value(v); });
}

bool SpinnerWidget::setSingleStep(int step) {
  return Assign16(step, [this](tk::Int16 v) { spinner().Increment(v); });
}

bool SpinnerWidget::accelerate() const { return spinner().Accelerate(); }

bool SpinnerWidget::setAccelerate(bool on) {
  return Attempt([&] { spinner().Accelerate(on); });
}

bool SpinnerWidget::setPageStep(int step) {
  return Assign16(step, [this](tk::Int16 v) { spinner().LargeChange(v); });
}

bool SpinnerWidget::setWheelSteps(bool on) {
  return Attempt([&] { spinner().WheelSteps(on); });
}

bool SpinnerWidget::setSelectOnStep(bool on) {
  return Attempt([&] { spinner().SelectOnStep(on); });
}

bool SpinnerWidget::setEditKeys(bool on) {
  return Attempt([&] { spinner().EditKeys(on); });
}

bool SpinnerWidget::setSignedEntry(bool on) {
  return Attempt([&] { spinner().SignedEntry(on); });
}

bool SpinnerWidget::setForeColor(const QColor& colour) {
  if (!colour.isValid()) {
    RefuseWrite();
    return false;
  }
  return Attempt([&] { spinner().ForeColor(ColourValue(colour)); });
}

bool SpinnerWidget::setBackColor(const QColor& colour) {
  if (!colour.isValid()) {
    RefuseWrite();
    return false;
  }
  return Attempt([&] { spinner().BackColor(ColourValue(colour)); });
}

QSize SpinnerWidget::sizeHint() const {
  // Measured as the layout measures: the container's font with the text
  // box's name, size and boldness.
  tk::Font measure = *parts_->Container().Font();
  const tk::Font& shown = *spinner().Font();
  measure.Name = shown.Name;
  measure.Size = shown.Size;
  if (measure.Bold() != shown.Bold()) measure.SetBold(shown.Bold());
  const QFontMetrics metrics(tk::qt::ToQFont(measure), this);
  const QString low = QString::fromStdString(ValueText(spinner().Min()));
  const QString high = QString::fromStdString(ValueText(spinner().Max()));
  const int text = std::max(metrics.horizontalAdvance(low), metrics.horizontalAdvance(high));
  const int bar = parts_->Container().Services().GetSystemMetrics(tk::SystemMetric::CxVScroll);
  return {std::max(text + kTextExtra + bar, kMinimumWidth), metrics.height() + kHeightPadding};
}

QSize SpinnerWidget::minimumSizeHint() const { return {kMinimumWidth, sizeHint().height()}; }

void SpinnerWidget::resizeEvent(QResizeEvent* event) {
  RefusableWrites::resizeEvent(event);
  parts_->setGeometry(rect());
}

void SpinnerWidget::changeEvent(QEvent* event) {
  RefusableWrites::changeEvent(event);
  if (mirroring_) return;
  switch (event->type()) {
    case QEvent::EnabledChange:
      EnabledChanged();
      break;
    case QEvent::FontChange:
      FontChanged();
      break;
    case QEvent::PaletteChange:
      PaletteChanged();
      break;
    default:
      break;
  }
}

void SpinnerWidget::EnabledChanged() {
  // Only the widget's own state: a disabled parent disables it for Qt, but
  // the spinner keeps its stored Enabled.
  const bool own = !testAttribute(Qt::WA_ForceDisabled);
  if (own != parts_->Container().Enabled()) parts_->Step([&] { spinner().Enabled(own); });
}

void SpinnerWidget::FontChanged() {
  const tk::Font wanted = tk::qt::FromQFont(font());
  if (wanted != *spinner().Font()) parts_->Step([&] { spinner().Font(tk::MakeFont(wanted)); });
  updateGeometry();
}

void SpinnerWidget::PaletteChanged() {
  // A palette set on the widget colours the text as it colours a line edit's.
  if (!testAttribute(Qt::WA_SetPalette)) return;
  const QPalette shown = palette();
  parts_->Step([&] {
    if (shown.isBrushSet(QPalette::Active, QPalette::Text) &&
        shown.color(QPalette::Text) != foreColor()) {
      spinner().ForeColor(ColourValue(shown.color(QPalette::Text)));
    }
    if (shown.isBrushSet(QPalette::Active, QPalette::Base) &&
        shown.color(QPalette::Base) != backColor()) {
      spinner().BackColor(ColourValue(shown.color(QPalette::Base)));
    }
  });
}

void SpinnerWidget::Noticed(std::string_view name) {
  // Members assigned through spinner() reach the widget's own state too.
  mirroring_ = true;
  if (name == "Enabled") {
    const bool enabled = parts_->Container().Enabled();
    if (enabled == testAttribute(Qt::WA_ForceDisabled)) setEnabled(enabled);
  } else if (name == "Font") {
    if (tk::qt::FromQFont(font()) != *spinner().Font()) setFont(tk::qt::ToQFont(*spinner().Font()));
    updateGeometry();
  } else if (name == "Min" || name == "Max") {
    updateGeometry();
  }
  mirroring_ = false;
}

void SpinnerWidget::Announce() {
  // Each is read as it is announced: a slot may change the others.
  const QPointer<SpinnerWidget> alive(this);
  const auto announce = [&](auto read, auto& last, auto signal) {
    const auto now = read();
    if (now == last) return true;
    last = now;
    emit(this->*signal)(now);
    return !alive.isNull();
  };
  if (!announce([this] { return value(); }, announced_.value, &SpinnerWidget::valueChanged)) return;
  if (!announce([this] { return minimum(); }, announced_.minimum, &SpinnerWidget::minimumChanged))
    return;
  if (!announce([this] { return maximum(); }, announced_.maximum, &SpinnerWidget::maximumChanged))
    return;
  if (!announce([this] { return singleStep(); }, announced_.singleStep,
                &SpinnerWidget::singleStepChanged))
    return;
  if (!announce([this] { return foreColor(); }, announced_.foreColor,
                &SpinnerWidget::foreColorChanged))
    return;
  if (!announce([this] { return backColor(); }, announced_.backColor,
                &SpinnerWidget::backColorChanged))
    return;
  if (!announce([this] { return accelerate(); }, announced_.accelerate,
                &SpinnerWidget::accelerateChanged))
    return;
  while (pendingChanges_ > 0) {
    --pendingChanges_;
    emit changed();
    if (!alive) return;
  }
  if (pendingExit_) {
    pendingExit_ = false;
    emit editingFinished();
  }
}

}  // namespace tolvane::qt
