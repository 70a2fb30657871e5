#pragma once

#include <wrl/client.h>

#include <array>

#include "toolkit/types.h"
#include "toolkit/win32/windows_api.h"

namespace tolvane::win32 {

class MsaaSpinner;
class UiaSpinner;

// Which of the spinner's windows an accessible object stands for: the
// spinner itself, or the scroll bar inside, which reads the spinner's value
// and bounds rather than the native control's position (its distance from
// Min).
enum class AccessiblePart { Spinner, ScrollBar };

// What assistive technology reads of one spinner window. Reads give the
// value held, never rewriting the text the user may be typing.
class AccessibleSource {
 public:
  // The spinner's own window.
  virtual HWND Window() const = 0;
  // The scroll bar inside it.
  virtual HWND ScrollBarWindow() const = 0;
  virtual tk::Int16 Value() const = 0;
  virtual tk::Int16 Min() const = 0;
  virtual tk::Int16 Max() const = 0;
  virtual tk::Int16 Increment() const = 0;
  // Sets the value as a program would; false when it is refused.
  virtual bool SetValue(int value) = 0;

  // The window that part stands for.
  HWND WindowOf(AccessiblePart part) const {
    return part == AccessiblePart::Spinner ? Window() : ScrollBarWindow();
  }

 protected:
  ~AccessibleSource() = default;
};

// The accessible objects of one spinner window: an IAccessible of role
// ROLE_SYSTEM_SPINBUTTON for MSAA and, where uiautomationcore.dll is there,
// a UI Automation provider of control type Spinner with the RangeValue
// pattern. Both are made when a client first asks, and cut off from the
// source when this goes, however long clients hold them.
class SpinnerAccessibility {
 public:
  explicit SpinnerAccessibility(AccessibleSource& source);
  ~SpinnerAccessibility();
  SpinnerAccessibility(const SpinnerAccessibility&) = delete;
  SpinnerAccessibility& operator=(const SpinnerAccessibility&) = delete;

  // Answers WM_GETOBJECT for OBJID_CLIENT and the UI Automation root; sets
  // `answered` false for any other object, which the window's default
  // procedure answers.
  LRESULT GetObject(WPARAM wParam, LPARAM lParam, bool& answered) {
    return Answer(AccessiblePart::Spinner, wParam, lParam, answered);
  }
  // The same for the scroll bar's WM_GETOBJECT.
  LRESULT GetScrollBarObject(WPARAM wParam, LPARAM lParam, bool& answered) {
    return Answer(AccessiblePart::ScrollBar, wParam, lParam, answered);
  }
  // The value held has changed: EVENT_OBJECT_VALUECHANGE, and the UI
  // Automation property change when a client listens.
  void ValueChanged(int oldValue, int newValue);
  // Focus has entered the spinner: it is the focused object, not its edit.
  void FocusEntered();
  // The window is being destroyed (WM_DESTROY): UI Automation lets go.
  void WindowDestroying();

 private:
  LRESULT Answer(AccessiblePart part, WPARAM wParam, LPARAM lParam, bool& answered);

  AccessibleSource& source_;
  // One of each per part, indexed by AccessiblePart.
  std::array<Microsoft::WRL::ComPtr<MsaaSpinner>, 2> msaa_;
  std::array<Microsoft::WRL::ComPtr<UiaSpinner>, 2> uia_;
};

}  // namespace tolvane::win32
