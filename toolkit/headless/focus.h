#pragma once

#include "toolkit/lifeline.h"

namespace tk::headless {

class HeadlessContainer;
class HeadlessWindow;
class FocusTracker;

// A control that can hold the keyboard focus of its window.
class FocusTarget {
 public:
  virtual ~FocusTarget() = default;

  // Whether focus may go here now: enabled, in an enabled container, in a
  // loaded window.
  virtual bool CanTakeFocus() const = 0;
  // Whether Tab, Show and access keys stop here.
  virtual bool IsTabStop() const { return true; }
  // The container holding the control; null for a control of the window.
  virtual HeadlessContainer* Scope() const = 0;

 private:
  friend class FocusTracker;
  friend class HeadlessWindow;

  virtual void DeliverGotFocus() = 0;
  virtual void DeliverLostFocus() {}
  // A key pressed while this control holds focus, after the window took
  // its own keys; ch is the character the key types, or 0.
  virtual void OnKey(int keyCode, int shift, char32_t ch) = 0;
};

// One window's keyboard focus: who holds it and the notifications when it
// moves.
class FocusTracker {
 public:
  FocusTarget* Focused() const { return target_; }
  // Moves focus (null: to no control), delivering LostFocus to the old
  // holder, then ExitFocus to a container that focus left, then GotFocus,
  // before returning. A handler may move focus again: that move is
  // delivered at once, and the outer one delivers nothing it superseded.
  void MoveTo(FocusTarget* next);
  // Forgets the focus without telling anyone: the window is closing.
  void Reset();

 private:
  void Deliver();

  FocusTarget* target_ = nullptr;
  // Told GotFocus and not yet LostFocus.
  FocusTarget* holder_ = nullptr;
  // Has had focus inside and not yet been told ExitFocus.
  HeadlessContainer* inside_ = nullptr;
  // Goes with the window, which a handler may destroy.
  Lifeline life_;
};

}  // namespace tk::headless
