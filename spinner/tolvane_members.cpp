#include <cstdint>

#include "spinner/rules.h"
#include "spinner/tolvane.h"
#include "toolkit/error.h"

namespace tolvane {

tk::Int16 Tolvane::Max() const { return scrValue.Max(); }

void Tolvane::Max(tk::Int16 New_Max) {
  scrValue.SetMax(New_Max);
  container.PropertyChanged("Max");
}

tk::Int16 Tolvane::Min() const { return scrValue.Min(); }

void Tolvane::Min(tk::Int16 New_Min) {
  scrValue.SetMin(New_Min);
  container.PropertyChanged("Min");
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
  scrValue.SetValue(New_Value);
  container.PropertyChanged("Value");
  txtValue.SetText(ValueText(Value()));
}

tk::WindowHandle Tolvane::hwnd() const { return container.Handle(); }

bool Tolvane::Enabled() {
  const bool e = container.Enabled();
  txtValue.SetEnabled(e);
  scrValue.SetEnabled(e);
  return e;
}

void Tolvane::Enabled(bool New_Enabled) {
  container.SetEnabled(New_Enabled);
  txtValue.SetEnabled(New_Enabled);
  scrValue.SetEnabled(New_Enabled);
  container.PropertyChanged("Enabled");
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
  container.PropertyChanged("Increment");
}

tk::FontRef Tolvane::Font() const { return txtValue.Font(); }

void Tolvane::Font(tk::FontRef New_Font) {
  if (!New_Font) throw tk::TypeMismatchError();
  txtValue.SetFont(std::move(New_Font));
  container.PropertyChanged("Font");
  LayoutSpinner();
}

tk::Colour Tolvane::ForeColor() const { return container.ForeColor(); }

void Tolvane::ForeColor(tk::Colour New_ForeColor) {
  container.SetForeColor(New_ForeColor);
  container.PropertyChanged("ForeColor");
  LayoutSpinner();
}

tk::Colour Tolvane::BackColor() const { return container.BackColor(); }

void Tolvane::BackColor(tk::Colour New_BackColor) {
  container.SetBackColor(New_BackColor);
  container.PropertyChanged("BackColor");
  LayoutSpinner();
}

void Tolvane::ReportInvalidValue() const {
  // At design time the designer silently keeps the old value.
  if (container.AmbientUserMode()) throw tk::InvalidPropertyValueError();
}

}  // namespace tolvane
