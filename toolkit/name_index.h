#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tk {

inline constexpr std::size_t kNoName = static_cast<std::size_t>(-1);

// A hash index over a list of names kept elsewhere in order: finds a name's
// position in constant time without keeping a copy of any name. Names match
// exactly, or without regard to ASCII letter case. It is one vector, as
// small as it can be, since a host keeps one per stored set.
template <bool ignoreCase>
class NameIndex {
 public:
  static constexpr std::size_t npos = kNoName;

  // The position of name, or npos. nameAt(i) gives the i-th listed name.
  template <class NameAt>
  std::size_t Find(std::string_view name, const NameAt& nameAt) const {
    if (slots_.empty()) return npos;
    const std::uint64_t hash = Hash(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const std::uint32_t slot = slots_[i];
      if (slot == 0) return npos;
      if (Holds(slot, name, hash, nameAt)) return PositionIn(slot);
    }
  }

  // Starts fetching the slot where a probe for name begins: a caller that
  // knows a name ahead of its lookup lets a large table's memory be read
  // meanwhile.
  void Prefetch(std::string_view name) const {
#if defined(__GNUC__) || defined(__clang__)
    if (slots_.empty()) return;
    // (Not "slots": Qt's headers make that word a macro.)
    const std::uint32_t* table = slots_.data();
    // GCC 12 drops the prefetch of an address it derives from a vector's
    // own bounds; an empty statement it must keep hides where it came from.
    asm volatile("" : "+r"(table));
    __builtin_prefetch(table + (Hash(name) & (slots_.size() - 1)));
#else
    (void)name;
#endif
  }

  // The position of name if it is indexed; otherwise indexes name at
  // position, which the list is about to give it (so position names are
  // listed so far), and answers npos. One probe serves both.
  template <class NameAt>
  std::size_t FindOrAdd(std::string_view name, std::size_t position, const NameAt& nameAt) {
    if ((position + 1) * 2 > slots_.size()) Grow(nameAt);
    const std::uint64_t hash = Hash(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const std::uint32_t slot = slots_[i];
      if (slot == 0) {
        slots_[i] = SlotFor(position, hash);
        return npos;
      }
      if (Holds(slot, name, hash, nameAt)) return PositionIn(slot);
    }
  }

  // Indexes positions 0 .. count-1 afresh, in a table at least as large as
  // the one before.
  template <class NameAt>
  void Rebuild(std::size_t count, const NameAt& nameAt) {
    if (SizeFor(count) > slots_.size()) {
      std::vector<std::uint32_t>(SizeFor(count), 0).swap(slots_);
    } else {
      std::fill(slots_.begin(), slots_.end(), 0);
    }
    for (std::size_t i = 0; i < count; ++i) Insert(i, nameAt);
  }

  // Sizes the table for count names at once, so that adding them never
  // holds an old table beside a new one.
  template <class NameAt>
  void Reserve(std::size_t count, const NameAt& nameAt) {
    if (SizeFor(count) > slots_.size()) Resize(SizeFor(count), nameAt);
  }

  void Clear() { std::vector<std::uint32_t>().swap(slots_); }

 private:
  // A slot is position + 1 in its low bits, as many as the table is large
  // (a half-full table needs no more), and in the bits above them a few bits
  // of the name's hash: most probes that meet another name tell it apart
  // there, without reading the name. 0 is empty.
  unsigned PositionBits() const { return static_cast<unsigned>(std::countr_zero(slots_.size())); }
  std::uint32_t PositionMask() const {
    return static_cast<std::uint32_t>((std::uint64_t{1} << PositionBits()) - 1);
  }
  std::uint32_t TagOf(std::uint64_t hash) const {
    return static_cast<std::uint32_t>((hash >> 32) << PositionBits());
  }
  std::uint32_t SlotFor(std::size_t position, std::uint64_t hash) const {
    return TagOf(hash) | static_cast<std::uint32_t>(position + 1);
  }
  std::size_t PositionIn(std::uint32_t slot) const { return (slot & PositionMask()) - 1; }

  template <class NameAt>
  bool Holds(std::uint32_t slot, std::string_view name, std::uint64_t hash,
             const NameAt& nameAt) const {
    return (slot & ~PositionMask()) == TagOf(hash) && Same(nameAt(PositionIn(slot)), name);
  }

  static char Folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }

  static std::uint64_t Hash(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (const char c : name) {
      h ^= static_cast<unsigned char>(ignoreCase ? Folded(c) : c);
      h *= 1099511628211ull;
    }
    return h ^ (h >> 29);
  }

  static bool Same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (!ignoreCase) return a == b;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (Folded(a[i]) != Folded(b[i])) return false;
    return true;
  }

  template <class NameAt>
  void Insert(std::size_t position, const NameAt& nameAt) {
    const std::string_view name = nameAt(position);
    const std::uint64_t hash = Hash(name);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      if (slots_[i] == 0) {
        slots_[i] = SlotFor(position, hash);
        return;
      }
      if (Holds(slots_[i], name, hash, nameAt)) return;
    }
  }

  // Half full at most, so that probes stay short.
  static std::size_t SizeFor(std::size_t count) {
    std::size_t size = 16;
    while (size < count * 2) size *= 2;
    return size;
  }

  template <class NameAt>
  void Grow(const NameAt& nameAt) {
    Resize(slots_.size() < 8 ? 16 : slots_.size() * 2, nameAt);
  }

  template <class NameAt>
  void Resize(std::size_t size, const NameAt& nameAt) {
    std::vector<std::uint32_t> old(size, 0);
    old.swap(slots_);
    if (old.empty()) return;
    const unsigned oldBits = static_cast<unsigned>(std::countr_zero(old.size()));
    const std::uint32_t oldMask = static_cast<std::uint32_t>((std::uint64_t{1} << oldBits) - 1);
    for (const std::uint32_t slot : old)
      if (slot != 0) Insert((slot & oldMask) - 1, nameAt);
  }

  std::vector<std::uint32_t> slots_;
};

}  // namespace tk
