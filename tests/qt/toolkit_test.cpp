#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <vector>

#include "tests/qt/bare_controls.h"
#include "toolkit/qt/colours.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/native.h"

namespace tolvane::testing {
namespace {

TEST(QtToolkit, TwipsFollowTheScreensLogicalDpi) {
  const tk::qt::QtToolkit& toolkit = TestToolkit();
  const QScreen& screen = *QGuiApplication::primaryScreen();
  EXPECT_FLOAT_EQ(toolkit.TwipsPerPixelX(),
                  1440.0f / static_cast<float>(screen.logicalDotsPerInchX()));
  EXPECT_FLOAT_EQ(toolkit.TwipsPerPixelY(),
                  1440.0f / static_cast<float>(screen.logicalDotsPerInchY()));
}

TEST(QtContainer, TextHeightMeasuresTheFontObjectAsItIsNow) {
  BareControls f;
  const tk::FontRef font = f.host.Font();
  font->Size = 80000;
  const float small = f.host.TextHeight("1");
  font->Size = 240000;
  const float large = f.host.TextHeight("1");
  EXPECT_GT(large, small * 2);
  const QFontMetrics metrics(tk::qt::ToQFont(*font), &tk::qt::NativeWidget(f.host));
  EXPECT_EQ(large, static_cast<float>(metrics.height()));
  EXPECT_EQ(f.host.TextHeight("1\n2"), large * 2);
}

TEST(QtContainer, SystemColourIndexFiveGivesTheBaseColour) {
  BareControls f;
  f.host.SetBackColor(tk::kWindowBackground);
  f.text.SetBackColor(0x0000FF00u);
  EXPECT_EQ(tk::qt::NativeWidget(f.host).palette().color(QPalette::Window),
            QApplication::palette().color(QPalette::Base));
  EXPECT_EQ(tk::qt::NativeWidget(f.text).palette().color(QPalette::Base), QColor(0, 255, 0));
  EXPECT_EQ(f.text.BackColor(), 0x0000FF00u);
}

// The container and the text box show their own colours whatever palette
// the window around them takes later, as they do when it had it first.
TEST(QtContainer, OwnColoursStayWhenTheWindowsPaletteChanges) {
  BareControls f;
  const QPalette system = QApplication::palette();
  QPalette dark = tk::qt::NativeWidget(*f.window).palette();
  for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
    dark.setColor(role, QColor(0, 0, 64));
  }
  for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
    dark.setColor(role, QColor(255, 255, 0));
  }
  tk::qt::NativeWidget(*f.window).setPalette(dark);

  const QPalette host = tk::qt::NativeWidget(f.host).palette();
  EXPECT_EQ(host.color(QPalette::Active, QPalette::Window),
            tk::qt::ResolveColour(f.host.BackColor(), system));
  EXPECT_EQ(host.color(QPalette::Active, QPalette::WindowText),
            tk::qt::ResolveColour(f.host.ForeColor(), system));
  const QPalette text = tk::qt::NativeWidget(f.text).palette();
  EXPECT_EQ(text.color(QPalette::Active, QPalette::Base),
            tk::qt::ResolveColour(f.text.BackColor(), system));
  EXPECT_EQ(text.color(QPalette::Active, QPalette::Text),
            tk::qt::ResolveColour(f.text.ForeColor(), system));
}

TEST(QtContainer, EachContainerShowsItsOwnColoursWhateverTheOthersAsked) {
  // Containers of one window, each given one colour in turn: the same one
  // again after another, and again after the window's own palette changed.
  BareControls f;
  QWidget& window = tk::qt::NativeWidget(*f.window);
  const tk::Colour defaultBack = tk::SystemColour(15);
  const tk::Colour defaultFore = tk::SystemColour(18);
  struct Asked {
    tk::Colour back;
    tk::Colour fore;
    bool newWindowPalette;
  };
  const Asked rows[] = {
      {0x000000FFu, defaultFore, false}, {0x0000FF00u, defaultFore, false},
      {0x000000FFu, defaultFore, false}, {defaultBack, 0x00FF0000u, false},
      {0x000000FFu, defaultFore, true},  {defaultBack, 0x00FF0000u, false},
  };
  std::vector<tk::Container*> hosts;
  for (const Asked& row : rows) {
    if (row.newWindowPalette) {
      QPalette changed = window.palette();
      changed.setColor(QPalette::Disabled, QPalette::WindowText, QColor(1, 2, 3));
      window.setPalette(changed);
    }
    tk::Container& host =
        f.window->AddContainer({{120, 700, 1305, 315}, static_cast<int>(hosts.size()) + 3});
    host.SetBackColor(row.back);
    host.SetForeColor(row.fore);
    hosts.push_back(&host);
  }
  const QPalette system = QApplication::palette();
  for (std::size_t i = 0; i < hosts.size(); ++i) {
    const QPalette shown = tk::qt::NativeWidget(*hosts[i]).palette();
    EXPECT_EQ(shown.color(QPalette::Active, QPalette::Window),
              tk::qt::ResolveColour(rows[i].back, system))
        << i;
    EXPECT_EQ(shown.color(QPalette::Inactive, QPalette::WindowText),
              tk::qt::ResolveColour(rows[i].fore, system))
        << i;
    EXPECT_EQ(shown.color(QPalette::Disabled, QPalette::WindowText),
              window.palette().color(QPalette::Disabled, QPalette::WindowText))
        << i;
  }
}

TEST(QtToolkit, WarningIsModalWithTheProgramNameAsTitle) {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    box->button(QMessageBox::Ok)->click();
  });
  TestToolkit().MsgBoxExclamation("Property Load Error");
  EXPECT_EQ(title, QGuiApplication::applicationDisplayName());
  EXPECT_EQ(text, QStringLiteral("Property Load Error"));
  EXPECT_EQ(icon, QMessageBox::Warning);
}

TEST(QtToolkit, RunEndsWhenTheLastWindowUnloads) {
  tk::qt::QtToolkit& toolkit = TestToolkit();
  auto first = toolkit.NewWindow({"First", 2000, 1000, true});
  auto second = toolkit.NewWindow({"Second", 2000, 1000, true});
  first->Show();
  second->Show();
  QTimer::singleShot(0, [&] { first->Unload(); });
  QTimer::singleShot(20, [&] {
    EXPECT_TRUE(second->IsLoaded());
    second->Unload();
  });
  EXPECT_EQ(toolkit.Run(), 0);
  EXPECT_FALSE(first->IsLoaded());
  EXPECT_FALSE(second->IsLoaded());
}

}  // namespace
}  // namespace tolvane::testing
