#pragma once

#include "toolkit/handler.h"
#include "toolkit/lifeline.h"
#include "toolkit/types.h"

namespace tk {

struct ScrollBarEvents {
  // For every change of Value, by the user or by code, before the change
  // returns.
  Handler<void()> Change;
  Handler<void()> GotFocus;
};

// A vertical scroll bar holding 16-bit Min, Max, Value and SmallChange.
//
// Min may exceed Max; the allowed values are those between the two. The top
// arrow moves Value by SmallChange toward Min, the bottom arrow toward Max,
// never past them. While the user holds an arrow with the mouse the scroll
// bar's window holds the mouse capture (Toolkit::GetCapture returns
// Handle()). Pressing an arrow gives the scroll bar focus when TabStop is
// true, as a native scroll bar does. The capture ends when the press ends in
// any way: the button released anywhere, the bar disabled or hidden, or a
// modal window opened over it. Disabling the bar while it holds focus moves
// focus to no control.
//
// Assigning Min or Max so that Value falls outside the new range moves
// Value to the nearest allowed end and delivers Change. Assigning Value
// outside the range throws tk::Error 380 and changes nothing. Assigning the
// value it already holds delivers nothing. SmallChange must be 1..32767;
// anything else throws tk::Error 380.
class ScrollBar {
 public:
  virtual ~ScrollBar() = default;

  virtual Int16 Min() const = 0;
  virtual void SetMin(Int16 min) = 0;
  virtual Int16 Max() const = 0;
  virtual void SetMax(Int16 max) = 0;
  virtual Int16 Value() const = 0;
  virtual void SetValue(Int16 value) = 0;
  virtual Int16 SmallChange() const = 0;
  virtual void SetSmallChange(Int16 step) = 0;
  // The step of a click in the track beside the thumb, toward the click,
  // never past a bound; 0 (the start) steps it by SmallChange. Negative
  // throws tk::Error 380.
  virtual Int16 LargeChange() const = 0;
  virtual void SetLargeChange(Int16 step) = 0;

  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool TabStop() const = 0;
  virtual void SetTabStop(bool tabStop) = 0;
  virtual bool HasFocus() const = 0;

  // Width in the container's pixels.
  virtual float Width() const = 0;
  virtual void SetWidth(float width) = 0;
  virtual void Move(float left, float top, float width, float height) = 0;
  virtual Rect Bounds() const = 0;

  virtual WindowHandle Handle() const = 0;

  // Ends when the scroll bar goes.
  const Lifeline& Life() const { return life_; }

  ScrollBarEvents events;

 private:
  Lifeline life_;
};

}  // namespace tk
