#include "bench/qt/qt_bench_toolkit.h"

#include <memory>

#include <QCoreApplication>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>

#include "bench/bench_case.h"
#include "toolkit/qt/arrow_geometry.h"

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

void PacedClick(QWidget& widget, QPoint at) {
  QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
  QTest::mouseRelease(&widget, Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
}

QRect Pixels(float left, float top, float width, float height) {
  const tk::Toolkit& kit = QtBenchToolkit();
  const float x = kit.TwipsPerPixelX();
  const float y = kit.TwipsPerPixelY();
  return QRect(qRound(left / x), qRound(top / y), qRound(width / x), qRound(height / y));
}

QPoint ScrollArrow(const QScrollBar& bar, bool top) { return tk::qt::ArrowCentre(bar, top); }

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
