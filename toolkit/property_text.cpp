#include "toolkit/property_text.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace tk {

namespace {

using Json = nlohmann::ordered_json;

const char* KindName(const Json& j) {
  switch (j.type()) {
    case Json::value_t::array:
      return "array";
    case Json::value_t::object:
      return "object";
    case Json::value_t::binary:
      return "binary";
    default:
      return "value";
  }
}

// A font object needs every field, each of its own kind.
bool ReadFont(const Json& j, Font& font) {
  const auto field = [&](const char* name, auto check) {
    const auto it = j.find(name);
    return it != j.end() && check(*it);
  };
  const auto is_bool = [](const Json& v) { return v.is_boolean(); };
  const auto is_int = [](const Json& v) { return v.is_number_integer(); };
  if (!field("Name", [](const Json& v) { return v.is_string(); }) ||
      !field("Size", [](const Json& v) { return v.is_number() && v.get<double>() >= 0; }) ||
      !field("Bold", is_bool) || !field("Italic", is_bool) || !field("Underline", is_bool) ||
      !field("Strikethrough", is_bool) || !field("Weight", is_int) || !field("Charset", is_int))
    return false;
  const double points = j["Size"].get<double>();
  const auto weight = j["Weight"].get<std::int64_t>();
  const auto charset = j["Charset"].get<std::int64_t>();
  if (points > 1e6 || weight < 0 || weight > 1000 || charset < 0 || charset > 255) return false;
  font.Name = j["Name"].get<std::string>();
  font.Size = std::llround(points * Font::kSizeUnitsPerPoint);
  font.Weight = static_cast<int>(weight);
  font.Italic = j["Italic"].get<bool>();
  font.Underline = j["Underline"].get<bool>();
  font.Strikethrough = j["Strikethrough"].get<bool>();
  font.Charset = static_cast<int>(charset);
  // Bold and Weight say the same thing; Bold wins when they disagree.
  if (j["Bold"].get<bool>() != font.Bold()) font.SetBold(j["Bold"].get<bool>());
  return true;
}

PropertyValue FromJson(const Json& j) {
  switch (j.type()) {
    case Json::value_t::null:
      return std::monostate{};
    case Json::value_t::boolean:
      return j.get<bool>();
    case Json::value_t::number_integer:
      return j.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
      const auto u = j.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(u);
      return static_cast<double>(u);
    }
    case Json::value_t::number_float:
      return j.get<double>();
    case Json::value_t::string:
      return j.get<std::string>();
    case Json::value_t::object: {
      Font font;
      if (ReadFont(j, font)) return MakeFont(std::move(font));
      return OtherValue{"object"};
    }
    default:
      return OtherValue{KindName(j)};
  }
}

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

PropertySets ParsePropertySets(std::string_view text) {
  Json doc;
  try {
    doc = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    throw PropertyTextError(e.what(), e.byte);
  } catch (const Json::exception& e) {
    // A number too large for a double; the reader names it but not its place.
    throw PropertyTextError(e.what(), 0);
  }
  if (!doc.is_object())
    throw PropertyTextError("property sets: expected an object of controls at the top", 0);
  PropertySets sets;
  for (const auto& [control, entries] : doc.items()) {
    if (!entries.is_object())
      throw PropertyTextError("property sets: control \"" + control + "\" is not an object", 0);
    MemoryPropertyBag bag;
    for (const auto& [name, value] : entries.items()) bag.Set(name, FromJson(value));
    sets.emplace_back(control, std::move(bag));
  }
  return sets;
}

std::string FormatPropertySets(const PropertySets& sets) {
  Json doc = Json::object();
  for (const auto& [control, bag] : sets) {
    Json entries = Json::object();
    for (const auto& [name, value] : bag.Entries()) entries[name] = ToJson(value);
    doc[control] = std::move(entries);
  }
  return doc.dump(2);
}

}  // namespace tk
