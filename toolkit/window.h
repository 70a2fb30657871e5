#pragma once

#include <string>

#include "toolkit/container.h"
#include "toolkit/handler.h"
#include "toolkit/lifeline.h"
#include "toolkit/types.h"

namespace tk {

struct LabelSettings {
  std::string caption;  // "&" marks the access key
  Rect twips;
  int tabIndex = 0;
  bool autoSize = false;  // the label sizes itself to its caption
  bool wordWrap = false;
};

struct ButtonSettings {
  std::string caption;
  Rect twips;
  int tabIndex = 0;
  bool isDefault = false;  // pressed by Enter anywhere in the window
  bool isCancel = false;   // pressed by Escape anywhere in the window
};

struct ContainerSettings {
  Rect twips;
  int tabIndex = 0;
  bool userMode = true;  // false while the host is being designed
};

class Label {
 public:
  virtual ~Label() = default;
  virtual std::string Caption() const = 0;
  virtual Rect Bounds() const = 0;  // twips
};

struct ButtonEvents {
  Handler<void()> Click;
};

class Button {
 public:
  virtual ~Button() = default;
  virtual std::string Caption() const = 0;
  virtual bool HasFocus() const = 0;
  virtual void SetFocus() = 0;
  virtual Rect Bounds() const = 0;  // twips

  // Ends when the button goes (with its window).
  const Lifeline& Life() const { return life_; }

  ButtonEvents events;

 private:
  Lifeline life_;
};

struct WindowSettings {
  std::string caption;
  float clientWidth = 0;   // twips
  float clientHeight = 0;  // twips
  bool centred = true;     // in the centre of the screen when first shown
};

// A top-level window. It owns every control added to it; references stay
// valid for the window's lifetime. Tab order follows tabIndex; an access
// key on a label moves focus to the next control in tab order that can
// take it. Enter presses the default button, Escape the cancel button.
class Window {
 public:
  virtual ~Window() = default;

  virtual Label& AddLabel(const LabelSettings& settings) = 0;
  virtual Button& AddButton(const ButtonSettings& settings) = 0;
  virtual Container& AddContainer(const ContainerSettings& settings) = 0;

  // Shows the window and gives focus to the first control in tab order that
  // can take it.
  virtual void Show() = 0;
  // Closes the window; the object itself lives on until its owner drops it.
  // Closing by the window frame does the same.
  virtual void Unload() = 0;
  virtual bool IsLoaded() const = 0;

  virtual std::string Caption() const = 0;
  virtual float ClientWidth() const = 0;   // twips
  virtual float ClientHeight() const = 0;  // twips

  // Ends when the window object goes. A handler may destroy it: what the
  // backend still runs afterwards watches this (toolkit/lifeline.h).
  const Lifeline& Life() const { return life_; }

 private:
  Lifeline life_;
};

}  // namespace tk
