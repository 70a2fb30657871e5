#include <gtest/gtest.h>

#include <QFormLayout>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/qt_widget/dialog_stage.h"
#include "tests/scenario/scenario_gtest.h"

namespace tolvane::testing {
namespace {

using Log = std::vector<std::string>;

// Records the spinner's focus notifications, in order, ahead of its own
// handlers.
void Listen(qt::SpinnerWidget& widget, Log& log, const std::string& who) {
  auto& text = const_cast<tk::TextBox&>(widget.spinner().TextBoxChild());
  auto& bar = const_cast<tk::ScrollBar&>(widget.spinner().ScrollBarChild());
  tk::Container& host = widget.spinner().ContainerOf();
  const auto record = [&log](tk::Handler<void()>& notice, std::string name) {
    notice = [&log, name = std::move(name), inner = notice] {
      log.push_back(name);
      if (inner) inner();
    };
  };
  record(text.events.GotFocus, who + "text.GotFocus");
  record(text.events.LostFocus, who + "text.LostFocus");
  record(bar.events.GotFocus, who + "bar.GotFocus");
  record(host.events.ExitFocus, who + "ExitFocus");
}

struct NoticeRow {
  std::string name;
  std::function<void(DialogStage&)> act;
  Log log;
  friend void PrintTo(const NoticeRow& row, std::ostream* os) { *os << row.name; }
};

void ActivateOther(DialogStage& s) {
  QWidget other;
  other.show();
  other.activateWindow();
  (void)QTest::qWaitForWindowActive(&other);
  other.close();
  s.dialog->activateWindow();
  (void)QTest::qWaitForWindowActive(s.dialog.get());
  DialogStage::Settle();
}

// The notifications a toolkit window delivers for the same moves.
std::vector<NoticeRow> NoticeRows() {
  const Log in{"text.GotFocus"};
  const Log inAndOut{"text.GotFocus", "text.LostFocus", "ExitFocus"};
  return {
      {"Tab in", [](DialogStage& s) { s.PressKey(Qt::Key_Tab); }, in},
      {"Tab in and out",
       [](DialogStage& s) {
         s.PressKey(Qt::Key_Tab);
         s.PressKey(Qt::Key_Tab);
       },
       inAndOut},
      {"Tab in, Shift+Tab out",
       [](DialogStage& s) {
         s.PressKey(Qt::Key_Tab);
         s.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
       },
       inAndOut},
      {"Tab in, click the line edit",
       [](DialogStage& s) {
         s.PressKey(Qt::Key_Tab);
         s.Click(*s.before);
       },
       inAndOut},
      {"arrow click from the line edit", [](DialogStage& s) { s.ClickArrow(false); },
       Log{"bar.GotFocus", "text.GotFocus"}},
      {"arrow click from the text",
       [](DialogStage& s) {
         s.PressKey(Qt::Key_Tab);
         s.ClickArrow(true);
       },
       in},  // while focus is inside, the scroll bar takes none
      {"another window taking focus and giving it back",
       [](DialogStage& s) {
         s.PressKey(Qt::Key_Tab);
         ActivateOther(s);
       },
       in},
      {"hidden while focused",
       [](DialogStage& s) {
         s.PressKey(Qt::Key_Tab);
         s.widget->hide();
       },
       inAndOut},
      {"disabled while focused",
       [](DialogStage& s) {
         s.PressKey(Qt::Key_Tab);
         s.widget->setEnabled(false);
       },
       inAndOut},
  };
}

class WidgetFocusNotices : public ::testing::TestWithParam<NoticeRow> {};

TEST_P(WidgetFocusNotices, ArriveAsInAToolkitWindow) {
  DialogStage stage;
  Log log;
  Listen(*stage.widget, log, "");
  stage.Start();
  GetParam().act(stage);
  EXPECT_EQ(log, GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(Widget, WidgetFocusNotices, ::testing::ValuesIn(NoticeRows()),
                         RowName<NoticeRow>);

TEST(WidgetFocusNoticesTwo, OneSpinnerIsLeftBeforeTheNextIsEnteredWhicheverWasMadeFirst) {
  DialogStage stage;
  // Made after the stage's spinner, placed before it in tab order.
  auto* first = new qt::SpinnerWidget;
  qobject_cast<QFormLayout*>(stage.dialog->layout())->insertRow(1, QStringLiteral("First:"), first);
  QWidget::setTabOrder(stage.before, first);
  QWidget::setTabOrder(first, stage.widget);
  Log log;
  Listen(*first, log, "first.");
  Listen(*stage.widget, log, "second.");
  stage.Start();
  stage.PressKey(Qt::Key_Tab);
  stage.PressKey(Qt::Key_Tab);
  stage.PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(log, (Log{"first.text.GotFocus", "first.text.LostFocus", "first.ExitFocus",
                      "second.text.GotFocus", "second.text.LostFocus", "second.ExitFocus",
                      "first.bar.GotFocus", "first.text.GotFocus"}));
}

}  // namespace
}  // namespace tolvane::testing
