#include <exception>
#include <utility>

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
constexpr bool kDefaultAccelerate = false;
constexpr tk::Int16 kDefaultLargeChange = 0;

tk::PropertyValue Stored(tk::Int16 v) { return std::int64_t{v}; }
tk::PropertyValue Stored(tk::Colour c) { return std::int64_t{c}; }

// Runs one loading step; a failure abandons only that step and is told to
// the bag with the entry the step read. Whatever a step throws counts, the
// host's own Change handler included: the load goes on, unless a handler
// ended the spinner or its window: then nothing more runs.
template <class Alive>
class TolerantLoad {
 public:
  TolerantLoad(const Alive& alive, tk::PropertyBag& bag) : alive_(alive), bag_(bag) {}

  template <class Step>
  void operator()(const char* entry, Step&& step) {
    if (!alive_) return;
    try {
      step();
    } catch (const tk::Error& e) {
      Failed(entry, e.Number(), e.what());
    } catch (const std::exception& e) {
      Failed(entry, 0, e.what());
    }
  }
  template <class Step>
  void operator()(Step&& step) {
    (*this)("", std::forward<Step>(step));
  }
  bool Failed() const { return failed_; }

 private:
  void Failed(const char* entry, int number, const char* why) {
    failed_ = true;
    if (alive_) bag_.LoadFailed({entry, number, why});
  }

  const Alive& alive_;
  tk::PropertyBag& bag_;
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
  // Written only when set, so that a set saved without it saves again to the
  // same text in any bag.
  if (accelerate_ != kDefaultAccelerate)
    bag.WriteProperty("Accelerate", accelerate_, kDefaultAccelerate);
  // The opt-in switches: absent from a set until switched on.
  bag.WriteProperty("WheelSteps", options_.wheelSteps, false);
  bag.WriteProperty("LargeChange", Stored(scrValue.LargeChange()), Stored(kDefaultLargeChange));
  bag.WriteProperty("SelectOnStep", options_.selectOnStep, false);
  bag.WriteProperty("EditKeys", options_.editKeys, false);
  bag.WriteProperty("SignedEntry", options_.signedEntry, false);
}

void Tolvane::ReadProperties(tk::PropertyBag& bag) {
  const Alive alive(*this);
  TolerantLoad step(alive, bag);
  step("Font", [&] { Font(tk::ToFont(bag.ReadProperty("Font", container.AmbientFont()))); });
  step("Max", [&] { scrValue.SetMax(tk::ToInt16(bag.ReadProperty("Max", Stored(kDefaultMax)))); });
  step("Min", [&] { scrValue.SetMin(tk::ToInt16(bag.ReadProperty("Min", Stored(kDefaultMin)))); });
  step("Value",
       [&] { scrValue.SetValue(tk::ToInt16(bag.ReadProperty("Value", Stored(kDefaultValue)))); });
  step("Enabled",
       [&] { container.SetEnabled(tk::ToBool(bag.ReadProperty("Enabled", kDefaultEnabled))); });
  step("Increment", [&] {
    scrValue.SetSmallChange(tk::ToInt16(bag.ReadProperty("Increment", Stored(kDefaultIncrement))));
  });
  step("ForeColor", [&] {
    container.SetForeColor(tk::ToColour(bag.ReadProperty("ForeColor", Stored(tk::kButtonText))));
  });
  step("BackColor", [&] {
    container.SetBackColor(
        tk::ToColour(bag.ReadProperty("BackColor", Stored(tk::kWindowBackground))));
  });
  step("Accelerate", [&] {
    const bool on = tk::ToBool(bag.ReadProperty("Accelerate", kDefaultAccelerate));
    accelerate_ = on;
    lastBarValue_ = scrValue.Value();
  });
  step("WheelSteps",
       [&] { options_.wheelSteps = tk::ToBool(bag.ReadProperty("WheelSteps", false)); });
  step("LargeChange", [&] {
    // A negative big step is as bad an entry as any other.
    scrValue.SetLargeChange(
        tk::ToInt16(bag.ReadProperty("LargeChange", Stored(kDefaultLargeChange))));
  });
  step("SelectOnStep",
       [&] { options_.selectOnStep = tk::ToBool(bag.ReadProperty("SelectOnStep", false)); });
  step("EditKeys", [&] { options_.editKeys = tk::ToBool(bag.ReadProperty("EditKeys", false)); });
  step("SignedEntry",
       [&] { options_.signedEntry = tk::ToBool(bag.ReadProperty("SignedEntry", false)); });
  // Loading is the one time the text is filled from the value and capped.
  step([&] { ShowValue(); });
  step([&] { txtValue.SetEnabled(container.Enabled()); });
  step([&] { scrValue.SetEnabled(container.Enabled()); });
  step([&] { txtValue.SetMaxLength(EntryMaxLength(scrValue.Max())); });
  if (alive && step.Failed()) container.Services().MsgBoxExclamation("Property Load Error");
}

}  // namespace tolvane
