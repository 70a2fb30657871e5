#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <memory>

#include "bench/bench_case.h"
#include "bench/demo_set.h"
#include "bench/qt/qt_bench_toolkit.h"
#include "spinner/tolvane.h"
#include "toolkit/qt/native.h"

// One spinner in Form1's window against the Qt widgets a person would
// otherwise use, each action alone and followed by its repaint.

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

QRect SpinnerPlace() {
  return Pixels(kSpinnerTwips.left, kSpinnerTwips.top, kSpinnerTwips.width, kSpinnerTwips.height);
}

QSize WindowSize() { return Pixels(0, 0, kWindowWidthTwips, kWindowHeightTwips).size(); }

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
    window.resize(WindowSize());
    widget.setGeometry(SpinnerPlace());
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

// The text ours holds, the caret where ours has it: a typed 7 makes "7100"
// and its backspace "100" on both sides.
struct LineEditWindow : PeerWindow<QLineEdit> {
  LineEditWindow() {
    widget.setFrame(false);
    widget.setText("100");
    widget.setCursorPosition(0);
    Settle();
  }
};

// The least any spinner built from these two widgets must do for a step:
// a frameless line edit, as ours, beside a plain scroll bar.
struct FloorWindow {
  QWidget window;
  QLineEdit& text = *new QLineEdit(&window);                 // owned by Qt's parent tree
  QScrollBar& bar = *new QScrollBar(Qt::Vertical, &window);  // owned by Qt's parent tree

  FloorWindow() {
    window.resize(WindowSize());
    const QRect place = SpinnerPlace();
    text.setFrame(false);
    text.setGeometry(place.adjusted(0, 0, -16, 0));
    bar.setGeometry(place.right() - 15, place.top(), 16, place.height());
    bar.setRange(0, 32767);
    ShowActive(window);
    text.setFocus();
    Step(0);
    Settle();
  }
  void Step(std::uint64_t i) { Show(Forward(i) ? 101 : 100); }
  void Show(int v) {
    bar.setValue(v);
    text.setText(QString::number(v));
  }
};

// The floor reached by a key: the line edit's own handler steps on Up and
// Down, so the key's delivery is paid as ours pays it.
class KeyedLineEdit final : public QLineEdit {
 public:
  KeyedLineEdit(QWidget& parent, QScrollBar& bar) : QLineEdit(&parent), bar_(bar) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const int by = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    if (by == 0) return QLineEdit::keyPressEvent(event);
    const int v = bar_.value() + by;
    bar_.setValue(v);
    setText(QString::number(v));
  }

 private:
  QScrollBar& bar_;
};

struct KeyedFloorWindow {
  QWidget window;
  QScrollBar& bar = *new QScrollBar(Qt::Vertical, &window);  // owned by Qt's parent tree
  KeyedLineEdit& text = *new KeyedLineEdit(window, bar);     // owned by Qt's parent tree

  KeyedFloorWindow() {
    window.resize(WindowSize());
    const QRect place = SpinnerPlace();
    text.setFrame(false);
    text.setGeometry(place.adjusted(0, 0, -16, 0));
    bar.setGeometry(place.right() - 15, place.top(), 16, place.height());
    bar.setRange(0, 32767);
    bar.setValue(100);
    text.setText("100");
    ShowActive(window);
    text.setFocus();
    Settle();
  }
};

