#pragma once

#include <QWidget>
#include <vector>

#include "toolkit/qt/focus_tracker.h"
#include "toolkit/window.h"

namespace tk::qt {

class QtButton;
class QtToolkit;

// tk::Window as a top-level QWidget whose client area is the given size.
// Enter and Escape are window shortcuts, so they press the default and
// cancel buttons whichever control has focus.
class QtWindow final : public QWidget, public tk::Window, public FocusScope {
 public:
  QtWindow(QtToolkit& toolkit, const WindowSettings& settings);
  ~QtWindow() override;

  Label& AddLabel(const LabelSettings& settings) override;
  Button& AddButton(const ButtonSettings& settings) override;
  Container& AddContainer(const ContainerSettings& settings) override;

  void Show() override;
  void Unload() override;
  bool IsLoaded() const override { return loaded_; }

  std::string Caption() const override { return caption_; }
  float ClientWidth() const override;
  float ClientHeight() const override;

  // Backend side: the program's view of focus in this window.
  FocusTracker& Focus() override { return focus_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Control {
    int tabIndex;
    QWidget* widget;  // owned by Qt's parent tree
  };

  template <class Widget>
  Widget& Add(Widget* widget, int tabIndex);
  std::vector<QWidget*> ControlsInTabOrder() const;
  std::vector<QWidget*> FocusChain() const;
  void ApplyTabOrder();
  void AddShortcut(Qt::Key key, void (QtWindow::*press)());
  void PressDefault();
  void PressCancel();
  void MarkUnloaded();

  QtToolkit& toolkit_;
  std::string caption_;
  FontRef font_;
  FocusTracker focus_;
  std::vector<Control> controls_;  // in creation order
  QtButton* defaultButton_ = nullptr;
  QtButton* cancelButton_ = nullptr;
  bool loaded_ = true;
  bool placed_ = false;
};

}  // namespace tk::qt
