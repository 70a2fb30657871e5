#include "toolkit/property_text.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace tk {

namespace {

using Json = nlohmann::ordered_json;

Json FontToJson(const Font& f) {
  Json j = Json::object();
  j["Name"] = f.Name;
  j["Size"] = static_cast<double>(f.Size) / Font::kSizeUnitsPerPoint;
  j["Bold"] = f.Bold();
  j["Italic"] = f.Italic;
  j["Underline"] = f.Underline;
  j["Strikethrough"] = f.Strikethrough;
  j["Weight"] = f.Weight;
  j["Charset"] = f.Charset;
  return j;
}

Json ToJson(const PropertyValue& v) {
  struct Visitor {
    Json operator()(std::monostate) const { return nullptr; }
    Json operator()(bool b) const { return b; }
    Json operator()(std::int64_t i) const { return i; }
    Json operator()(double d) const { return std::isfinite(d) ? Json(d) : Json(nullptr); }
    Json operator()(const std::string& s) const { return s; }
    Json operator()(const FontRef& f) const { return f ? FontToJson(*f) : Json(nullptr); }
    Json operator()(const OtherValue&) const { return nullptr; }
  };
  return std::visit(Visitor{}, v);
}

}  // namespace

std::string FormatPropertySets(const PropertySets& sets) {
  Json doc = Json::object();
  for (const auto& [control, bag] : sets) {
    Json entries = Json::object();
    for (const auto& [name, value] : bag.Entries()) entries[name] = ToJson(value);
    doc[control] = std::move(entries);
  }
  return doc.dump(2);
}

MemoryPropertyBag ParsePropertySet(std::string_view text) {
  // The same reader, on a document of one control with no name.
  PropertySets sets = ParsePropertySets("{\"\":" + std::string(text) + "}");
  if (sets.size() != 1)
    throw PropertyTextError("property set: expected one object of entries", 1, TextPlace{1, 1});
  return std::move(sets.front().second);
}

std::string FormatPropertySet(const MemoryPropertyBag& set) {
  Json entries = Json::object();
  for (const auto& [name, value] : set.Entries()) entries[name] = ToJson(value);
  return entries.dump();
}

}  // namespace tk
