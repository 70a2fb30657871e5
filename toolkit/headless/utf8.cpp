#include "toolkit/headless/utf8.h"

namespace tk::headless::utf8 {

namespace {

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

int CharCount(std::string_view text) {
  int count = 0;
  for (char c : text) count += IsContinuation(c) ? 0 : 1;
  return count;
}

std::size_t ByteOffset(std::string_view text, int index) {
  if (index <= 0) return 0;
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(text[i])) continue;
    if (seen == index) return i;
    ++seen;
  }
  return text.size();
}

std::size_t Encode(char32_t cp, char (&out)[4]) {
  auto byte = [](char32_t v) { return static_cast<char>(static_cast<unsigned char>(v)); };
  if (cp < 0x80) {
    out[0] = byte(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = byte(0xC0 | (cp >> 6));
    out[1] = byte(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
  if (cp < 0x10000) {
    out[0] = byte(0xE0 | (cp >> 12));
    out[1] = byte(0x80 | ((cp >> 6) & 0x3F));
    out[2] = byte(0x80 | (cp & 0x3F));
    return 3;
  }
  if (cp < 0x110000) {
    out[0] = byte(0xF0 | (cp >> 18));
    out[1] = byte(0x80 | ((cp >> 12) & 0x3F));
    out[2] = byte(0x80 | ((cp >> 6) & 0x3F));
    out[3] = byte(0x80 | (cp & 0x3F));
    return 4;
  }
  return 0;
}

char32_t Decode(std::string_view text, std::size_t& length) {
  length = 0;
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t need = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t cp = need == 1   ? lead
                : need == 2 ? (lead & 0x1Fu)
                : need == 3 ? (lead & 0x0Fu)
                            : (lead & 0x07u);
  std::size_t i = 1;
  for (; i < need && i < text.size() && IsContinuation(text[i]); ++i) {
    cp = (cp << 6) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
  }
  length = i;
  // A broken sequence stands for itself, one byte at a time.
  if (i != need) {
    length = 1;
    return lead;
  }
  return cp;
}

}  // namespace tk::headless::utf8
