#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "toolkit/container.h"
#include "toolkit/window.h"

namespace tk::qt {

class QtToolkit;

// tk::Container as a plain QWidget child of the window. Its paint event
// delivers Paint; its size is given in twips and its scale is pixels.
class QtContainer final : public QWidget, public tk::Container {
 public:
  QtContainer(QtToolkit& toolkit, const ContainerSettings& settings, FontRef ambientFont,
              QWidget& parent);

  TextBox& AddTextBox() override;
  ScrollBar& AddScrollBar() override;

  Colour BackColor() const override { return backColour_; }
  void SetBackColor(Colour colour) override;
  Colour ForeColor() const override { return foreColour_; }
  void SetForeColor(Colour colour) override;
  bool Enabled() const override;
  void SetEnabled(bool enabled) override;
  FontRef Font() const override { return font_; }

  float Width() const override;
  void SetWidth(float twips) override;
  float Height() const override;
  void SetHeight(float twips) override;
  float ScaleWidth() const override;
  float ScaleHeight() const override;
  float TextHeight(std::string_view text) const override;

  WindowHandle Handle() const override;
  void Refresh() override;
  void PropertyChanged(std::string_view name) override;
  bool AmbientUserMode() const override { return userMode_; }
  FontRef AmbientFont() const override { return ambientFont_; }
  Toolkit& Services() const override;

  // Backend side: focus left this container and all its children.
  void DeliverExitFocus();
  // The children, in creation (tab) order.
  const std::vector<QWidget*>& Children() const { return children_; }
  // Names of the stored properties changed since the host last saved.
  const std::vector<std::string>& ChangedProperties() const { return changed_; }
  // Told the name of each changed notice as it comes, for a host that
  // announces property changes (the Qt widget's signals).
  std::function<void(std::string_view name)> changeWatcher;

  // The background colour as the container paints it.
  QColor BackColour() const;
  // A child's palette with the container's colours over it: the background
  // as Window, the foreground as WindowText. The container keeps the
  // palette it inherits, so that its children need no palette change of
  // their own; the scroll bar draws with this one.
  QPalette ShownPalette(const QPalette& over) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void DeliverPaint();
  // The palette with these background and foreground colours set over it.
  static QPalette WithColours(const QPalette& over, const QColor& back, const QColor& fore);

  QtToolkit& toolkit_;
  FontRef font_;
  FontRef ambientFont_;
  Colour backColour_;
  Colour foreColour_;
  bool userMode_;
  bool painted_ = false;
  std::vector<QWidget*> children_;  // owned by Qt's parent tree
  std::vector<std::string> changed_;
};

}  // namespace tk::qt
