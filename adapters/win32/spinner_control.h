#pragma once

#include <array>

#include "adapters/win32/accessible.h"
#include "spinner/tolvane.h"
#include "toolkit/lifeline.h"
#include "toolkit/win32/container.h"
#include "toolkit/win32/message_routing.h"
#include "toolkit/win32/windows_api.h"

namespace tolvane::win32 {

using tk::win32::Message;

// One window of the class TolvaneSpinner: the window is the spinner's
// container, with its text box, scroll bar and Tolvane, loaded from an
// empty stored set before its creator sees it. Messages set and read the
// members; the parent hears of changes and focus through WM_COMMAND and
// WM_NOTIFY.
//
// Its procedure (spinner_class.cpp) keeps it alive while any message of the
// window or of its children is being handled, so a parent that destroys the
// spinner from a notification destroys it once that message returns.
class SpinnerControl final : private AccessibleSource {
 public:
  // Builds the children inside `hwnd` during its WM_CREATE.
  explicit SpinnerControl(HWND hwnd);
  ~SpinnerControl();
  SpinnerControl(const SpinnerControl&) = delete;
  SpinnerControl& operator=(const SpinnerControl&) = delete;

  // Loads an empty stored set: defaults, the text from the value, the cap.
  void Load();
  // Handles one message of the spinner's window.
  LRESULT Route(const Message& m);
  // The window's WM_NCDESTROY: nothing is delivered or destroyed any more.
  void WindowDestroyed();
  bool Destroyed() const { return destroyed_; }

  // A message of the window or a child is being handled (nesting counts).
  void Enter() { ++busy_; }
  // Returns true when the last handler has returned.
  bool Leave() { return --busy_ == 0; }

  Tolvane& Spinner() { return spinner_; }
  tk::win32::Container& Host() { return container_; }
  HWND Window() const override { return hwnd_; }

 private:
  LRESULT OnGetDialogCode(const Message& m);
  LRESULT OnSetFont(const Message& m);
  LRESULT OnGetFont(const Message& m);
  LRESULT OnSetText(const Message& m);
  LRESULT OnGetText(const Message& m);
  LRESULT OnEnable(const Message& m);
  LRESULT OnDestroy(const Message& m);
  LRESULT OnSetRange(const Message& m);
  LRESULT OnGetRange(const Message& m);
  LRESULT OnSetPosition(const Message& m);
  LRESULT OnGetPosition(const Message& m);
  LRESULT OnSetIncrement(const Message& m);
  LRESULT OnGetIncrement(const Message& m);
  LRESULT OnSetLargeChange(const Message& m);
  LRESULT OnGetLargeChange(const Message& m);
  LRESULT OnSetOptions(const Message& m);
  LRESULT OnGetOptions(const Message& m);
  LRESULT OnSetProperties(const Message& m);
  LRESULT OnGetProperties(const Message& m);
  LRESULT OnSetAccelerate(const Message& m);
  LRESULT OnGetAccelerate(const Message& m);

  // Runs one assignment as a message does: a refusal becomes a return of 0
  // and GetLastError; the value is compared once, when it is over.
  template <class Assignment>
  LRESULT Assign(Assignment&& assignment);

  // Notifications to the parent.
  void SpinnerChanged();
  bool CheckValue();
  // False when the parent's handler ended the control or its window.
  bool SendCommand(WORD code);
  bool SendToParent(UINT message, WPARAM wParam, LPARAM lParam);
  void ChildFocusGained();
  void ChildFocusLost(HWND next);
  void HookChild(HWND child);
  static LRESULT CALLBACK ChildProc(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam);
  static LRESULT HandleChild(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam);

  HWND Text() const;

  // What assistive technology reads and sets (spinner_accessible.cpp).
  LRESULT OnGetObject(const Message& m);
  HWND ScrollBarWindow() const override;
  tk::Int16 Value() const override;
  tk::Int16 Min() const override;
  tk::Int16 Max() const override;
  tk::Int16 Increment() const override;
  bool SetValue(int value) override;

  HWND hwnd_;
  // Ends with the control; the parent's handlers are watched through it.
  tk::Lifeline life_;
  tk::win32::Container container_;
  Tolvane spinner_;
  SpinnerAccessibility accessibility_{*this};
  int lastValue_ = 0;
  int assigning_ = 0;
  int busy_ = 0;
  // Set from WM_DESTROY on: the parent hears nothing more.
  bool quiet_ = false;
  bool focusInside_ = false;
  bool storedFont_ = false;
  bool destroyed_ = false;
};

}  // namespace tolvane::win32
