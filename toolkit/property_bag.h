#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/property_value.h"

namespace tk {

// The host's store for one control's properties, handed to the control's
// ReadProperties and WriteProperties.
class PropertyBag {
 public:
  virtual ~PropertyBag() = default;
  // A name that is not stored reads as its default. Names match without
  // regard to letter case.
  virtual PropertyValue ReadProperty(std::string_view name, const PropertyValue& defaultValue) = 0;
  // A value equal to its default may be left out.
  virtual void WriteProperty(std::string_view name, const PropertyValue& value,
                             const PropertyValue& defaultValue) = 0;
};

// An ordered, in-memory property set: what a host keeps per control.
class MemoryPropertyBag final : public PropertyBag {
 public:
  using Entry = std::pair<std::string, PropertyValue>;

  MemoryPropertyBag() = default;
  explicit MemoryPropertyBag(std::vector<Entry> entries) : entries_(std::move(entries)) {}

  PropertyValue ReadProperty(std::string_view name, const PropertyValue& defaultValue) override;
  // Leaves out (and removes) an entry equal to its default.
  void WriteProperty(std::string_view name, const PropertyValue& value,
                     const PropertyValue& defaultValue) override;

  // Stores unconditionally, replacing an entry of the same name.
  void Set(std::string_view name, PropertyValue value);
  const PropertyValue* Find(std::string_view name) const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  std::vector<Entry>::iterator Lookup(std::string_view name);
  std::vector<Entry> entries_;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tk
