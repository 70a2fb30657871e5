#include "adapters/qt/designer/spinner_widget_plugin.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "adapters/qt/spinner_widget.h"

namespace tolvane::qt {

SpinnerWidgetPlugin::SpinnerWidgetPlugin(QObject* parent) : QObject(parent) {}

QString SpinnerWidgetPlugin::name() const { return QStringLiteral("tolvane::qt::SpinnerWidget"); }

QString SpinnerWidgetPlugin::group() const { return QStringLiteral("Input Widgets"); }

QString SpinnerWidgetPlugin::toolTip() const {
  return QStringLiteral("Tolvane spinner: a 16-bit value with a text box and a scroll bar");
}

QString SpinnerWidgetPlugin::whatsThis() const {
  return QStringLiteral(
      "Edits one 16-bit integer between two bounds by typing, the Up and Down keys or the "
      "scroll bar's arrows. Up and the top arrow step toward minimum.");
}

QString SpinnerWidgetPlugin::includeFile() const {
  return QStringLiteral("adapters/qt/spinner_widget.h");
}

QIcon SpinnerWidgetPlugin::icon() const {
  // A picture of the widget itself, on a square as the widget box's icons.
  SpinnerWidget sample;
  sample.setValue(1);
  const int height = sample.sizeHint().height();
  sample.resize(2 * height, height);
  QPixmap square(2 * height, 2 * height);
  square.fill(Qt::transparent);
  QPainter(&square).drawPixmap(0, height / 2, sample.grab());
  return QIcon(square);
}

bool SpinnerWidgetPlugin::isContainer() const { return false; }

QWidget* SpinnerWidgetPlugin::createWidget(QWidget* parent) {
  // Designer and QUiLoader take ownership, as with every widget plugin.
  return new SpinnerWidget(parent);
}

bool SpinnerWidgetPlugin::isInitialized() const { return initialized_; }

void SpinnerWidgetPlugin::initialize(QDesignerFormEditorInterface* /*core*/) {
  initialized_ = true;
}

QString SpinnerWidgetPlugin::domXml() const {
  return QStringLiteral(
      "<ui language=\"c++\" displayname=\"Tolvane spinner\">\n"
      " <widget class=\"tolvane::qt::SpinnerWidget\" name=\"spinner\"/>\n"
      "</ui>\n");
}

}  // namespace tolvane::qt
