#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/handler.h"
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

  using NameVisitor = Handler<void(std::string_view name)>;
  // Calls visit with the name of every stored entry, in order, and says
  // whether it did. A reader after a few names then reads only those that
  // are stored; every other reads as its default. A bag that cannot list
  // its names, or finds a name faster than it lists them all, says false
  // and is read name by name. visit must not change the bag.
  virtual bool VisitNames(const NameVisitor& visit) {
    (void)visit;
    return false;
  }
};

// An ordered, in-memory property set: what a host keeps per control. A name
// is found in constant time however many entries the set holds. A host may
// keep millions of entries, so each is small: names and texts sit in one
// byte store, beside a fixed-size record per entry.
class MemoryPropertyBag final : public PropertyBag {
 public:
  using Entry = std::pair<std::string, PropertyValue>;
  // An entry as read back: its name points into the bag, valid until the
  // bag next changes.
  using StoredEntry = std::pair<std::string_view, PropertyValue>;

  class EntryList;

  MemoryPropertyBag() = default;
  // Keeps every entry in order; of two with the same name, reading finds
  // the first.
  explicit MemoryPropertyBag(std::vector<Entry> entries);

  PropertyValue ReadProperty(std::string_view name, const PropertyValue& defaultValue) override;
  // Lists a set small enough to be scanned; a larger one is indexed.
  bool VisitNames(const NameVisitor& visit) override;
  // Leaves out (and removes) an entry equal to its default.
  void WriteProperty(std::string_view name, const PropertyValue& value,
                     const PropertyValue& defaultValue) override;

  // Stores unconditionally, replacing an entry of the same name.
  void Set(std::string_view name, PropertyValue value);
  // A hint that name is about to be set or read: a reader that knows the
  // name before its value lets a large set's index be fetched meanwhile.
  void Prefetch(std::string_view name) const {
    if (records_.size() > kScanned) index_.Prefetch(name);
  }
  // How much a set will hold in all, as far as its reader can tell ahead.
  struct Capacity {
    std::size_t entries = 0;
    std::size_t nameBytes = 0;
    std::size_t texts = 0;  // text values
    std::size_t textBytes = 0;
  };
  // Makes room for that much at once, so that filling a large set never
  // holds its old and its new arrays together.
  void Reserve(const Capacity& capacity);
  // The stored value of a name, if any.
  std::optional<PropertyValue> Find(std::string_view name) const;
  bool Contains(std::string_view name) const { return Position(name) != kNoName; }
  // The entries in the order they were first stored.
  EntryList Entries() const;
  std::size_t Size() const { return records_.size(); }

 private:
  // What a record's payload holds, in the order of PropertyValue's kinds.
  enum class Kind : std::uint8_t { kEmpty, kBool, kInteger, kReal, kText, kFont, kOther };

  // 24 bytes: a text or a description is a size and its bytes in the store,
  // a font an index into fonts_, any other value its own bits.
  struct Record {
    std::uint64_t name = 0;     // offset of the name in bytes_
    std::uint64_t payload = 0;  // the value's bits, or where it is kept
    std::uint32_t nameSize = 0;
    Kind kind = Kind::kEmpty;
  };

  // A set this small is scanned: the index would cost more than it saves.
  static constexpr std::size_t kScanned = 16;

  std::size_t Position(std::string_view name) const;
  std::string_view NameAt(std::size_t i) const {
    return {bytes_.data() + records_[i].name, records_[i].nameSize};
  }
  std::string_view TextAt(std::uint64_t at) const;
  PropertyValue ValueAt(std::size_t i) const;
  void Append(std::string_view name, PropertyValue value);
  void Store(Record& record, PropertyValue value);
  // Marks what a record's value keeps in the store as unused.
  void Release(const Record& record);
  std::uint64_t Keep(std::string_view text);
  // Drops what replaced and removed values left behind, once it is most of the store.
  void CompactIfWasteful();
  void Reindex();

  std::vector<Record> records_;
  std::vector<char> bytes_;
  std::vector<FontRef> fonts_;
  std::size_t unused_ = 0;  // bytes and fonts no record refers to any more
  // Kept only once the set outgrows a short scan.
  NameIndex</*ignoreCase=*/true> index_;
};

// The entries of a bag, read in order. Each is made when it is read.
class MemoryPropertyBag::EntryList {
 public:
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = StoredEntry;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = StoredEntry;

    Iterator() = default;
    Iterator(const MemoryPropertyBag* bag, std::size_t i) : bag_(bag), i_(i) {}
    StoredEntry operator*() const { return {bag_->NameAt(i_), bag_->ValueAt(i_)}; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++i_;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }

   private:
    const MemoryPropertyBag* bag_ = nullptr;
    std::size_t i_ = 0;
  };

  explicit EntryList(const MemoryPropertyBag& bag) : bag_(&bag) {}
  std::size_t size() const { return bag_->records_.size(); }
  bool empty() const { return bag_->records_.empty(); }
  StoredEntry operator[](std::size_t i) const { return {bag_->NameAt(i), bag_->ValueAt(i)}; }
  // The i-th name alone, with no value made.
  std::string_view NameAt(std::size_t i) const { return bag_->NameAt(i); }
  Iterator begin() const { return {bag_, 0}; }
  Iterator end() const { return {bag_, size()}; }

 private:
  const MemoryPropertyBag* bag_;
};

inline MemoryPropertyBag::EntryList MemoryPropertyBag::Entries() const { return EntryList(*this); }

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace tk
