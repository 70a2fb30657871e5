#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include "tests/qt/bare_controls.h"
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