void OurKey(TolvaneWindow& f, std::uint64_t i) {
  QTest::keyClick(&f.Text(), Forward(i) ? Qt::Key_Down : Qt::Key_Up);
}
void SpinBoxKey(SpinBoxWindow& f, std::uint64_t i) {
  QTest::keyClick(&f.widget, Forward(i) ? Qt::Key_Up : Qt::Key_Down);
}
void KeyedFloorKey(KeyedFloorWindow& f, std::uint64_t i) {
  QTest::keyClick(&f.text, Forward(i) ? Qt::Key_Down : Qt::Key_Up);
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
// The spinner with one opt-in switch on.
template <void (Tolvane::*Switch)(bool)>
struct SwitchedWindow : TolvaneWindow {
  SwitchedWindow() { (spinner.*Switch)(true); }
};
struct LargeChangeWindow : TolvaneWindow {
  LargeChangeWindow() { spinner.LargeChange(10); }
};

template <class Fixture>
void OurKeyWith(Fixture& f, std::uint64_t i) {
  OurKey(f, i);
}
// PageDown then PageUp; with no big step the line edit has them.
template <class Fixture>
void OurPageKey(Fixture& f, std::uint64_t i) {
  QTest::keyClick(&f.Text(), Forward(i) ? Qt::Key_PageDown : Qt::Key_PageUp);
}
// A notch each way over the text box, as the platform sends it (passed on
// to the parents while ignored).
template <class Fixture>
void OurWheelNotch(Fixture& f, std::uint64_t i) {
  QLineEdit& text = f.Text();
  const QPointF at = text.rect().center();
  QWheelEvent wheel(at, text.mapToGlobal(at), {}, {0, Forward(i) ? -120 : 120}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::sendEvent(&text, &wheel);
}

void FloorStep(FloorWindow& f, std::uint64_t i) { f.Step(i); }
void FloorArrow(FloorWindow& f, std::uint64_t i) { Click(f.bar, ScrollArrow(f.bar, !Forward(i))); }

void OurPacedArrow(TolvaneWindow& f, std::uint64_t i) {
  PacedClick(f.Bar(), ScrollArrow(f.Bar(), !Forward(i)));
}
void SpinBoxPacedArrow(SpinBoxWindow& f, std::uint64_t i) {
  PacedClick(f.widget, SpinArrow(f.widget, Forward(i)));
}
void FloorPacedArrow(FloorWindow& f, std::uint64_t i) {
  PacedClick(f.bar, ScrollArrow(f.bar, !Forward(i)));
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

struct Goals {
  std::vector<Goal> alone;
  std::vector<Goal> repainted;
};

template <class Fixture, void (*Act)(Fixture&, std::uint64_t)>
void AddBoth(std::vector<BenchCase>& cases, const std::string& title, const std::string& subject,
             const std::string& label, const Goals& goals = {}) {
  cases.push_back(MakeCase<Fixture>(kRow, title, subject, label, Alone<Fixture, Act>));
  cases.back().goals = goals.alone;
  cases.push_back(
      MakeCase<Fixture>(kRow, title + " + repaint", subject, label, Repainted<Fixture, Act>));
  cases.back().goals = goals.repainted;
}

const CaseFile kCases([] {
  std::vector<BenchCase> cases;
  AddBoth<TolvaneWindow, OurKey>(cases, "Down key step", "ours", "QTest Down then Up into txtValue",
                                 {{{"peer", 0.5}, {"keyed floor", 0.6}}, {{"peer", 0.6}}});
  AddBoth<SpinBoxWindow, SpinBoxKey>(cases, "Down key step", "peer",
                                     "QSpinBox 0..32767, QTest Up then Down");
  AddBoth<KeyedFloorWindow, KeyedFloorKey>(
      cases, "Down key step", "keyed floor",
      "QTest Down then Up into a frameless QLineEdit: setValue + setText");
  AddBoth<FloorWindow, FloorStep>(cases, "Down key step", "floor",
                                  "QScrollBar::setValue + frameless QLineEdit::setText");
  // Each opt-in switch on beside the default with all off, without the
  // repaint (the same in both).
  cases.push_back(MakeCase<SwitchedWindow<&Tolvane::Accelerate>>(
      kRow, "Down key step", "Accelerate on", "QTest Down then Up into txtValue, Accelerate on",
      Alone<SwitchedWindow<&Tolvane::Accelerate>, OurKeyWith>));
  cases.push_back(MakeCase<SwitchedWindow<&Tolvane::SelectOnStep>>(
      kRow, "Down key step", "SelectOnStep on", "QTest Down then Up into txtValue, SelectOnStep on",
      Alone<SwitchedWindow<&Tolvane::SelectOnStep>, OurKeyWith>));
  cases.push_back(MakeCase<SwitchedWindow<&Tolvane::EditKeys>>(
      kRow, "Down key step", "EditKeys on", "QTest Down then Up into txtValue, EditKeys on",
      Alone<SwitchedWindow<&Tolvane::EditKeys>, OurKeyWith>));
  cases.push_back(MakeCase<SwitchedWindow<&Tolvane::SignedEntry>>(
      kRow, "Down key step", "SignedEntry on", "QTest Down then Up into txtValue, SignedEntry on",
      Alone<SwitchedWindow<&Tolvane::SignedEntry>, OurKeyWith>));
  cases.push_back(MakeCase<TolvaneWindow>(
      kRow, "wheel notch", "ours", "a notch each way over txtValue, WheelSteps off: to the parents",
      Alone<TolvaneWindow, OurWheelNotch>));
  cases.push_back(MakeCase<SwitchedWindow<&Tolvane::WheelSteps>>(
      kRow, "wheel notch", "WheelSteps on",
      "a notch each way over txtValue, WheelSteps on: a step each",
      Alone<SwitchedWindow<&Tolvane::WheelSteps>, OurWheelNotch>));
  cases.push_back(MakeCase<TolvaneWindow>(
      kRow, "PageDown step", "ours",
      "QTest PageDown then PageUp into txtValue, LargeChange 0: the line edit's",
      Alone<TolvaneWindow, OurPageKey>));
  cases.push_back(MakeCase<LargeChangeWindow>(
      kRow, "PageDown step", "LargeChange on",
      "QTest PageDown then PageUp into txtValue, LargeChange 10: a step each",
      Alone<LargeChangeWindow, OurPageKey>));
  AddBoth<TolvaneWindow, OurDigit>(cases, "typed digit", "ours",
                                   "QTest 7 then Backspace into txtValue: 7100, 100");
  AddBoth<LineEditWindow, LineEditDigit>(cases, "typed digit", "peer",
                                         "frameless QLineEdit, QTest 7 then Backspace: 7100, 100");
  cases.push_back(MakeCase<TolvaneWindow>(kRow, "arrow click, paced", "ours",
                                          "press, paint, release, paint on scrValue's arrows",
                                          OurPacedArrow)
                      .WithGoal("peer", 0.8));
  cases.push_back(MakeCase<SpinBoxWindow>(kRow, "arrow click, paced", "peer",
                                          "press, paint, release, paint on QSpinBox's arrows",
                                          SpinBoxPacedArrow));
  cases.push_back(MakeCase<FloorWindow>(kRow, "arrow click, paced", "floor",
                                        "press, paint, release, paint on a QScrollBar's arrows",
                                        FloorPacedArrow));
  // Unpaced, QScrollBar paints at once where QSpinBox only asks to: kept
  // to show what the press itself costs.
  AddBoth<TolvaneWindow, OurArrow>(cases, "arrow click", "ours",
                                   "bottom then top arrow of scrValue");
  AddBoth<SpinBoxWindow, SpinBoxArrow>(cases, "arrow click", "peer", "QSpinBox up then down arrow");
  AddBoth<FloorWindow, FloorArrow>(cases, "arrow click", "floor",
                                   "bottom then top arrow of a plain QScrollBar");
  return cases;
});

}  // namespace

}  // namespace tolvane::bench
