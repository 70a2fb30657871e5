#pragma once

#include <QWidget>
#include <memory>
#include <vector>

#include "toolkit/qt/focus_tracker.h"
#include "toolkit/window.h"

namespace tk::qt {

class QtButton;
class QtToolkit;

// The top-level QWidget behind a tk::Window, whose client area is the given
// size. Enter and Escape are window shortcuts, so they press the default and
// cancel buttons whichever control has focus. The host holds it through
// OwnedWindow.
class QtWindow final : public QWidget, public FocusScope {
 public:
  QtWindow(QtToolkit& toolkit, const WindowSettings& settings);
  ~QtWindow() override;

  Label& AddLabel(const LabelSettings& settings);
  Button& AddButton(const ButtonSettings& settings);
  Container& AddContainer(const ContainerSettings& settings);

  void Show();
  void Unload();
  bool IsLoaded() const { return loaded_; }

  std::string Caption() const { return caption_; }
  float ClientWidth() const;
  float ClientHeight() const;

  // Backend side: the program's view of focus in this window.
  FocusTracker& Focus() override { return focus_; }

  // Its owner let it go: it unloads and notifies nothing more, and goes
  // as toolkit/qt/retire.h says (later, from inside a notification).
  static void Retire(QtWindow* window);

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

// tk::Window as the host holds it: a QtWindow, retired when this goes.
class OwnedWindow final : public tk::Window {
 public:
  explicit OwnedWindow(QtWindow* window) : window_(window) {}

  Label& AddLabel(const LabelSettings& settings) override { return window_->AddLabel(settings); }
  Button& AddButton(const ButtonSettings& settings) override {
    return window_->AddButton(settings);
  }
  Container& AddContainer(const ContainerSettings& settings) override {
    return window_->AddContainer(settings);
  }
  void Show() override { window_->Show(); }
  void Unload() override { window_->Unload(); }
  bool IsLoaded() const override { return window_->IsLoaded(); }
  std::string Caption() const override { return window_->Caption(); }
  float ClientWidth() const override { return window_->ClientWidth(); }
  float ClientHeight() const override { return window_->ClientHeight(); }

  QtWindow& Widget() const { return *window_; }

 private:
  struct Retire {
    void operator()(QtWindow* window) const { QtWindow::Retire(window); }
  };
  std::unique_ptr<QtWindow, Retire> window_;
};

}  // namespace tk::qt
