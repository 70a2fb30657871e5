#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

void CheckSameSets(const tk::PropertySets& sets, const tk::PropertySets& again) {
  Require(again.size() == sets.size(), "reading again changed the number of sets");
  for (std::size_t i = 0; i < sets.size(); ++i)
    Require(sets[i].first == again[i].first &&
                tk::FormatPropertySets({sets[i]}) == tk::FormatPropertySets({again[i]}),
            "reading again changed set \"" + sets[i].first + "\"");
}

void CheckFormatsBack(const tk::PropertySets& sets) {
  const std::string text = tk::FormatPropertySets(sets);
  tk::PropertySets again;
  try {
    again = tk::ParsePropertySets(text);
  } catch (const tk::PropertyTextError& e) {
    throw Violation(std::string("formatted sets do not parse back: ") + e.what());
  }
  // Saved, read and saved again: the same text.
  Require(tk::FormatPropertySets(again) == text, "formatted sets do not format back the same");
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
              "formatting changed \"" + name + "\" entry \"" + std::string(entry) + "\"");
    }
  }
}

}  // namespace

void CheckPropertyText(std::span<const std::uint8_t> data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  tk::PropertySets sets;
  std::vector<tk::PropertyTextProblem> problems;
  try {
    sets = tk::ParsePropertySets(text, &problems);
  } catch (const tk::PropertyTextError& e) {
    Require(e.Position() >= 1 && e.Position() <= text.size() + 1,
            "a parse error at byte " + std::to_string(e.Position()) + " of " +
                std::to_string(text.size()));
    Require(e.Line() >= 1 && e.Column() >= 1, "a parse error with no line and column");
    Require(std::string_view(e.what()).find("line " + std::to_string(e.Line())) !=
                std::string_view::npos,
            std::string("a parse error whose message names no line: ") + e.what());
    return;
  }
  Require(problems.size() <= tk::kMaxPropertyTextProblems, "an unbounded list of problems");
  for (const tk::PropertyTextProblem& p : problems)
    Require(p.place.line >= 1 && p.place.column >= 1 && !p.why.empty(),
            "a problem with no place or no reason");
  // Asking for the problems changes nothing that loads.
  CheckSameSets(sets, tk::ParsePropertySets(text));
  CheckFormatsBack(sets);
  for (std::size_t i = 0; i < sets.size() && i < kSetsLoaded; ++i) {
    SpinnerRig rig;
    CheckLoad(rig, sets[i].second);
    CheckWrite(rig);
  }
}

}  // namespace tolvane::fuzzcheck
