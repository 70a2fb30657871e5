#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

namespace tolvane::qt {

// Puts SpinnerWidget in Qt Designer's widget box and lets QUiLoader build
// it from a .ui file. It only names and creates the widget.
class SpinnerWidgetPlugin final : public QObject, public QDesignerCustomWidgetInterface {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
  Q_INTERFACES(QDesignerCustomWidgetInterface)

 public:
  explicit SpinnerWidgetPlugin(QObject* parent = nullptr);

  QString name() const override;
  QString group() const override;
  QString toolTip() const override;
  QString whatsThis() const override;
  // The header as the installed package and this source tree both reach it.
  QString includeFile() const override;
  QIcon icon() const override;
  bool isContainer() const override;
  QWidget* createWidget(QWidget* parent) override;
  bool isInitialized() const override;
  void initialize(QDesignerFormEditorInterface* core) override;
  // What Designer drops on a form: the class and its first object name.
  QString domXml() const override;

 private:
  bool initialized_ = false;
};

}  // namespace tolvane::qt
