#include "fuzz/checks/byte_source.h"

#include <array>

namespace tolvane::fuzzcheck {

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::uint8_t ByteSource::Byte() { return Empty() ? 0 : data_[at_++]; }

std::uint16_t ByteSource::Word() {
  const std::uint16_t low = Byte();
  return static_cast<std::uint16_t>(low | (Byte() << 8));
}

std::uint32_t ByteSource::Word32() {
  const std::uint32_t low = Word();
  return low | (std::uint32_t{Word()} << 16);
}

std::uint64_t ByteSource::Word64() {
  const std::uint64_t low = Word32();
  return low | (std::uint64_t{Word32()} << 32);
}

int ByteSource::Below(int count) { return count <= 1 ? 0 : Byte() % count; }

tk::Int16 ByteSource::SpinNumber() {
  static constexpr std::array<tk::Int16, 14> kEdges = {-32768, -32767, -100, -1, 0,   1,     2,
                                                       5,      9,      10,   99, 100, 32766, 32767};
  const std::uint8_t pick = Byte();
  if (pick < 2 * kEdges.size()) return kEdges[pick % kEdges.size()];
  return static_cast<tk::Int16>(Word());
}

std::string ByteSource::Bytes(std::size_t maxBytes) {
  const std::size_t length = Byte() % (maxBytes + 1);
  std::string out;
  for (std::size_t i = 0; i < length && !Empty(); ++i) out += static_cast<char>(Byte());
  return out;
}

std::string ByteSource::Utf8Text(std::size_t maxChars) {
  const std::size_t length = Byte() % (maxChars + 1);
  std::string out;
  for (std::size_t i = 0; i < length && !Empty(); ++i) {
    const std::uint8_t kind = Byte();
    if (kind < 128) {
      out += static_cast<char>('0' + kind % 10);
    } else if (kind < 224) {
      out += static_cast<char>(0x20 + Byte() % 0x5F);
    } else {
      char32_t c = Word32() % 0x110000;
      if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;  // surrogates are not characters
      AppendUtf8(out, c);
    }
  }
  return out;
}

}  // namespace tolvane::fuzzcheck
