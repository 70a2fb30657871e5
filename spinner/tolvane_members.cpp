#include <cstdint>

#include "spinner/rules.h"
#include "spinner/tolvane.h"
#include "toolkit/error.h"

namespace tolvane {

tk::Int16 Tolvane::Max() const { return scrValue.Max(); }

// Each assignment below may run a handler that ends the spinner or its
// window, so every step after one checks that both are still there.

void Tolvane::Max(tk::Int16 New_Max) {
  const Alive alive(*this);
  scrValue.SetMax(New_Max);
  if (alive) container.PropertyChanged("Max");
}

tk::Int16 Tolvane::Min() const { return scrValue.Min(); }

void Tolvane::Min(tk::Int16 New_Min) {
  const Alive alive(*this);
  scrValue.SetMin(New_Min);
  if (alive) container.PropertyChanged("Min");
}

tk::Int16 Tolvane::Value() {
  const tk::Int16 v = scrValue.Value();
  // A typed number that was snapped or clamped shows its true value once read.
  txtValue.SetText(ValueText(v));
  return v;
}

void Tolvane::Value(tk::Int16 New_Value) {
  if (New_Value < scrValue.Min() || New_Value > scrValue.Max()) {
    ReportInvalidValue();
    return;
  }
  const Alive alive(*this);
  scrValue.SetValue(New_Value);
  if (!alive) return;
  container.PropertyChanged("Value");
  if (!alive) return;
  const tk::Int16 shown = Value();
  if (alive) txtValue.SetText(ValueText(shown));
}

tk::WindowHandle Tolvane::hwnd() const { return container.Handle(); }

bool Tolvane::Enabled() {
  const bool e = container.Enabled();
  const Alive alive(*this);
  txtValue.SetEnabled(e);
  if (alive) scrValue.SetEnabled(e);
  return e;
}

void Tolvane::Enabled(bool New_Enabled) {
  const Alive alive(*this);
  container.SetEnabled(New_Enabled);
  if (!alive) return;
  txtValue.SetEnabled(New_Enabled);
  if (!alive) return;
  scrValue.SetEnabled(New_Enabled);
  if (alive) container.PropertyChanged("Enabled");
}

void Tolvane::Refresh() { container.Refresh(); }

tk::Int16 Tolvane::Increment() const { return scrValue.SmallChange(); }

void Tolvane::Increment(tk::Int16 New_Increment) {
  const int range = int{scrValue.Max()} - int{scrValue.Min()};
  if (range < INT16_MIN || range > INT16_MAX) throw tk::OverflowError();
  if (New_Increment > range || New_Increment < 1) {
    ReportInvalidValue();
    return;
  }
  scrValue.SetSmallChange(New_Increment);
  container.PropertyChanged("Increment");  // nothing of ours runs after it
}

tk::FontRef Tolvane::Font() const { return txtValue.Font(); }

void Tolvane::Font(tk::FontRef New_Font) {
  if (!New_Font) throw tk::TypeMismatchError();
  const Alive alive(*this);
  txtValue.SetFont(std::move(New_Font));
  if (!alive) return;
  container.PropertyChanged("Font");
  if (alive) LayoutSpinner();
}

tk::Colour Tolvane::ForeColor() const { return container.ForeColor(); }

void Tolvane::ForeColor(tk::Colour New_ForeColor) {
  const Alive alive(*this);
  container.SetForeColor(New_ForeColor);
  container.PropertyChanged("ForeColor");
  if (alive) LayoutSpinner();
}

tk::Colour Tolvane::BackColor() const { return container.BackColor(); }

void Tolvane::BackColor(tk::Colour New_BackColor) {
  const Alive alive(*this);
  container.SetBackColor(New_BackColor);
  container.PropertyChanged("BackColor");
  if (alive) LayoutSpinner();
}

bool Tolvane::Accelerate() const { return accelerate_; }

void Tolvane::Accelerate(bool New_Accelerate) {
  accelerate_ = New_Accelerate;
  lastBarValue_ = scrValue.Value();
  hold_ = {};
  container.PropertyChanged("Accelerate");  // nothing of ours runs after it
}

bool Tolvane::WheelSteps() const { return options_.wheelSteps; }

void Tolvane::WheelSteps(bool New_WheelSteps) {
  options_.wheelSteps = New_WheelSteps;
  container.PropertyChanged("WheelSteps");
}

tk::Int16 Tolvane::LargeChange() const { return scrValue.LargeChange(); }

void Tolvane::LargeChange(tk::Int16 New_LargeChange) {
  if (New_LargeChange < 0) {
    ReportInvalidValue();
    return;
  }
  scrValue.SetLargeChange(New_LargeChange);
  container.PropertyChanged("LargeChange");
}

bool Tolvane::SelectOnStep() const { return options_.selectOnStep; }

void Tolvane::SelectOnStep(bool New_SelectOnStep) {
  options_.selectOnStep = New_SelectOnStep;
  container.PropertyChanged("SelectOnStep");
}

bool Tolvane::EditKeys() const { return options_.editKeys; }

void Tolvane::EditKeys(bool New_EditKeys) {
  options_.editKeys = New_EditKeys;
  container.PropertyChanged("EditKeys");
}

bool Tolvane::SignedEntry() const { return options_.signedEntry; }

void Tolvane::SignedEntry(bool New_SignedEntry) {
  options_.signedEntry = New_SignedEntry;
  container.PropertyChanged("SignedEntry");
}

void Tolvane::ReportInvalidValue() const {
  // At design time the designer silently keeps the old value.
  if (container.AmbientUserMode()) throw tk::InvalidPropertyValueError();
}

}  // namespace tolvane
