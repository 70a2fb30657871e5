#include "toolkit/property_bag.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace tk {

namespace {

// A stored font is a snapshot: neither the writer's later edits nor the
// reader's reach it.
PropertyValue Detached(const PropertyValue& v) {
  if (const auto* f = std::get_if<FontRef>(&v); f && *f) return MakeFont(**f);
  return v;
}

// A text in the store is its size and then its bytes.
constexpr std::size_t kSizeBytes = sizeof(std::uint64_t);
// Compacting a store smaller than this saves too little to be worth a pass.
constexpr std::size_t kWorthCompacting = 4096;

}  // namespace

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

MemoryPropertyBag::MemoryPropertyBag(std::vector<Entry> entries) {
  std::size_t bytes = 0;
  for (const auto& [name, value] : entries) bytes += name.size();
  records_.reserve(entries.size());
  bytes_.reserve(bytes);
  for (auto& [name, value] : entries) Append(name, std::move(value));
  Reindex();
}

void MemoryPropertyBag::Reindex() {
  if (records_.size() > kScanned) {
    index_.Rebuild(records_.size(), [this](std::size_t i) { return NameAt(i); });
  } else {
    index_.Clear();
  }
}

std::size_t MemoryPropertyBag::Position(std::string_view name) const {
  if (records_.size() > kScanned)
    return index_.Find(name, [this](std::size_t i) { return NameAt(i); });
  const char* const bytes = bytes_.data();
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (r.nameSize == name.size() &&
        EqualsIgnoringCase(std::string_view(bytes + r.name, r.nameSize), name))
      return i;
  }
  return kNoName;
}

std::string_view MemoryPropertyBag::TextAt(std::uint64_t at) const {
  std::uint64_t size = 0;
  std::memcpy(&size, bytes_.data() + at, kSizeBytes);
  return {bytes_.data() + at + kSizeBytes, static_cast<std::size_t>(size)};
}

PropertyValue MemoryPropertyBag::ValueAt(std::size_t i) const {
  const Record& r = records_[i];
  switch (r.kind) {
    case Kind::kEmpty:
      break;
    case Kind::kBool:
      return r.payload != 0;
    case Kind::kInteger:
      return std::bit_cast<std::int64_t>(r.payload);
    case Kind::kReal:
      return std::bit_cast<double>(r.payload);
    case Kind::kText:
      return std::string(TextAt(r.payload));
    case Kind::kFont:
      return fonts_[r.payload];
    case Kind::kOther:
      return OtherValue{std::string(TextAt(r.payload))};
  }
  return std::monostate{};
}

std::uint64_t MemoryPropertyBag::Keep(std::string_view text) {
  const std::uint64_t at = bytes_.size();
  const std::uint64_t size = text.size();
  const auto* sizeBytes = reinterpret_cast<const char*>(&size);
  bytes_.insert(bytes_.end(), sizeBytes, sizeBytes + kSizeBytes);
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  return at;
}

void MemoryPropertyBag::Store(Record& record, PropertyValue value) {
  struct Visitor {
    MemoryPropertyBag& bag;
    Record& r;
    void operator()(std::monostate) const { r = {r.name, 0, r.nameSize, Kind::kEmpty}; }
    void operator()(bool b) const { r = {r.name, b ? 1u : 0u, r.nameSize, Kind::kBool}; }
    void operator()(std::int64_t i) const {
      r = {r.name, std::bit_cast<std::uint64_t>(i), r.nameSize, Kind::kInteger};
    }
    void operator()(double d) const {
      r = {r.name, std::bit_cast<std::uint64_t>(d), r.nameSize, Kind::kReal};
    }
    void operator()(const std::string& s) const {
      r = {r.name, bag.Keep(s), r.nameSize, Kind::kText};
    }
    void operator()(FontRef& f) const {
      r = {r.name, bag.fonts_.size(), r.nameSize, Kind::kFont};
      bag.fonts_.push_back(std::move(f));
    }
    void operator()(const OtherValue& o) const {
      r = {r.name, bag.Keep(o.description), r.nameSize, Kind::kOther};
    }
  };
  std::visit(Visitor{*this, record}, value);
}

