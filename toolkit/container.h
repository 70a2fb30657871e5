#pragma once

#include <string>
#include <string_view>

#include "toolkit/font.h"
#include "toolkit/handler.h"
#include "toolkit/lifeline.h"
#include "toolkit/load_report.h"
#include "toolkit/property_bag.h"
#include "toolkit/scroll_bar.h"
#include "toolkit/text_box.h"
#include "toolkit/types.h"

namespace tk {

class Toolkit;

struct ContainerEvents {
  // The container needs repainting. Its children paint themselves.
  Handler<void()> Paint;
  // The host hands the control its stored property set.
  Handler<void(PropertyBag&)> ReadProperties;
  // The host asks the control to save its property set.
  Handler<void(PropertyBag&)> WriteProperties;
  // Focus has left the container and all its children.
  Handler<void()> ExitFocus;
};

// The composite-control container a custom control is built on. Its own
// size is in twips; its scale (children, ScaleWidth/ScaleHeight, TextHeight)
// is in pixels. Destroying it (or its window) delivers no notification of
// its own or of its children.
class Container {
 public:
  virtual ~Container() = default;

  // Children are owned by the container; creation order is tab order.
  virtual TextBox& AddTextBox() = 0;
  virtual ScrollBar& AddScrollBar() = 0;

  virtual Colour BackColor() const = 0;
  virtual void SetBackColor(Colour colour) = 0;
  virtual Colour ForeColor() const = 0;
  virtual void SetForeColor(Colour colour) = 0;
  virtual bool Enabled() const = 0;
  // Disabling it while a child holds focus moves focus to no control, as
  // disabling that child would.
  virtual void SetEnabled(bool enabled) = 0;

  // The container's own font object, used to measure text.
  virtual FontRef Font() const = 0;

  virtual float Width() const = 0;  // twips
  virtual void SetWidth(float twips) = 0;
  virtual float Height() const = 0;  // twips
  virtual void SetHeight(float twips) = 0;
  virtual float ScaleWidth() const = 0;   // pixels
  virtual float ScaleHeight() const = 0;  // pixels
  // Height in pixels of the text drawn in the container's Font.
  virtual float TextHeight(std::string_view text) const = 0;

  virtual WindowHandle Handle() const = 0;
  // Repaints now: delivers Paint before returning.
  virtual void Refresh() = 0;
  // Tells the host that a stored property changed, so it saves the set later.
  virtual void PropertyChanged(std::string_view name) = 0;

  // Ambient properties of the host.
  virtual bool AmbientUserMode() const = 0;  // true in a running program
  virtual FontRef AmbientFont() const = 0;

  virtual Toolkit& Services() const = 0;

  // Host side: hands the control its stored set / asks it to write one.
  void LoadProperties(PropertyBag& bag) { Notify(events.ReadProperties, bag); }
  // The same, adding to report each step of the load that failed: the
  // entry, its error and what was stored. Nothing else changes.
  void LoadProperties(PropertyBag& bag, LoadReport& report) {
    ReportingPropertyBag reporting(bag, report);
    Notify(events.ReadProperties, reporting);
  }
  void SaveProperties(PropertyBag& bag) { Notify(events.WriteProperties, bag); }

  // Control side: raises one of the control's own events (by member id) to
  // the host's handler, if any. The handler may destroy the control or the
  // window (toolkit/lifeline.h).
  void RaiseEvent(int eventId) { Notify(hostEvents, eventId); }

  // Ends when the container goes (with its window); its children go with it.
  const Lifeline& Life() const { return life_; }

  ContainerEvents events;
  Handler<void(int eventId)> hostEvents;

 private:
  Lifeline life_;
};

}  // namespace tk
