#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>
#include <variant>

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

// The entries a load reads, in the order it applies them.
enum Entry : int {
  kFont,
  kMax,
  kMin,
  kValue,
  kEnabled,
  kIncrement,
  kForeColor,
  kBackColor,
  kAccelerate,
  kWheelSteps,
  kLargeChange,
  kSelectOnStep,
  kEditKeys,
  kSignedEntry,
  kEntryCount
};
constexpr std::string_view kEntryNames[kEntryCount] = {
    "Font",        "Max",          "Min",       "Value",      "Enabled",
    "Increment",   "ForeColor",    "BackColor", "Accelerate", "WheelSteps",
    "LargeChange", "SelectOnStep", "EditKeys",  "SignedEntry"};

int EntryNamed(std::string_view name) {
  for (int entry = 0; entry < kEntryCount; ++entry) {
    const std::string_view known = kEntryNames[entry];
    if (known.size() == name.size() && tk::EqualsIgnoringCase(known, name)) return entry;
  }
  return -1;
}

// A default font is a copy, as a bag reads it: the spinner's own.
tk::PropertyValue Detached(tk::PropertyValue v) {
  if (const auto* f = std::get_if<tk::FontRef>(&v); f && *f) return tk::MakeFont(**f);
  return v;
}

// What a load reads of its bag. Most sets hold a few of these entries and
// none of the opt-in switches, so where the bag can list its names, one
// pass tells which are stored and only those are asked for, each when its
// step runs; the others read as their defaults, as the bag would read them.
class StoredEntries {
 public:
  explicit StoredEntries(tk::PropertyBag& bag) : bag_(bag) {
    try {
      listed_ = bag.VisitNames([this](std::string_view name) {
        if (const int entry = EntryNamed(name); entry >= 0) stored_ |= std::uint32_t{1} << entry;
      });
    } catch (...) {
      // A bag that fails to list is read name by name, as one that cannot.
      listed_ = false;
    }
  }

  tk::PropertyValue Read(Entry entry, tk::PropertyValue fallback) {
    if (listed_ && (stored_ & (std::uint32_t{1} << entry)) == 0)
      return Detached(std::move(fallback));
    return bag_.ReadProperty(kEntryNames[entry], fallback);
  }

 private:
  tk::PropertyBag& bag_;
  bool listed_ = false;
  std::uint32_t stored_ = 0;  // a bit per Entry
  static_assert(kEntryCount <= 32);
};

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
  StoredEntries stored(bag);
  step("Font", [&] { Font(tk::ToFont(stored.Read(kFont, container.AmbientFont()))); });
  step("Max", [&] { scrValue.SetMax(tk::ToInt16(stored.Read(kMax, Stored(kDefaultMax)))); });
  step("Min", [&] { scrValue.SetMin(tk::ToInt16(stored.Read(kMin, Stored(kDefaultMin)))); });
  step("Value",
       [&] { scrValue.SetValue(tk::ToInt16(stored.Read(kValue, Stored(kDefaultValue)))); });
  step("Enabled",
       [&] { container.SetEnabled(tk::ToBool(stored.Read(kEnabled, kDefaultEnabled))); });
  step("Increment", [&] {
    scrValue.SetSmallChange(tk::ToInt16(stored.Read(kIncrement, Stored(kDefaultIncrement))));
  });
  step("ForeColor", [&] {
    container.SetForeColor(tk::ToColour(stored.Read(kForeColor, Stored(tk::kButtonText))));
  });
  step("BackColor", [&] {
    container.SetBackColor(tk::ToColour(stored.Read(kBackColor, Stored(tk::kWindowBackground))));
  });
  step("Accelerate", [&] {
    const bool on = tk::ToBool(stored.Read(kAccelerate, kDefaultAccelerate));
    accelerate_ = on;
    lastBarValue_ = scrValue.Value();
  });
  step("WheelSteps", [&] { options_.wheelSteps = tk::ToBool(stored.Read(kWheelSteps, false)); });
  step("LargeChange", [&] {
    // A negative big step is as bad an entry as any other.
    scrValue.SetLargeChange(tk::ToInt16(stored.Read(kLargeChange, Stored(kDefaultLargeChange))));
  });
  step("SelectOnStep",
       [&] { options_.selectOnStep = tk::ToBool(stored.Read(kSelectOnStep, false)); });
  step("EditKeys", [&] { options_.editKeys = tk::ToBool(stored.Read(kEditKeys, false)); });
  step("SignedEntry", [&] { options_.signedEntry = tk::ToBool(stored.Read(kSignedEntry, false)); });
  // Loading is the one time the text is filled from the value and capped.
  step([&] { ShowValue(); });
  step([&] { txtValue.SetEnabled(container.Enabled()); });
  step([&] { scrValue.SetEnabled(container.Enabled()); });
  step([&] { txtValue.SetMaxLength(EntryMaxLength(scrValue.Max())); });
  if (alive && step.Failed()) container.Services().MsgBoxExclamation("Property Load Error");
}

}  // namespace tolvane
