#include <QCoreApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QWidget>
#include <memory>
#include <vector>

#include "adapters/qt/spinner_widget.h"
#include "bench/bench_case.h"
#include "bench/qt/qt_bench_toolkit.h"
#include "toolkit/qt/native.h"

// The spinner widget in a window of the program's own, as a Qt developer
// places it, against QSpinBox in the same place.

namespace tolvane::bench {

namespace {

constexpr const char* kRow = "qt widget";

bool Forward(std::uint64_t i) { return (i & 1) == 0; }

// A window with a form: a line edit, then the widget under test, focused.
template <class Widget>
struct FormWindow {
  QWidget window;
  QFormLayout& form = *new QFormLayout(&window);  // owned by Qt's parent tree
  Widget& widget = *new Widget;                   // owned by Qt's parent tree

  FormWindow() {
    form.addRow(QStringLiteral("Name:"), new QLineEdit);
    form.addRow(QStringLiteral("Value:"), &widget);
    widget.setMaximum(32767);
    widget.setValue(100);
    ShowActive(window);
    widget.setFocus();
    Settle();
  }
};

using SpinnerForm = FormWindow<qt::SpinnerWidget>;
using SpinBoxForm = FormWindow<QSpinBox>;

QLineEdit& TextOf(SpinnerForm& f) {
  return tk::qt::NativeWidget(f.widget.spinner().TextBoxChild());
}

void SpinnerKey(SpinnerForm& f, std::uint64_t i) {
  QTest::keyClick(&TextOf(f), Forward(i) ? Qt::Key_Down : Qt::Key_Up);
  QCoreApplication::processEvents();
}
void SpinBoxKey(SpinBoxForm& f, std::uint64_t i) {
  QTest::keyClick(&f.widget, Forward(i) ? Qt::Key_Up : Qt::Key_Down);
  QCoreApplication::processEvents();
}

// Nothing kept between steps: each makes one widget and lets it go.
struct Nothing {};

void MakeSpinner(Nothing&, std::uint64_t) { qt::SpinnerWidget widget; }
void MakeSpinBox(Nothing&, std::uint64_t) { QSpinBox widget; }

// One more row of a shown form: made, laid out, painted, then removed.
struct ShownForm {
  QWidget window;
  QFormLayout& form = *new QFormLayout(&window);  // owned by Qt's parent tree
  ShownForm() {
    form.addRow(QStringLiteral("Name:"), new QLineEdit);
    ShowActive(window);
  }
};

template <class Widget>
void AddToForm(ShownForm& f, std::uint64_t) {
  auto* widget = new Widget;
  f.form.addRow(QStringLiteral("Value:"), widget);
  Settle();
  f.form.removeRow(1);
}

// Reported goals: a key step cheaper than QSpinBox's; making one costs a
// container, a scroll bar and the load of the defaults more than QSpinBox.
const CaseFile kCases([] {
  std::vector<BenchCase> cases;
  cases.push_back(MakeCase<SpinnerForm>(kRow, "Down key step + repaint", "ours",
                                        "SpinnerWidget in a QFormLayout, QTest Down then Up",
                                        SpinnerKey)
                      .WithGoal("peer", 0.8));
  cases.push_back(MakeCase<SpinBoxForm>(kRow, "Down key step + repaint", "peer",
                                        "QSpinBox in a QFormLayout, QTest Up then Down",
                                        SpinBoxKey));
  cases.push_back(MakeCase<Nothing>(kRow, "construct and destroy", "ours",
                                    "SpinnerWidget, loaded with the defaults", MakeSpinner)
                      .WithGoal("peer", 3));
  cases.push_back(
      MakeCase<Nothing>(kRow, "construct and destroy", "peer", "QSpinBox", MakeSpinBox));
  cases.push_back(MakeCase<ShownForm>(kRow, "add to a shown form, paint, remove", "ours",
                                      "SpinnerWidget row of a QFormLayout",
                                      AddToForm<qt::SpinnerWidget>)
                      .WithGoal("peer", 2.5));
  cases.push_back(MakeCase<ShownForm>(kRow, "add to a shown form, paint, remove", "peer",
                                      "QSpinBox row of a QFormLayout", AddToForm<QSpinBox>));
  return cases;
});

}  // namespace

}  // namespace tolvane::bench
