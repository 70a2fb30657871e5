#include "toolkit/load_report.h"

#include <cstdio>
#include <variant>

namespace tk {

namespace {

constexpr std::size_t kQuotedText = 40;  // a longer stored text is cut short

// What was stored, in a few words.
std::string Described(const PropertyValue& v) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "empty"; }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(std::int64_t i) const { return "the number " + std::to_string(i); }
    std::string operator()(double d) const {
      char out[40];
      std::snprintf(out, sizeof out, "the number %.15g", d);
      return out;
    }
    std::string operator()(const std::string& s) const {
      if (s.size() <= kQuotedText) return "the text \"" + s + "\"";
      return "the text \"" + s.substr(0, kQuotedText) + "...\" (" + std::to_string(s.size()) +
             " bytes)";
    }
    std::string operator()(const FontRef&) const { return "a font"; }
    std::string operator()(const OtherValue& o) const { return o.description; }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace

void ReportingPropertyBag::LoadFailed(LoadFailure failure) {
  if (!failure.entry.empty()) {
    // A value no bag stores, to tell an entry that is left out.
    const PropertyValue absent = OtherValue{"\x01"};
    const PropertyValue stored = bag_.ReadProperty(failure.entry, absent);
    failure.why += SameValue(stored, absent) ? " (not stored: its default was refused)"
                                             : " (stored: " + Described(stored) + ")";
  }
  report_.push_back(std::move(failure));
}

}  // namespace tk
