#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <vector>

#include "adapters/qt/spinner_widget.h"
#include "tests/qt_widget/dialog_stage.h"
#include "toolkit/error.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/native.h"

namespace tolvane::testing {
namespace {

using qt::SpinnerWidget;

TEST(SpinnerWidget, ComesLoadedAndLeavesTheApplicationAsItWas) {
  QApplication::setQuitOnLastWindowClosed(true);
  const QFont appFont = QApplication::font();
  const QString substitute = QFont::substitute(QStringLiteral("MS Sans Serif"));
  {
    SpinnerWidget widget;
    EXPECT_EQ(widget.spinner().TextBoxChild().Text(), "0");
    EXPECT_EQ(widget.spinner().TextBoxChild().MaxLength(), 6);
    EXPECT_EQ(widget.maximum(), 32767);
    EXPECT_EQ(widget.singleStep(), 1);
    EXPECT_EQ(*widget.spinner().Font(), tk::qt::FromQFont(widget.font()));
  }
  EXPECT_TRUE(QApplication::quitOnLastWindowClosed());
  EXPECT_EQ(QApplication::font(), appFont);
  EXPECT_EQ(QFont::substitute(QStringLiteral("MS Sans Serif")), substitute);
}

TEST(SpinnerWidget, PropertiesReadAndWriteTheMembers) {
  SpinnerWidget widget;
  EXPECT_TRUE(widget.setProperty("maximum", 100));
  EXPECT_TRUE(widget.setProperty("singleStep", 5));
  EXPECT_TRUE(widget.setProperty("value", 40));
  EXPECT_EQ(widget.spinner().Max(), 100);
  EXPECT_EQ(widget.spinner().Increment(), 5);
  EXPECT_EQ(widget.property("value").toInt(), 40);
  EXPECT_EQ(widget.spinner().TextBoxChild().Text(), "40");
  EXPECT_TRUE(widget.setProperty("foreColor", QColor(0x10, 0x20, 0x30)));
  EXPECT_EQ(widget.spinner().ForeColor(), 0x302010u);
  EXPECT_EQ(widget.property("foreColor").value<QColor>(), QColor(0x10, 0x20, 0x30));
  EXPECT_STREQ(widget.metaObject()->userProperty().name(), "value");
}

TEST(SpinnerWidget, TheOptInSwitchesAreOffAndReachTheMembers) {
  SpinnerWidget widget;
  for (const char* name : {"wheelSteps", "selectOnStep", "editKeys", "signedEntry"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(widget.property(name).toBool());
    EXPECT_TRUE(widget.setProperty(name, true));
    EXPECT_TRUE(widget.property(name).toBool());
  }
  EXPECT_TRUE(widget.spinner().WheelSteps());
  EXPECT_TRUE(widget.spinner().SelectOnStep());
  EXPECT_TRUE(widget.spinner().EditKeys());
  EXPECT_TRUE(widget.spinner().SignedEntry());
  EXPECT_EQ(widget.property("pageStep").toInt(), 0);
  EXPECT_TRUE(widget.setProperty("pageStep", 20));
  EXPECT_EQ(widget.spinner().LargeChange(), 20);
  EXPECT_FALSE(widget.setProperty("pageStep", -1));
  EXPECT_FALSE(widget.setPageStep(40000));
  EXPECT_EQ(widget.pageStep(), 20);
}

struct Refusal {
  const char* name;
  const char* property;
  int number;
};

// Each leaves everything as it was, reports false and throws nothing; the
// member itself still throws its numbered error.
TEST(SpinnerWidget, RefusedValuesReportFailureAndChangeNothing) {
  for (const Refusal& row :
       {Refusal{"value above maximum", "value", 101}, Refusal{"value below minimum", "value", -1},
        Refusal{"step of zero", "singleStep", 0},
        Refusal{"step beyond the range", "singleStep", 101},
        Refusal{"maximum beyond 16 bits", "maximum", 40000},
        Refusal{"minimum beyond 16 bits", "minimum", -40000}}) {
    SCOPED_TRACE(row.name);
    SpinnerWidget widget;
    widget.setMaximum(100);
    widget.setValue(40);
    QSignalSpy values(&widget, &SpinnerWidget::valueChanged);
    QSignalSpy changes(&widget, &SpinnerWidget::changed);
    const int before = widget.property(row.property).toInt();
    EXPECT_FALSE(widget.setProperty(row.property, row.number));
    EXPECT_EQ(widget.property(row.property).toInt(), before);
    EXPECT_EQ(widget.spinner().TextBoxChild().Text(), "40");
    EXPECT_EQ(values.count(), 0);
    EXPECT_EQ(changes.count(), 0);
    // The next good write still reports success.
    EXPECT_TRUE(widget.setProperty(row.property, before));
  }
  SpinnerWidget widget;
  widget.setMaximum(100);
  EXPECT_FALSE(widget.setValue(101));
  EXPECT_THROW(widget.spinner().Value(101), tk::Error);
  widget.setMinimum(-32768);
  widget.setMaximum(32767);
  EXPECT_FALSE(widget.setSingleStep(2));
  try {
    widget.spinner().Increment(2);
    ADD_FAILURE() << "no overflow";
  } catch (const tk::Error& e) {
    EXPECT_EQ(e.Number(), 6);
  }
}

TEST(SpinnerWidget, ValueChangedOncePerChangeAndReadingLeavesTheText) {
  DialogStage stage;
  stage.widget->setMaximum(100);
  stage.widget->setSingleStep(5);
  stage.widget->setValue(7);  // the text's Change snaps the value to 10
  stage.Start();
  QSignalSpy values(stage.widget, &SpinnerWidget::valueChanged);
  QSignalSpy changes(stage.widget, &SpinnerWidget::changed);
  QSignalSpy finished(stage.widget, &SpinnerWidget::editingFinished);

  stage.PressKey(Qt::Key_Tab);
  stage.TypeText("250");  // 2 -> 5, 25 -> 25, 250 -> 100
  EXPECT_EQ(values.count(), 3);
  EXPECT_EQ(values.takeLast().at(0).toInt(), 100);
  EXPECT_EQ(changes.count(), 3);
  // Polling the value, as a mapper or a screen reader does, keeps the typing.
  EXPECT_EQ(stage.widget->value(), 100);
  EXPECT_EQ(stage.widget->property("value").toInt(), 100);
  EXPECT_EQ(stage.widget->spinner().TextBoxChild().Text(), "250");
  EXPECT_EQ(finished.count(), 0);

  stage.PressKey(Qt::Key_Tab);  // leaving shows the value: one more Change
  EXPECT_EQ(stage.widget->spinner().TextBoxChild().Text(), "100");
  EXPECT_EQ(changes.count(), 4);
  EXPECT_EQ(values.count(), 2);
  EXPECT_EQ(finished.count(), 1);

  // A key after an arrow click moves the value 12 -> 17 -> 20 in one gesture.
  stage.widget->setSingleStep(1);
  stage.widget->setValue(7);
  stage.widget->setSingleStep(5);
  values.clear();
  stage.ClickArrow(false);
  stage.PressKey(Qt::Key_Down);
  EXPECT_EQ(values.count(), 2);
  EXPECT_EQ(values.at(0).at(0).toInt(), 12);
  EXPECT_EQ(values.at(1).at(0).toInt(), 20);
}

// A step by key, page key or wheel is announced once the spinner is done
// with it: the slot finds the text already showing the new value, and hears
// the value once.
TEST(SpinnerWidget, EachKindOfStepIsAnnouncedOnceItIsDone) {
  struct Case {
    const char* what;
    Action step;
  };
  const Case cases[] = {
      {"Down key", Action::Key(tk::key::Down)},
      {"PageDown", Action::Key(tk::key::PageDown)},
      {"wheel notch toward the user", Action::Wheel(-120)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogStage stage;
    stage.widget->setMaximum(100);
    stage.widget->setSingleStep(5);
    stage.widget->setPageStep(5);
    stage.widget->setWheelSteps(true);
    stage.widget->setValue(50);
    stage.Start();
    stage.PressKey(Qt::Key_Tab);
    std::vector<std::string> textWhenHeard;
    QObject::connect(stage.widget, &SpinnerWidget::valueChanged, [&] {
      textWhenHeard.push_back(stage.widget->spinner().TextBoxChild().Text());
    });
    stage.Perform(c.step);
    EXPECT_EQ(stage.widget->value(), 55);
    EXPECT_EQ(textWhenHeard, std::vector<std::string>{"55"});
  }
}

TEST(SpinnerWidget, AnyNumberOfConnectionsHearEveryChange) {
  SpinnerWidget widget;
  int first = 0;
  int second = 0;
  QObject::connect(&widget, &SpinnerWidget::changed, [&] { ++first; });
  QObject::connect(&widget, &SpinnerWidget::changed, [&] { ++second; });
  widget.setValue(3);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}

TEST(SpinnerWidget, SetRangeTakesBothBoundsInOneStep) {
  SpinnerWidget widget;
  QSignalSpy minima(&widget, &SpinnerWidget::minimumChanged);
  QSignalSpy maxima(&widget, &SpinnerWidget::maximumChanged);
  EXPECT_TRUE(widget.setRange(-50, 50));
  EXPECT_EQ(minima.count(), 1);
  EXPECT_EQ(maxima.count(), 1);
  EXPECT_FALSE(widget.setRange(0, 40000));
  EXPECT_EQ(widget.minimum(), -50);
  EXPECT_EQ(widget.maximum(), 50);
}

TEST(SpinnerWidget, MembersAssignedDirectlyAreAnnouncedToo) {
  SpinnerWidget widget;
  QSignalSpy maxima(&widget, &SpinnerWidget::maximumChanged);
  QSignalSpy steps(&widget, &SpinnerWidget::singleStepChanged);
  widget.spinner().Max(50);
  widget.spinner().Increment(5);
  EXPECT_EQ(maxima.count(), 1);
  EXPECT_EQ(steps.count(), 1);
  widget.spinner().Enabled(false);
  EXPECT_FALSE(widget.isEnabled());
  widget.setEnabled(true);
  EXPECT_TRUE(widget.spinner().Enabled());
}

// The opt-in switches are properties off by default, announced once per change
// however they are set.
TEST(SpinnerWidget, SwitchesAreNotifyingPropertiesOffByDefault) {
  struct Switch {
    const char* property;
    void (SpinnerWidget::*signal)(bool);
    bool (Tolvane::*member)() const;
  };
  for (const Switch& s :
       {Switch{"accelerate", &SpinnerWidget::accelerateChanged, &Tolvane::Accelerate}}) {
    SCOPED_TRACE(s.property);
    SpinnerWidget widget;
    QSignalSpy spy(&widget, s.signal);
    EXPECT_FALSE(widget.property(s.property).toBool());
    EXPECT_TRUE(widget.setProperty(s.property, true));
    EXPECT_TRUE((widget.spinner().*s.member)());
    EXPECT_TRUE(widget.setProperty(s.property, true));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_TRUE(widget.setProperty(s.property, false));
    EXPECT_EQ(spy.count(), 2);
  }
}

TEST(SpinnerWidget, SizeHintFollowsTheLayoutRule) {
  SpinnerWidget widget;
  QFont big = widget.font();
  big.setPointSize(20);
  widget.setFont(big);
  const int line = QFontMetrics(big).height();
  EXPECT_EQ(widget.sizeHint().height(), line + 8);
  EXPECT_EQ(widget.minimumSizeHint(), QSize(32, line + 8));
  EXPECT_GE(widget.sizeHint().width(), 32);
  EXPECT_EQ(widget.sizePolicy().horizontalPolicy(), QSpinBox().sizePolicy().horizontalPolicy());
  EXPECT_EQ(widget.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
  EXPECT_EQ(widget.spinner().Font()->Points(), 20);
}

// Each layout gives the widget its hinted height and the spinner fills it.
TEST(SpinnerWidget, LayoutsPlaceItAtItsHintedHeight) {
  for (const char* kind : {"form", "grid", "box"}) {
    SCOPED_TRACE(kind);
    QWidget window;
    auto* widget = new SpinnerWidget;
    auto* other = new QLineEdit;
    if (std::string(kind) == "form") {
      auto* form = new QFormLayout(&window);
      form->addRow(QStringLiteral("Value:"), widget);
      form->addRow(QStringLiteral("Other:"), other);
    } else if (std::string(kind) == "grid") {
      auto* grid = new QGridLayout(&window);
      grid->addWidget(widget, 0, 0);
      grid->addWidget(other, 1, 0);
    } else {
      auto* box = new QVBoxLayout(&window);
      box->addWidget(widget);
      box->addWidget(other);
    }
    window.resize(300, 200);
    window.show();
    DialogStage::Settle();
    EXPECT_EQ(widget->height(), widget->sizeHint().height());
    const QWidget& container = tk::qt::NativeWidget(widget->spinner().ContainerOf());
    EXPECT_EQ(container.height(), widget->height());
    EXPECT_EQ(container.width(), widget->width());
    const QScrollBar& bar = tk::qt::NativeWidget(widget->spinner().ScrollBarChild());
    EXPECT_EQ(bar.geometry().right(), widget->width() - 1);
  }
}

TEST(SpinnerWidget, EnabledFontAndPaletteReachTheSpinner) {
  SpinnerWidget widget;
  widget.setEnabled(false);
  EXPECT_FALSE(widget.spinner().Enabled());
  widget.setEnabled(true);
  EXPECT_TRUE(widget.spinner().Enabled());

  // A disabled parent disables it for Qt, not the spinner's stored state.
  QWidget parent;
  auto* child = new SpinnerWidget(&parent);
  parent.setEnabled(false);
  EXPECT_FALSE(child->isEnabled());
  EXPECT_TRUE(child->spinner().Enabled());

  QPalette palette = widget.palette();
  palette.setColor(QPalette::Text, QColor(200, 0, 0));
  palette.setColor(QPalette::Base, QColor(0, 0, 50));
  widget.setPalette(palette);
  EXPECT_EQ(widget.spinner().ForeColor(), 0x0000C8u);
  EXPECT_EQ(widget.spinner().BackColor(), 0x320000u);

  QFont bold = widget.font();
  bold.setBold(true);
  widget.setFont(bold);
  EXPECT_TRUE(widget.spinner().Font()->Bold());
  tk::FontRef italic = tk::MakeFont(*widget.spinner().Font());
  italic->Italic = true;
  widget.spinner().Font(italic);
  EXPECT_TRUE(widget.font().italic());
}

}  // namespace
}  // namespace tolvane::testing
