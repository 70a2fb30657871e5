#include "bench/qt/qt_bench_toolkit.h"

#include <memory>

#include <QCoreApplication>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QTest>

#include "bench/bench_case.h"

namespace tolvane::bench {

namespace {

tk::qt::QtToolkit* running = nullptr;

// Qt must be gone before exit: its own statics go then.
class QtEnvironment final : public ProgramEnvironment {
 public:
  QtEnvironment() { running = &toolkit_; }
  ~QtEnvironment() override { running = nullptr; }

 private:
  static bool OffScreen() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
  }
  bool offScreen_ = OffScreen();
  tk::qt::QtToolkit toolkit_;
};

}  // namespace

std::unique_ptr<ProgramEnvironment> MakeProgramEnvironment() {
  return std::make_unique<QtEnvironment>();
}

tk::qt::QtToolkit& QtBenchToolkit() { return *running; }

void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  (void)QTest::qWaitForWindowActive(&window);
  Settle();
}

void Settle() {
  // A repaint may resize the spinner, which posts the next repaint.
  for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
}

void Click(QWidget& widget, QPoint at) {
  QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, at);
  QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, at);
}

QPoint ScrollArrow(const QScrollBar& bar, bool top) {
  // What QScrollBar::initStyleOption fills in (it is protected).
  QStyleOptionSlider option;
  option.initFrom(&bar);
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  option.sliderPosition = bar.sliderPosition();
  option.sliderValue = bar.value();
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  const auto arrow = top ? QStyle::SC_ScrollBarSubLine : QStyle::SC_ScrollBarAddLine;
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, &bar).center();
}

QPoint SpinArrow(const QSpinBox& spin, bool up) {
  // What QAbstractSpinBox::initStyleOption fills in (it is protected).
  QStyleOptionSpinBox option;
  option.initFrom(&spin);
  option.buttonSymbols = spin.buttonSymbols();
  option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown |
                       QStyle::SC_SpinBoxEditField;
  option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  option.frame = spin.hasFrame();
  const auto arrow = up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown;
  return spin.style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, &spin).center();
}

}  // namespace tolvane::bench
