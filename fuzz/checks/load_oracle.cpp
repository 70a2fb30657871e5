#include "fuzz/checks/load_oracle.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <string_view>

#include "fuzz/checks/violation.h"
#include "spinner/rules.h"
#include "toolkit/error.h"
#include "toolkit/load_report.h"
#include "toolkit/property_value.h"

namespace tolvane::fuzzcheck {

namespace {

constexpr std::string_view kWarning = "Property Load Error";

struct Prediction {
  SpinnerState state;
  bool warns = false;
  int changes = 0;
};

// What a conversion gives, or nothing when it refuses the value.
template <class Convert>
auto Converted(const tk::PropertyValue& v, Convert convert) -> std::optional<decltype(convert(v))> {
  try {
    return convert(v);
  } catch (const tk::Error&) {
    return std::nullopt;
  }
}

tk::PropertyValue StoredOr(const tk::MemoryPropertyBag& bag, std::string_view name,
                           tk::PropertyValue fallback) {
  std::optional<tk::PropertyValue> stored = bag.Find(name);
  return stored ? std::move(*stored) : fallback;
}

tk::Int16 Inside(tk::Int16 v, tk::Int16 a, tk::Int16 b) {
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

// The load, step by step, as the stored set says it goes.
Prediction PredictLoad(const SpinnerState& before, const tk::MemoryPropertyBag& bag,
                       const tk::FontRef& ambient) {
  Prediction p{before};
  SpinnerState& s = p.state;
  const auto int16 = [](const tk::PropertyValue& v) { return tk::ToInt16(v); };

  if (auto f = Converted(StoredOr(bag, "Font", ambient), tk::ToFont)) {
    s.font = **f;
  } else {
    p.warns = true;
  }
  if (auto v = Converted(StoredOr(bag, "Max", std::int64_t{32767}), int16)) {
    s.max = *v;
    s.value = Inside(s.value, s.min, s.max);
  } else {
    p.warns = true;
  }
  if (auto v = Converted(StoredOr(bag, "Min", std::int64_t{0}), int16)) {
    s.min = *v;
    s.value = Inside(s.value, s.min, s.max);
  } else {
    p.warns = true;
  }
  if (auto v = Converted(StoredOr(bag, "Value", std::int64_t{0}), int16);
      v && *v == Inside(*v, s.min, s.max)) {
    s.value = *v;
  } else {
    p.warns = true;
  }
  if (auto v = Converted(StoredOr(bag, "Enabled", true), tk::ToBool)) {
    s.enabled = *v;
  } else {
    p.warns = true;
  }
  if (auto v = Converted(StoredOr(bag, "Increment", std::int64_t{1}), int16); v && *v >= 1) {
    s.increment = *v;
  } else {
    p.warns = true;
  }
  if (auto v = Converted(StoredOr(bag, "ForeColor", std::int64_t{tk::kButtonText}), tk::ToColour)) {
    s.foreColor = *v;
  } else {
    p.warns = true;
  }
  if (auto v = Converted(StoredOr(bag, "BackColor", std::int64_t{tk::kWindowBackground}),
                         tk::ToColour)) {
    s.backColor = *v;
  } else {
    p.warns = true;
  }
  // Filling the text is a text change only when the text differs; the
  // change snaps and clamps the value.
  if (const std::string shown = ValueText(s.value); shown != s.text) {
    s.text = shown;
    s.value = ClampToRange(SnapUp(ParseEntry(shown), s.increment), s.min, s.max);
    p.changes = 1;
  }
  s.textEnabled = s.enabled;
  s.barEnabled = s.enabled;
  s.maxLength = EntryMaxLength(s.max);
  return p;
}

std::string Describe(const SpinnerState& s) {
  return "Min " + std::to_string(s.min) + ", Max " + std::to_string(s.max) + ", Value " +
         std::to_string(s.value) + ", Increment " + std::to_string(s.increment) + ", Enabled " +
         std::to_string(s.enabled) + "/" + std::to_string(s.textEnabled) + "/" +
         std::to_string(s.barEnabled) + ", ForeColor " + std::to_string(s.foreColor) +
         ", BackColor " + std::to_string(s.backColor) + ", font \"" + s.font.Name + "\" " +
         std::to_string(s.font.Size) + " w" + std::to_string(s.font.Weight) + ", text \"" + s.text +
         "\", cap " + std::to_string(s.maxLength);
}

using Holds = std::function<bool(const tk::PropertyValue&)>;

// A default may be left out; anything else must be stored and read back.
bool WrittenAs(const tk::MemoryPropertyBag& bag, std::string_view name, bool isDefault,
               const Holds& holds) {
  const std::optional<tk::PropertyValue> stored = bag.Find(name);
  if (isDefault) return !stored;
  try {
    return stored && holds(*stored);
  } catch (const tk::Error&) {
    return false;
  }
}

}  // namespace

SpinnerState Observe(const SpinnerRig& rig) {
  const tk::FontRef font = rig.spinner.Font();
  return {rig.bar.Min(),        rig.bar.Max(),
          rig.bar.Value(),      rig.bar.SmallChange(),
          rig.host.Enabled(),   rig.text.Enabled(),
          rig.bar.Enabled(),    rig.host.ForeColor(),
          rig.host.BackColor(), font ? *font : tk::Font{},
          rig.text.Text(),      rig.text.MaxLength()};
}

void CheckLoad(SpinnerRig& rig, tk::MemoryPropertyBag& bag) {
  const SpinnerState before = Observe(rig);
  const Prediction want = PredictLoad(before, bag, rig.host.AmbientFont());
  const std::size_t boxesBefore = rig.kit.MessageBoxes().size();
  const int changesBefore = rig.changes;
  tk::LoadReport report;
  try {
    rig.host.LoadProperties(bag, report);
  } catch (const std::exception& e) {
    throw Violation(std::string("loading a stored set let an exception escape: ") + e.what());
  }
  const SpinnerState got = Observe(rig);
  Require(got == want.state, "loading gave " + Describe(got) + "\n   expected " +
                                 Describe(want.state) + "\n   from " + Describe(before));
  const auto& boxes = rig.kit.MessageBoxes();
  const std::size_t shown = boxes.size() - boxesBefore;
  Require(shown == (want.warns ? 1u : 0u), "loading showed " + std::to_string(shown) +
                                               " warnings, expected " +
                                               (want.warns ? "one" : "none"));
  if (shown > 0) Require(boxes.back() == kWarning, "the warning reads \"" + boxes.back() + "\"");
  // The report says why the warning was shown, and is empty when it was not.
  Require(report.empty() == (shown == 0), "a load report of " + std::to_string(report.size()) +
                                              " failures beside " + std::to_string(shown) +
                                              " warnings");
  for (const tk::LoadFailure& f : report)
    Require(!f.why.empty(), "a reported failure of \"" + f.entry + "\" without a reason");
  Require(rig.changes - changesBefore == want.changes,
          "loading raised Change " + std::to_string(rig.changes - changesBefore) +
              " times, expected " + std::to_string(want.changes));
}

tk::MemoryPropertyBag CheckWrite(const SpinnerRig& rig) {
  tk::MemoryPropertyBag bag;
  rig.spinner.WriteProperties(bag);
  const SpinnerState s = Observe(rig);
  const tk::Font ambient = *rig.host.AmbientFont();
  const auto int16Is = [](tk::Int16 want) -> Holds {
    return [want](const tk::PropertyValue& v) { return tk::ToInt16(v) == want; };
  };
  const auto colourIs = [](tk::Colour want) -> Holds {
    return [want](const tk::PropertyValue& v) { return tk::ToColour(v) == want; };
  };
  const struct {
    std::string_view name;
    bool isDefault;
    Holds holds;
  } entries[] = {
      {"Font", s.font == ambient,
       [&](const tk::PropertyValue& v) { return *tk::ToFont(v) == s.font; }},
      {"Max", s.max == 32767, int16Is(s.max)},
      {"Min", s.min == 0, int16Is(s.min)},
      {"Value", s.value == 0, int16Is(s.value)},
      {"Enabled", s.enabled,
       [&](const tk::PropertyValue& v) { return tk::ToBool(v) == s.enabled; }},
      {"Increment", s.increment == 1, int16Is(s.increment)},
      {"ForeColor", s.foreColor == tk::kButtonText, colourIs(s.foreColor)},
      {"BackColor", s.backColor == tk::kWindowBackground, colourIs(s.backColor)},
  };
  std::size_t stored = 0;
  for (const auto& e : entries) {
    Require(WrittenAs(bag, e.name, e.isDefault, e.holds),
            "writing " + Describe(s) + " stored \"" + std::string(e.name) + "\" wrongly");
    if (!e.isDefault) ++stored;
  }
  Require(bag.Entries().size() == stored, "writing stored entries of its own invention");
  return bag;
}

}  // namespace tolvane::fuzzcheck
