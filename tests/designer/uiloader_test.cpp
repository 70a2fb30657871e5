#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QTest>
#include <QUiLoader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <memory>

// Built without the widget library: everything here reaches the widget
// through the Designer plugin, as QUiLoader and Designer do.
namespace {

const QString kClassName = QStringLiteral("tolvane::qt::SpinnerWidget");

// Looks in the build tree's plugin folder as well, unless the run is about
// the installed plugin, found through QT_PLUGIN_PATH.
std::unique_ptr<QUiLoader> MakeLoader() {
  auto loader = std::make_unique<QUiLoader>();
  if (qEnvironmentVariableIsEmpty("TOLVANE_INSTALLED_PLUGIN_ONLY")) {
    loader->addPluginPath(QStringLiteral(TOLVANE_DESIGNER_PLUGIN_DIR));
  }
  return loader;
}

std::unique_ptr<QWidget> LoadOrderDialog() {
  QFile file(QStringLiteral(TOLVANE_ORDER_DIALOG_UI));
  if (!file.open(QIODevice::ReadOnly)) return nullptr;
  return std::unique_ptr<QWidget>(MakeLoader()->load(&file));
}

TEST(UiLoader, BuildsTheSpinnerWithTheFilesProperties) {
  EXPECT_TRUE(MakeLoader()->availableWidgets().contains(kClassName));
  const std::unique_ptr<QWidget> dialog = LoadOrderDialog();
  ASSERT_NE(dialog, nullptr);
  auto* spinner = dialog->findChild<QWidget*>(QStringLiteral("amount"));
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->metaObject()->className(), kClassName.toStdString());
  EXPECT_EQ(spinner->property("minimum").toInt(), 10);
  EXPECT_EQ(spinner->property("maximum").toInt(), 200);
  EXPECT_EQ(spinner->property("singleStep").toInt(), 5);
  EXPECT_EQ(spinner->property("value").toInt(), 45);
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("amountLabel"))->buddy(), spinner);
}

TEST(UiLoader, TheLoadedSpinnerTakesKeysAndSignals) {
  const std::unique_ptr<QWidget> dialog = LoadOrderDialog();
  ASSERT_NE(dialog, nullptr);
  auto* spinner = dialog->findChild<QWidget*>(QStringLiteral("amount"));
  ASSERT_NE(spinner, nullptr);
  QSignalSpy valueChanged(spinner, SIGNAL(valueChanged(int)));
  dialog->show();
  dialog->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  spinner->setFocus();
  ASSERT_NE(QApplication::focusWidget(), nullptr);

  // Down steps toward the larger bound.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(spinner->property("value").toInt(), 50);
  ASSERT_EQ(valueChanged.count(), 1);
  EXPECT_EQ(valueChanged.at(0).at(0), 50);
}

TEST(DesignerPlugin, NamesTheWidgetItsHeaderAndItsDesignableProperties) {
  QPluginLoader loader(QStringLiteral(TOLVANE_DESIGNER_PLUGIN));
  auto* plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader.instance());
  ASSERT_NE(plugin, nullptr) << loader.errorString().toStdString();
  EXPECT_EQ(plugin->name().toStdString(), kClassName.toStdString());
  EXPECT_FALSE(plugin->isContainer());
  EXPECT_FALSE(plugin->icon().isNull());
  EXPECT_TRUE(QFile::exists(QStringLiteral(TOLVANE_SOURCE_DIR "/") + plugin->includeFile()));
  EXPECT_TRUE(plugin->domXml().contains(QStringLiteral("class=\"%1\"").arg(kClassName)));

  const std::unique_ptr<QWidget> widget(plugin->createWidget(nullptr));
  ASSERT_NE(widget, nullptr);
  const QMetaObject& meta = *widget->metaObject();
  EXPECT_EQ(meta.className(), kClassName.toStdString());
  for (const char* name : {"minimum", "maximum", "value", "singleStep"}) {
    const int index = meta.indexOfProperty(name);
    ASSERT_GE(index, 0) << name;
    EXPECT_TRUE(meta.property(index).isDesignable()) << name;
    EXPECT_TRUE(meta.property(index).hasNotifySignal()) << name;
  }
  EXPECT_EQ(meta.userProperty().name(), QByteArray("value"));
}

}  // namespace

void ReadmeSnippet_designer_uiloader();

// The README's QUiLoader snippet as written, finding the plugin through the
// library paths as it would through QT_PLUGIN_PATH.
TEST(ReadmeSnippets, DesignerUiLoader) {
  QCoreApplication::addLibraryPath(QStringLiteral(TOLVANE_PLUGINS_DIR));
  ReadmeSnippet_designer_uiloader();
  QCoreApplication::removeLibraryPath(QStringLiteral(TOLVANE_PLUGINS_DIR));
}
