#include <exception>

#include "spinner/rules.h"
#include "spinner/tolvane.h"
#include "toolkit/error.h"
#include "toolkit/property_value.h"
#include "toolkit/toolkit.h"

namespace tolvane {

namespace {

constexpr tk::Int16 kDefaultMax = 32767;
constexpr tk::Int16 kDefaultMin = 0;
constexpr tk::Int16 kDefaultValue = 0;
constexpr bool kDefaultEnabled = true;
constexpr tk::Int16 kDefaultIncrement = 1;

tk::PropertyValue Stored(tk::Int16 v) { return std::int64_t{v}; }
tk::PropertyValue Stored(tk::Colour c) { return std::int64_t{c}; }

// Runs one loading step; a failure abandons only that step. Whatever a step
// throws counts, the host's own Change handler included: the load goes on,
// unless a handler ended the spinner or its window: then nothing more runs.
template <class Alive>
class TolerantLoad {
 public:
  explicit TolerantLoad(const Alive& alive) : alive_(alive) {}

  template <class Step>
  void operator()(Step&& step) {
    if (!alive_) return;
    try {
      step();
    } catch (const std::exception&) {
      failed_ = true;
    }
  }
  bool Failed() const { return failed_; }

 private:
  const Alive& alive_;
  bool failed_ = false;
};

}  // namespace

void Tolvane::WriteProperties(tk::PropertyBag& bag) const {
  bag.WriteProperty("Font", Font(), container.AmbientFont());
  bag.WriteProperty("Max", Stored(scrValue.Max()), Stored(kDefaultMax));
  bag.WriteProperty("Min", Stored(scrValue.Min()), Stored(kDefaultMin));
  bag.WriteProperty("Value", Stored(scrValue.Value()), Stored(kDefaultValue));
  bag.WriteProperty("Enabled", container.Enabled(), kDefaultEnabled);
  bag.WriteProperty("Increment", Stored(scrValue.SmallChange()), Stored(kDefaultIncrement));
  bag.WriteProperty("ForeColor", Stored(container.ForeColor()), Stored(tk::kButtonText));
  bag.WriteProperty("BackColor", Stored(container.BackColor()), Stored(tk::kWindowBackground));
}

void Tolvane::ReadProperties(tk::PropertyBag& bag) {
  const Alive alive(*this);
  TolerantLoad step(alive);
  step([&] { Font(tk::ToFont(bag.ReadProperty("Font", container.AmbientFont()))); });
  step([&] { scrValue.SetMax(tk::ToInt16(bag.ReadProperty("Max", Stored(kDefaultMax)))); });
  step([&] { scrValue.SetMin(tk::ToInt16(bag.ReadProperty("Min", Stored(kDefaultMin)))); });
  step([&] { scrValue.SetValue(tk::ToInt16(bag.ReadProperty("Value", Stored(kDefaultValue)))); });
  step([&] { container.SetEnabled(tk::ToBool(bag.ReadProperty("Enabled", kDefaultEnabled))); });
  step([&] {
    scrValue.SetSmallChange(tk::ToInt16(bag.ReadProperty("Increment", Stored(kDefaultIncrement))));
  });
  step([&] {
    container.SetForeColor(tk::ToColour(bag.ReadProperty("ForeColor", Stored(tk::kButtonText))));
  });
  step([&] {
    container.SetBackColor(
        tk::ToColour(bag.ReadProperty("BackColor", Stored(tk::kWindowBackground))));
  });
  // Loading is the one time the text is filled from the value and capped.
  step([&] { ShowValue(); });
  step([&] { txtValue.SetEnabled(container.Enabled()); });
  step([&] { scrValue.SetEnabled(container.Enabled()); });
  step([&] { txtValue.SetMaxLength(EntryMaxLength(scrValue.Max())); });
  if (alive && step.Failed()) container.Services().MsgBoxExclamation("Property Load Error");
}

}  // namespace tolvane
