#include <QCoreApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "bench/bench_case.h"
#include "bench/demo_set.h"
#include "bench/qt/qt_bench_toolkit.h"
#include "spinner/tolvane.h"
#include "toolkit/qt/native.h"

// Windows full of spinners: what one more spinner costs every repaint of the
// window, and a whole window built, loaded and painted, against QSpinBoxes.

namespace tolvane::bench {

namespace {

constexpr const char* kRow = "qt";
// A grid of ten columns; every window has room for a hundred, so that only
// the number of spinners differs between rows.
constexpr int kColumns = 10;
constexpr int kMostSpinners = 100;
constexpr float kMarginTwips = 120;
constexpr float kCellWidthTwips = 1400;
constexpr float kCellHeightTwips = 400;
constexpr float kSpinnerWidthTwips = 1305;
constexpr float kSpinnerHeightTwips = 315;
constexpr float kWindowWidthTwips = 2 * kMarginTwips + kColumns * kCellWidthTwips;
constexpr float kWindowHeightTwips =
    2 * kMarginTwips + (kMostSpinners / kColumns) * kCellHeightTwips;

bool Forward(std::uint64_t i) { return (i & 1) == 0; }

tk::Rect Cell(int index) {
  return {kMarginTwips + static_cast<float>(index % kColumns) * kCellWidthTwips,
          kMarginTwips + static_cast<float>(index / kColumns) * kCellHeightTwips,
          kSpinnerWidthTwips, kSpinnerHeightTwips};
}

// Count spinners loaded from the demonstration set, the first with focus
// once active.
template <int Count>
struct SpinnerGrid {
  std::unique_ptr<tk::Window> window =
      QtBenchToolkit().NewWindow({"Bench", kWindowWidthTwips, kWindowHeightTwips, true});
  std::vector<std::unique_ptr<Tolvane>> spinners;
  tk::MemoryPropertyBag stored = DemoSet();

  explicit SpinnerGrid(bool active = true) {
    for (int i = 0; i < Count; ++i) {
      tk::Container& host = window->AddContainer({Cell(i), i});
      spinners.push_back(std::make_unique<Tolvane>(host));
      host.LoadProperties(stored);
    }
    window->Show();
    if (active) {
      ShowActive(tk::qt::NativeWidget(*window));
      spinners.front()->Value(100);
    }
    Settle();
  }
  ~SpinnerGrid() { spinners.clear(); }
  QLineEdit& FirstText() const { return tk::qt::NativeWidget(spinners.front()->TextBoxChild()); }
};

template <int Count>
struct SpinBoxGrid {
  QWidget window;
  std::vector<QSpinBox*> boxes;  // owned by Qt's parent tree

  explicit SpinBoxGrid(bool active = true) {
    window.resize(Pixels(0, 0, kWindowWidthTwips, kWindowHeightTwips).size());
    for (int i = 0; i < Count; ++i) {
      auto* box = new QSpinBox(&window);
      const tk::Rect cell = Cell(i);
      box->setGeometry(Pixels(cell.left, cell.top, cell.width, cell.height));
      box->setRange(0, 32767);
      box->setValue(100);
      boxes.push_back(box);
    }
    if (active) {
      ShowActive(window);
      boxes.front()->setFocus();
    } else {
      window.show();
    }
    Settle();
  }
};

template <int Count>
void OurKeyRepainted(SpinnerGrid<Count>& f, std::uint64_t i) {
  QTest::keyClick(&f.FirstText(), Forward(i) ? Qt::Key_Down : Qt::Key_Up);
  QCoreApplication::processEvents();
}

template <int Count>
void SpinBoxKeyRepainted(SpinBoxGrid<Count>& f, std::uint64_t i) {
  QTest::keyClick(f.boxes.front(), Forward(i) ? Qt::Key_Up : Qt::Key_Down);
  QCoreApplication::processEvents();
}

struct Nothing {};

template <int Count>
void AddKeyRows(std::vector<BenchCase>& cases, std::vector<Goal> goals) {
  const std::string title = "Down key step + repaint, window of " + std::to_string(Count);
  const std::string n = std::to_string(Count);
  cases.push_back(MakeCase<SpinnerGrid<Count>>(kRow, title, "ours",
                                               "the first of " + n + " spinners, Down then Up",
                                               OurKeyRepainted<Count>));
  cases.back().goals = std::move(goals);
  cases.push_back(MakeCase<SpinnerGrid<1>>(
      kRow, title, "one spinner", "the same window holding one spinner", OurKeyRepainted<1>));
  cases.push_back(MakeCase<SpinBoxGrid<Count>>(kRow, title, "peer",
                                               "the first of " + n + " QSpinBoxes, Up then Down",
                                               SpinBoxKeyRepainted<Count>));
}

// Building a hundred is slow under callgrind; a few windows count enough.
constexpr int kBuiltWindowsCounted = 4;

const CaseFile kCases([] {
  std::vector<BenchCase> cases;
  AddKeyRows<10>(cases, {});
  AddKeyRows<kMostSpinners>(cases, {{"one spinner", 1.1}});
  const std::string built = "window of 100 built, loaded and painted once";
  cases.push_back(
      MakeCase<Nothing>(kRow, built, "ours", "100 spinners from the demonstration set",
                        [](Nothing&, std::uint64_t) { SpinnerGrid<kMostSpinners> grid(false); })
          .WithGoal("peer", 1.0)
          .CountedOver(kBuiltWindowsCounted));
  cases.push_back(
      MakeCase<Nothing>(kRow, built, "peer", "100 QSpinBoxes 0..32767 at 100",
                        [](Nothing&, std::uint64_t) { SpinBoxGrid<kMostSpinners> grid(false); })
          .CountedOver(kBuiltWindowsCounted));
  return cases;
});

}  // namespace

}  // namespace tolvane::bench
