#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/name_index.h"
#include "toolkit/property_value.h"

namespace tk {

// One step of a control's load that failed, as the control tells its bag.
struct LoadFailure {
  std::string entry;  // the stored entry the step read; empty for a step that reads none
  int error = 0;      // the numbered error (tk::err), 0 for any other failure
  std::string why;
  friend bool operator==(const LoadFailure&, const LoadFailure&) = default;
};

// The host's store for one control's properties, handed to the control's
// ReadProperties and WriteProperties.
class PropertyBag {
 public:
  virtual ~PropertyBag() = default;
  // The control's load tells of each step that failed. Only a bag that a
  // host asked to report (toolkit/load_report.h) keeps it.
  virtual void LoadFailed(LoadFailure failure) { (void)failure; }
  // A name that is not stored reads as its default. Names match without
  // regard to letter case.
  virtual PropertyValue ReadProperty(std::string_view name, const PropertyValue& defaultValue) = 0;
  // A value equal to its default may be left out.
  virtual void WriteProperty(std::string_view name, const PropertyValue& value,
                             const PropertyValue& defaultValue) = 0;
};

// An ordered, in-memory property set: what a host keeps per control. A name
// is found in constant time however many entries the set holds.
class MemoryPropertyBag final : public PropertyBag {
 public:
  using Entry = std::pair<std::string, PropertyValue>;

  MemoryPropertyBag() = default;
  explicit MemoryPropertyBag(std::vector<Entry> entries);

  PropertyValue ReadProperty(std::string_view name, const PropertyValue& defaultValue) override;
  // Leaves out (and removes) an entry equal to its default.
  void WriteProperty(std::string_view name, const PropertyValue& value,
                     const PropertyValue& defaultValue) override;

  // Stores unconditionally, replacing an entry of the same name.
  void Set(std::string_view name, PropertyValue value);
  // Makes room for this many entries in all, so that filling a large set
  // never holds its old and its new arrays at once.
  void Reserve(std::size_t entries);
  const PropertyValue* Find(std::string_view name) const;
  const std::vector<Entry>& Entries() const { return entries_; }

 private:
  // A set this small is scanned: the index would cost more than it saves.
  static constexpr std::size_t kScanned = 16;

  std::size_t Position(std::string_view name) const;
  std::string_view NameAt(std::size_t i) const { return entries_[i].first; }
  void Reindex();

  std::vector<Entry> entries_;
  // Kept only once the set outgrows a short scan.
  NameIndex</*ignoreCase=*/true> index_;
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tk
