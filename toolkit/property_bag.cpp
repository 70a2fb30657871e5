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

MemoryPropertyBag::MemoryPropertyBag(std::vector<Entry> entries) : entries_(std::move(entries)) {
  Reindex();
}

void MemoryPropertyBag::Reindex() {
  if (entries_.size() > kScanned) {
    index_.Rebuild(entries_.size(), [this](std::size_t i) { return NameAt(i); });
  } else {
    index_.Clear();
  }
}

std::size_t MemoryPropertyBag::Position(std::string_view name) const {
  if (entries_.size() > kScanned)
    return index_.Find(name, [this](std::size_t i) { return NameAt(i); });
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (EqualsIgnoringCase(entries_[i].first, name)) return i;
  return kNoName;
}

PropertyValue MemoryPropertyBag::ReadProperty(std::string_view name,
                                              const PropertyValue& defaultValue) {
  const std::size_t i = Position(name);
  return Detached(i == kNoName ? defaultValue : entries_[i].second);
}

void MemoryPropertyBag::WriteProperty(std::string_view name, const PropertyValue& value,
                                      const PropertyValue& defaultValue) {
  if (SameValue(value, defaultValue)) {
    const std::size_t i = Position(name);
    if (i != kNoName) {
      entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
      Reindex();
    }
    return;
  }
  Set(name, Detached(value));
}

void MemoryPropertyBag::Set(std::string_view name, PropertyValue value) {
  const std::size_t i = Position(name);
  if (i != kNoName) {
    entries_[i].second = std::move(value);
    return;
  }
  entries_.emplace_back(std::string(name), std::move(value));
  if (entries_.size() == kScanned + 1) {
    Reindex();
  } else if (entries_.size() > kScanned) {
    index_.Add(entries_.size() - 1, [this](std::size_t j) { return NameAt(j); });
  }
}

void MemoryPropertyBag::Reserve(std::size_t entries) {
  entries_.reserve(entries);
  if (entries > kScanned) index_.Reserve(entries, [this](std::size_t i) { return NameAt(i); });
}

const PropertyValue* MemoryPropertyBag::Find(std::string_view name) const {
  const std::size_t i = Position(name);
  return i == kNoName ? nullptr : &entries_[i].second;
}

}  // namespace tk
