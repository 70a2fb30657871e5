#include "toolkit/property_bag.h"

#include <algorithm>

namespace tk {

namespace {

// A stored font is a snapshot: neither the writer's later edits nor the
// reader's reach it.
PropertyValue Detached(const PropertyValue& v) {
  if (const auto* f = std::get_if<FontRef>(&v); f && *f) return MakeFont(**f);
  return v;
}

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

std::vector<MemoryPropertyBag::Entry>::iterator MemoryPropertyBag::Lookup(std::string_view name) {
  return std::find_if(entries_.begin(), entries_.end(),
                      [&](const Entry& e) { return EqualsIgnoringCase(e.first, name); });
}

PropertyValue MemoryPropertyBag::ReadProperty(std::string_view name,
                                              const PropertyValue& defaultValue) {
  const auto it = Lookup(name);
  return Detached(it == entries_.end() ? defaultValue : it->second);
}

void MemoryPropertyBag::WriteProperty(std::string_view name, const PropertyValue& value,
                                      const PropertyValue& defaultValue) {
  if (SameValue(value, defaultValue)) {
    const auto it = Lookup(name);
    if (it != entries_.end()) entries_.erase(it);
    return;
  }
  Set(name, Detached(value));
}

void MemoryPropertyBag::Set(std::string_view name, PropertyValue value) {
  const auto it = Lookup(name);
  if (it != entries_.end()) {
    it->second = std::move(value);
  } else {
    entries_.emplace_back(std::string(name), std::move(value));
  }
}

const PropertyValue* MemoryPropertyBag::Find(std::string_view name) const {
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return EqualsIgnoringCase(e.first, name); });
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace tk
