#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QWidget>
#include <memory>

#include "bench/bench_case.h"
#include "bench/demo_set.h"
#include "bench/qt/qt_bench_toolkit.h"
#include "spinner/tolvane.h"
#include "toolkit/qt/native.h"

namespace tolvane::bench {

namespace {

constexpr const char* kRow = "qt";
// Form1's client area and the spinner's place on it, in twips.
constexpr float kWindowWidthTwips = 3480;
constexpr float kWindowHeightTwips = 2115;
constexpr tk::Rect kSpinnerTwips{1260, 870, 1305, 315};
// Without a repaint, posted events are still drained now and then, so
// that a long loop does not pile them up.
constexpr std::uint64_t kDrainEvery = 1024;

bool Forward(std::uint64_t i) { return (i & 1) == 0; }

void DrainNowAndThen(std::uint64_t i) {
  if (i % kDrainEvery == kDrainEvery - 1) QCoreApplication::processEvents();
}

QRect Pixels(const tk::Rect& twips) {
  const tk::Toolkit& kit = QtBenchToolkit();
  return QRect(qRound(twips.left / kit.TwipsPerPixelX()), qRound(twips.top / kit.TwipsPerPixelY()),
               qRound(twips.width / kit.TwipsPerPixelX()),
               qRound(twips.height / kit.TwipsPerPixelY()));
}

// Form1's size, with our spinner loaded from the demonstration set, focus
// in its text box.
struct TolvaneWindow {
  std::unique_ptr<tk::Window> window =
      QtBenchToolkit().NewWindow({"Bench", kWindowWidthTwips, kWindowHeightTwips, true});
  tk::Container& host = window->AddContainer({kSpinnerTwips, 0});
  Tolvane spinner{host};
  tk::MemoryPropertyBag stored = DemoSet();

  TolvaneWindow() {
    host.LoadProperties(stored);
    window->Show();
    ShowActive(Native());
    spinner.Value(100);
    Settle();
  }
  QWidget& Native() const { return tk::qt::NativeWidget(*window); }
  QLineEdit& Text() const { return tk::qt::NativeWidget(spinner.TextBoxChild()); }
  QScrollBar& Bar() const { return tk::qt::NativeWidget(spinner.ScrollBarChild()); }
};

// A plain window of the same client size with one peer widget where the
// spinner would be, holding focus.
template <class Widget>
struct PeerWindow {
  QWidget window;
  Widget& widget = *new Widget(&window);  // owned by Qt's parent tree

  explicit PeerWindow() {
    window.resize(Pixels({0, 0, kWindowWidthTwips, kWindowHeightTwips}).size());
    widget.setGeometry(Pixels(kSpinnerTwips));
    ShowActive(window);
    widget.setFocus();
    Settle();
  }
};

struct SpinBoxWindow : PeerWindow<QSpinBox> {
  SpinBoxWindow() {
    widget.setRange(0, 32767);
    widget.setValue(100);
    Settle();
  }
};

struct LineEditWindow : PeerWindow<QLineEdit> {
  LineEditWindow() {
    widget.setText("100");
    widget.selectAll();
    Settle();
  }
};

// The least any spinner built from these two widgets must do for a step.
struct FloorWindow {
  QWidget window;
  QLineEdit& text = *new QLineEdit(&window);                 // owned by Qt's parent tree
  QScrollBar& bar = *new QScrollBar(Qt::Vertical, &window);  // owned by Qt's parent tree

  FloorWindow() {
    window.resize(Pixels({0, 0, kWindowWidthTwips, kWindowHeightTwips}).size());
    const QRect place = Pixels(kSpinnerTwips);
    text.setGeometry(place.adjusted(0, 0, -16, 0));
    bar.setGeometry(place.right() - 15, place.top(), 16, place.height());
    bar.setRange(0, 32767);
    ShowActive(window);
    Step(0);
    Settle();
  }
  void Step(std::uint64_t i) {
    const int v = Forward(i) ? 101 : 100;
    bar.setValue(v);
    text.setText(QString::number(v));
  }
};

void OurKey(TolvaneWindow& f, std::uint64_t i) {
  QTest::keyClick(&f.Text(), Forward(i) ? Qt::Key_Down : Qt::Key_Up);
}
void SpinBoxKey(SpinBoxWindow& f, std::uint64_t i) {
  QTest::keyClick(&f.widget, Forward(i) ? Qt::Key_Up : Qt::Key_Down);
}
void OurDigit(TolvaneWindow& f, std::uint64_t i) {
  QTest::keyClick(&f.Text(), Forward(i) ? Qt::Key_7 : Qt::Key_Backspace);
}
void LineEditDigit(LineEditWindow& f, std::uint64_t i) {
  QTest::keyClick(&f.widget, Forward(i) ? Qt::Key_7 : Qt::Key_Backspace);
}
void OurArrow(TolvaneWindow& f, std::uint64_t i) {
  Click(f.Bar(), ScrollArrow(f.Bar(), !Forward(i)));
}
void SpinBoxArrow(SpinBoxWindow& f, std::uint64_t i) {
  Click(f.widget, SpinArrow(f.widget, Forward(i)));
}

// Each action twice: alone (events drained now and then), and followed by
// the repaint it asks for.
template <class Fixture, void (*Act)(Fixture&, std::uint64_t)>
void Alone(Fixture& f, std::uint64_t i) {
  Act(f, i);
  DrainNowAndThen(i);
}
template <class Fixture, void (*Act)(Fixture&, std::uint64_t)>
void Repainted(Fixture& f, std::uint64_t i) {
  Act(f, i);
  QCoreApplication::processEvents();
}

void FloorStep(FloorWindow& f, std::uint64_t i) { f.Step(i); }
void FloorArrow(FloorWindow& f, std::uint64_t i) { Click(f.bar, ScrollArrow(f.bar, !Forward(i))); }

template <class Fixture, void (*Act)(Fixture&, std::uint64_t)>
void AddBoth(std::vector<BenchCase>& cases, const std::string& title, const std::string& subject,
             const std::string& label) {
  cases.push_back(MakeCase<Fixture>(kRow, title, subject, label, Alone<Fixture, Act>));
  cases.push_back(
      MakeCase<Fixture>(kRow, title + " + repaint", subject, label, Repainted<Fixture, Act>));
}

}  // namespace

std::vector<BenchCase> ProgramCases() {
  std::vector<BenchCase> cases;
  AddBoth<TolvaneWindow, OurKey>(cases, "Down key step", "ours",
                                 "QTest Down then Up into txtValue");
  AddBoth<SpinBoxWindow, SpinBoxKey>(cases, "Down key step", "peer",
                                     "QSpinBox 0..32767, QTest Up then Down");
  AddBoth<FloorWindow, FloorStep>(cases, "Down key step", "floor",
                                  "QScrollBar::setValue + QLineEdit::setText");
  AddBoth<TolvaneWindow, OurDigit>(cases, "typed digit", "ours",
                                   "QTest 7 then Backspace into txtValue");
  AddBoth<LineEditWindow, LineEditDigit>(cases, "typed digit", "peer",
                                         "plain QLineEdit, QTest 7 then Backspace");
  AddBoth<TolvaneWindow, OurArrow>(cases, "arrow click", "ours",
                                   "bottom then top arrow of scrValue");
  AddBoth<SpinBoxWindow, SpinBoxArrow>(cases, "arrow click", "peer", "QSpinBox up then down arrow");
  AddBoth<FloorWindow, FloorArrow>(cases, "arrow click", "floor",
                                   "bottom then top arrow of a plain QScrollBar");
  return cases;
}

}  // namespace tolvane::bench
