#pragma once

#include <cstdint>
#include <functional>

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

  // The host's handler for the event Change (raised on every text change).
  // It may replace or clear itself while it runs.
  void OnChange(std::function<void()> handler);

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
  void txtValue_KeyDown(int& KeyCode, int Shift);
  void txtValue_Change();
  void txtValue_GotFocus();
  void txtValue_LostFocus();
  void scrValue_Change();
  void scrValue_GotFocus();

  // Whether the spinner and its container both outlived a call out.
  class Alive {
   public:
    explicit Alive(const Tolvane& spinner)
        : spinner_(spinner.life_), container_(spinner.container.Life()) {}
    explicit operator bool() const { return spinner_ && container_; }

   private:
    tk::Watch spinner_;
    tk::Watch container_;
  };

  void SelectAllText();
  // Multiplies a step by how long the hold it belongs to has lasted
  // (direction -1 toward Min, +1 toward Max).
  tk::Int16 HoldFactor(int direction);
  void AccelerateArrowStep();
  bool ScrollBarHasCapture() const;
  void ShowValue();
  void ReportInvalidValue() const;

  tk::Container& container;
  tk::TextBox& txtValue;
  tk::ScrollBar& scrValue;
  // The host may destroy the window, and with it the container, first.
  tk::Watch containerAlive_;
  // The host's Change handler; the container's hook only points here, so
  // raising the event copies no handler onto the heap.
  std::function<void()> onChange_;
  tk::Lifeline life_;

  bool accelerate_ = false;
  // The hold being stepped: its direction, first and latest step times.
  struct Hold {
    int direction = 0;
    std::int64_t start = 0;
    std::int64_t last = 0;
  } hold_;
  tk::Int16 lastBarValue_ = 0;  // the value before the bar's latest change
  bool accelerating_ = false;   // our own extra step of an arrow hold
};

}  // namespace tolvane
