#pragma once

#include <cstdint>

#include "toolkit/container.h"
#include "toolkit/property_bag.h"
#include "toolkit/types.h"

namespace tolvane {

// A numeric spinner: a borderless text box beside a vertical scroll bar,
// editing one 16-bit value between two bounds. It keeps no state of its
// own beyond its opt-in switches: the scroll bar holds the bounds, value and
// step; the text box the font; the container the colours and the enabled
// state.
//
// Construct it on a container the host gave it; it adds its two children
// and handles the container's and the children's notifications until it is
// destroyed. It must not outlive the container. Loading a stored set (an
// empty one will do: Container::LoadProperties) is what fills the text from
// the value and caps its length, so a host loads before it shows the spinner.
//
// A host's handler may do anything to the spinner, its container or its
// window, destroying them included (toolkit/lifeline.h); once the container
// is gone the spinner may only be destroyed.
class Tolvane {
 public:
  static constexpr int kChangeEventId = 1;

  explicit Tolvane(tk::Container& container);
  ~Tolvane();
  Tolvane(const Tolvane&) = delete;
  Tolvane& operator=(const Tolvane&) = delete;

  // Public members, in declaration order. Assignments that change stored
  // state send the container a changed notice with the member's name.
  tk::Int16 Max() const;
  void Max(tk::Int16 New_Max);
  tk::Int16 Min() const;
  void Min(tk::Int16 New_Min);
  // Reading rewrites the text from the value, so a host reads it once the
  // user is done; inside a Change handler, read ScrollBarChild().Value().
  tk::Int16 Value();
  // Throws tk::Error 380 in a running program when outside Min..Max.
  void Value(tk::Int16 New_Value);
  tk::WindowHandle hwnd() const;
  // Reading re-applies the container's state to both children.
  bool Enabled();
  void Enabled(bool New_Enabled);
  void Refresh();
  tk::Int16 Increment() const;
  // Throws tk::Error 6 when Max - Min does not fit 16 bits, 380 (running
  // program) when outside 1..Max - Min.
  void Increment(tk::Int16 New_Increment);
  // The text box's own font object, shared. After editing its fields,
  // assign it back with Font(f) so the text box redraws and the host saves.
  tk::FontRef Font() const;
  // Throws tk::Error 13 for a null font.
  void Font(tk::FontRef New_Font);
  tk::Colour ForeColor() const;
  void ForeColor(tk::Colour New_ForeColor);
  tk::Colour BackColor() const;
  void BackColor(tk::Colour New_BackColor);
  // Off by default. On: while an arrow or an arrow key is held, each step
  // moves 5 increments from one second on and 10 from two, never past a
  // bound; letting go starts over.
  bool Accelerate() const;
  void Accelerate(bool New_Accelerate);

  // Opt-in behaviours, all off by default and stored only when on.
  // While the text box has focus, each wheel notch steps as Up or Down does
  // and selects the text; an unfocused spinner leaves the wheel to its parent.
  bool WheelSteps() const;
  void WheelSteps(bool New_WheelSteps);
  // The big step, kept by the scroll bar: PageUp and PageDown step by it as
  // Up and Down do by Increment, and so does a click beside the thumb. 0
  // (the default) leaves both keys to the text box and steps the click by
  // Increment. Throws tk::Error 380 (running program) when negative.
  tk::Int16 LargeChange() const;
  void LargeChange(tk::Int16 New_LargeChange);
  // After a key, wheel or page step the whole text is selected, as after an
  // arrow click, so typing replaces it.
  bool SelectOnStep() const;
  void SelectOnStep(bool New_SelectOnStep);
  // Ctrl+A selects all, Ctrl+C copies, Ctrl+X cuts, Ctrl+V pastes (filtered)
  // and Ctrl+Z undoes, as in any text box.
  bool EditKeys() const;
  void EditKeys(bool New_EditKeys);
  // When Min or Max is below zero, a minus may be typed as the first
  // character; "-" alone reads as 0.
  bool SignedEntry() const;
  void SignedEntry(bool New_SignedEntry);

  // The host's handler for the event Change (raised on every text change).
  // It may replace or clear itself while it runs.
  void OnChange(tk::Handler<void()> handler);

  // The children and the container, for hosts and tests that inspect them.
  const tk::TextBox& TextBoxChild() const { return txtValue; }
  const tk::ScrollBar& ScrollBarChild() const { return scrValue; }
  tk::Container& ContainerOf() const { return container; }

  // Container notifications.
  void LayoutSpinner();  // the Paint handler
  void ReadProperties(tk::PropertyBag& bag);
  void WriteProperties(tk::PropertyBag& bag) const;
  void ExitFocus();

 private:
  void txtValue_KeyPress(int& KeyAscii);
  // A minus or a digit with SignedEntry on.
  void SignedKeyPress(int& KeyAscii);
  void txtValue_KeyDown(int& KeyCode, int Shift);
  void txtValue_Change();
  void txtValue_MouseWheel(int notches, bool& handled);
  void txtValue_GotFocus();
  void txtValue_LostFocus();
  void scrValue_Change();
  void scrValue_GotFocus();

  // Whether the spinner and its container both outlived a call out. One
  // watch will do: a spinner still here knows whether its container is.
  class Alive {
   public:
    explicit Alive(const Tolvane& spinner) : spinner_(spinner), watch_(spinner.life_) {}
    explicit operator bool() const { return watch_ && spinner_.containerAlive_; }

   private:
    const Tolvane& spinner_;
    tk::Watch watch_;
  };

  // Rewrites the text after a key, wheel or page step, and selects it if
  // asked, while the step's caller watches the spinner.
  void ShowStep(const Alive& alive, bool selectAll);
  void SelectAllText();
  // Multiplies a step by how long the hold it belongs to has lasted
  // (direction -1 toward Min, +1 toward Max).
  tk::Int16 HoldFactor(int direction);
  void AccelerateArrowStep();
  bool ScrollBarHasCapture() const;
  void ShowValue();
  void ReportInvalidValue() const;

  // The opt-in switches: the one state the spinner keeps itself, since no
  // child has a place for it.
  struct Options {
    bool wheelSteps = false;
    bool selectOnStep = false;
    bool editKeys = false;
    bool signedEntry = false;
  };

  tk::Container& container;
  tk::TextBox& txtValue;
  tk::ScrollBar& scrValue;
  tk::Toolkit& services_;  // the container's, for as long as it lives
  Options options_;
  // The host may destroy the window, and with it the container, first.
  tk::Watch containerAlive_;
  tk::Lifeline life_;

  bool accelerate_ = false;
  // The hold being stepped: its direction, first and latest step times.
  struct Hold {
    int direction = 0;
    std::int64_t start = 0;
    std::int64_t last = 0;
  } hold_;
  // The value a key step is writing into the text box, until the text
  // box's Change has read it.
  tk::Int16 shownValue_ = 0;
  bool showingStep_ = false;
  tk::Int16 lastBarValue_ = 0;  // the value before the bar's latest change
  bool accelerating_ = false;   // our own extra step of an arrow hold
  bool keyStepping_ = false;    // a key step is setting the bar's value
};

}  // namespace tolvane
