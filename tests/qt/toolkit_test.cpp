#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTimer>
#include <vector>

#include "tests/qt/bare_controls.h"
#include "toolkit/qt/colours.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/native.h"

// Qt's own: the style option a scroll bar paints with (QScrollBar's friend).
QStyleOptionSlider qt_qscrollbarStyleOption(QScrollBar* scrollBar);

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

// What a container shows: the colour it paints where no child covers it
// (BareControls puts the text box at x 1..61 and the bar at x 68..84).
QColor BackgroundShown(tk::Container& host) {
  return tk::qt::NativeWidget(host).grab().toImage().pixelColor(64, 10);
}

// The palette the scroll bar is drawn with: Qt's style option for it.
QPalette BarDrawsWith(tk::ScrollBar& bar) {
  return qt_qscrollbarStyleOption(&tk::qt::NativeWidget(bar)).palette;
}

// Whether some pixel of the scroll bar is strongly of this hue: its arrows
// are drawn in the container's foreground.
bool BarShowsHue(tk::ScrollBar& bar, const QColor& hue) {
  const QImage image = tk::qt::NativeWidget(bar).grab().toImage();
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      const int r = p.red();
      const int g = p.green();
      const int b = p.blue();
      const bool strong =
          (hue.red() > 128 ? r : -r) + (hue.green() > 128 ? g : -g) + (hue.blue() > 128 ? b : -b) >
          hue.red() + hue.green() + hue.blue() - 255 + 60;
      if (strong) return true;
    }
  }
  return false;
}

TEST(QtContainer, SystemColourIndexFiveGivesTheBaseColour) {
  BareControls f;
  f.host.SetBackColor(tk::kWindowBackground);
  f.text.SetBackColor(0x0000FF00u);
  EXPECT_EQ(BackgroundShown(f.host), QApplication::palette().color(QPalette::Base));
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

  EXPECT_EQ(BackgroundShown(f.host), tk::qt::ResolveColour(f.host.BackColor(), system));
  const QPalette bar = BarDrawsWith(f.bar);
  EXPECT_EQ(bar.color(QPalette::Active, QPalette::Window),
            tk::qt::ResolveColour(f.host.BackColor(), system));
  EXPECT_EQ(bar.color(QPalette::Active, QPalette::WindowText),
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
  const tk::Colour red = 0x000000FFu;
  const tk::Colour green = 0x0000FF00u;
  const tk::Colour blue = 0x00FF0000u;
  struct Asked {
    tk::Colour back;
    tk::Colour fore;
    bool newWindowPalette;
  };
  const Asked rows[] = {
      {red, defaultFore, false},  {green, defaultFore, false}, {red, defaultFore, false},
      {defaultBack, blue, false}, {red, defaultFore, true},    {defaultBack, blue, false},
  };
  struct Made {
    tk::Container* host;
    tk::ScrollBar* bar;
  };
  std::vector<Made> made;
  for (const Asked& row : rows) {
    if (row.newWindowPalette) {
      QPalette changed = window.palette();
      changed.setColor(QPalette::Window, QColor(1, 2, 3));
      window.setPalette(changed);
    }
    tk::Container& host =
        f.window->AddContainer({{120, 700, 1305, 315}, static_cast<int>(made.size()) + 3});
    tk::ScrollBar& bar = host.AddScrollBar();
    bar.Move(68, 0, 16, 21);
    host.SetBackColor(row.back);
    host.SetForeColor(row.fore);
    made.push_back({&host, &bar});
  }
  const QPalette system = QApplication::palette();
  for (std::size_t i = 0; i < made.size(); ++i) {
    EXPECT_EQ(BackgroundShown(*made[i].host), tk::qt::ResolveColour(rows[i].back, system)) << i;
    EXPECT_EQ(BarDrawsWith(*made[i].bar).color(QPalette::Inactive, QPalette::WindowText),
              tk::qt::ResolveColour(rows[i].fore, system))
        << i;
    EXPECT_EQ(BarShowsHue(*made[i].bar, QColor(0, 0, 255)), rows[i].fore == blue) << i;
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
