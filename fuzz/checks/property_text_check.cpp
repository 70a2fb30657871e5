#include <string>
#include <string_view>
#include <variant>

#include "fuzz/checks/checks.h"
#include "fuzz/checks/load_oracle.h"
#include "fuzz/checks/violation.h"
#include "toolkit/property_text.h"

namespace tolvane::fuzzcheck {

namespace {

// Loading every set of a large document teaches nothing more than a few.
constexpr std::size_t kSetsLoaded = 4;

// Values the text form cannot hold come back empty.
tk::PropertyValue AsFormatted(const tk::PropertyValue& v) {
  if (std::holds_alternative<tk::OtherValue>(v)) return std::monostate{};
  return v;
}

void CheckFormatsBack(const tk::PropertySets& sets) {
  const std::string text = tk::FormatPropertySets(sets);
  tk::PropertySets again;
  try {
    again = tk::ParsePropertySets(text);
  } catch (const tk::PropertyTextError& e) {
    throw Violation(std::string("formatted sets do not parse back: ") + e.what());
  }
  Require(again.size() == sets.size(), "formatting changed the number of sets");
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const auto& [name, bag] = sets[i];
    const auto& [nameAgain, bagAgain] = again[i];
    Require(name == nameAgain, "formatting renamed set \"" + name + "\"");
    Require(bag.Entries().size() == bagAgain.Entries().size(),
            "formatting changed the entries of \"" + name + "\"");
    for (std::size_t j = 0; j < bag.Entries().size(); ++j) {
      const auto& [entry, value] = bag.Entries()[j];
      const auto& [entryAgain, valueAgain] = bagAgain.Entries()[j];
      Require(entry == entryAgain && tk::SameValue(AsFormatted(value), valueAgain),
              "formatting changed \"" + name + "\" entry \"" + entry + "\"");
    }
  }
}

}  // namespace

void CheckPropertyText(std::span<const std::uint8_t> data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  tk::PropertySets sets;
  try {
    sets = tk::ParsePropertySets(text);
  } catch (const tk::PropertyTextError& e) {
    Require(std::string_view(e.what()).size() > 0, "a parse error without a message");
    Require(e.Position() <= text.size() + 1, "a parse error at byte " +
                                                 std::to_string(e.Position()) + " of " +
                                                 std::to_string(text.size()));
    return;
  }
  CheckFormatsBack(sets);
  for (std::size_t i = 0; i < sets.size() && i < kSetsLoaded; ++i) {
    SpinnerRig rig;
    CheckLoad(rig, sets[i].second);
    CheckWrite(rig);
  }
}

}  // namespace tolvane::fuzzcheck
