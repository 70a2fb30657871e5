#pragma once

#include <algorithm>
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
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == 0) return npos;
      const std::size_t position = slots_[i] - 1;
      if (Same(nameAt(position), name)) return position;
    }
  }

  // The position of name if it is indexed; otherwise indexes name at
  // position, which the list is about to give it (so position names are
  // listed so far), and answers npos. One probe serves both.
  template <class NameAt>
  std::size_t FindOrAdd(std::string_view name, std::size_t position, const NameAt& nameAt) {
    if ((position + 1) * 2 > slots_.size()) Grow(nameAt);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == 0) {
        slots_[i] = static_cast<std::uint32_t>(position + 1);
        return npos;
      }
      const std::size_t found = slots_[i] - 1;
      if (Same(nameAt(found), name)) return found;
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
  static char Folded(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }

  static std::size_t Hash(std::string_view name) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (const char c : name) {
      h ^= static_cast<unsigned char>(ignoreCase ? Folded(c) : c);
      h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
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
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash(name) & mask;; i = (i + 1) & mask) {
      if (slots_[i] == 0) {
        slots_[i] = static_cast<std::uint32_t>(position + 1);
        return;
      }
      if (Same(nameAt(slots_[i] - 1), name)) return;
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
    for (const std::uint32_t slot : old)
      if (slot != 0) Insert(slot - 1, nameAt);
  }

  std::vector<std::uint32_t> slots_;  // position + 1; 0 is empty
};

}  // namespace tk