void MemoryPropertyBag::Release(const Record& record) {
  if (record.kind == Kind::kText || record.kind == Kind::kOther) {
    unused_ += kSizeBytes + TextAt(record.payload).size();
  } else if (record.kind == Kind::kFont) {
    fonts_[record.payload].reset();
    unused_ += sizeof(FontRef);
  }
}

void MemoryPropertyBag::Append(std::string_view name, PropertyValue value) {
  if (name.size() > UINT32_MAX) throw std::length_error("a property name over 4 GB");
  Record record{bytes_.size(), 0, static_cast<std::uint32_t>(name.size()), Kind::kEmpty};
  bytes_.insert(bytes_.end(), name.begin(), name.end());
  Store(record, std::move(value));
  records_.push_back(record);
}

void MemoryPropertyBag::CompactIfWasteful() {
  const std::size_t held = bytes_.size() + fonts_.size() * sizeof(FontRef);
  if (held < kWorthCompacting || unused_ * 2 < held) return;
  std::vector<char> bytes;
  std::vector<FontRef> fonts;
  bytes.reserve(held - unused_);
  for (Record& r : records_) {
    const std::uint64_t name = bytes.size();
    bytes.insert(bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(r.name),
                 bytes_.begin() + static_cast<std::ptrdiff_t>(r.name + r.nameSize));
    if (r.kind == Kind::kText || r.kind == Kind::kOther) {
      const std::size_t size = kSizeBytes + TextAt(r.payload).size();
      const std::uint64_t at = bytes.size();
      bytes.insert(bytes.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(r.payload),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(r.payload + size));
      r.payload = at;
    } else if (r.kind == Kind::kFont) {
      fonts.push_back(std::move(fonts_[r.payload]));
      r.payload = fonts.size() - 1;
    }
    r.name = name;
  }
  bytes_ = std::move(bytes);
  fonts_ = std::move(fonts);
  unused_ = 0;
}

PropertyValue MemoryPropertyBag::ReadProperty(std::string_view name,
                                              const PropertyValue& defaultValue) {
  const std::size_t i = Position(name);
  if (i == kNoName) return Detached(defaultValue);
  const Record& r = records_[i];
  if (r.kind == Kind::kFont && fonts_[r.payload]) return MakeFont(*fonts_[r.payload]);
  return ValueAt(i);
}

bool MemoryPropertyBag::VisitNames(const NameVisitor& visit) {
  if (records_.size() > kScanned) return false;
  for (std::size_t i = 0; i < records_.size(); ++i) visit(NameAt(i));
  return true;
}

void MemoryPropertyBag::WriteProperty(std::string_view name, const PropertyValue& value,
                                      const PropertyValue& defaultValue) {
  if (SameValue(value, defaultValue)) {
    const std::size_t i = Position(name);
    if (i != kNoName) {
      Release(records_[i]);
      unused_ += records_[i].nameSize;
      records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(i));
      Reindex();
      CompactIfWasteful();
    }
    return;
  }
  Set(name, Detached(value));
}

void MemoryPropertyBag::Set(std::string_view name, PropertyValue value) {
  const std::size_t i =
      records_.size() <= kScanned
          ? Position(name)
          : index_.FindOrAdd(name, records_.size(), [this](std::size_t j) { return NameAt(j); });
  if (i != kNoName) {
    Record& r = records_[i];
    if (r.kind == Kind::kFont) {
      if (auto* f = std::get_if<FontRef>(&value)) {
        fonts_[r.payload] = std::move(*f);  // a font replaces a font in its place
        return;
      }
    }
    Release(r);
    Store(r, std::move(value));
    CompactIfWasteful();
    return;
  }
  try {
    Append(name, std::move(value));
  } catch (...) {
    Reindex();  // the index must not name an entry that is not there
    throw;
  }
  if (records_.size() == kScanned + 1) Reindex();  // indexed one by one past that
}

void MemoryPropertyBag::Reserve(const Capacity& capacity) {
  records_.reserve(capacity.entries);
  bytes_.reserve(capacity.nameBytes + capacity.texts * kSizeBytes + capacity.textBytes);
  if (capacity.entries > kScanned)
    index_.Reserve(capacity.entries, [this](std::size_t i) { return NameAt(i); });
}

std::optional<PropertyValue> MemoryPropertyBag::Find(std::string_view name) const {
  const std::size_t i = Position(name);
  if (i == kNoName) return std::nullopt;
  return ValueAt(i);
}

}  // namespace tk
