#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "toolkit/types.h"

namespace tolvane::fuzzcheck {

// Turns fuzz bytes into choices. Reading past the end yields zeros, so
// every input is a complete, if short, program.
class ByteSource {
 public:
  explicit ByteSource(std::span<const std::uint8_t> data) : data_(data) {}

  bool Empty() const { return at_ >= data_.size(); }
  std::uint8_t Byte();
  std::uint16_t Word();
  std::uint32_t Word32();
  std::uint64_t Word64();
  bool Flag() { return (Byte() & 1) != 0; }
  // A number in 0 .. count-1.
  int Below(int count);
  // A 16-bit number, often one of the bounds, zero or a small step.
  tk::Int16 SpinNumber();
  // Up to maxBytes raw bytes, length first.
  std::string Bytes(std::size_t maxBytes);
  // Up to maxChars characters of valid UTF-8, digits more often than not.
  std::string Utf8Text(std::size_t maxChars);

 private:
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
};

}  // namespace tolvane::fuzzcheck
