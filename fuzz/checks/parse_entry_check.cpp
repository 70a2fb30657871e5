#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/checks/checks.h"
#include "fuzz/checks/violation.h"
#include "spinner/rules.h"

namespace tolvane::fuzzcheck {

namespace {

constexpr WorkingInt kLowest = std::numeric_limits<WorkingInt>::min();
constexpr WorkingInt kHighest = std::numeric_limits<WorkingInt>::max();
// The reference tries every prefix; beyond this it would be too slow to fuzz.
constexpr std::size_t kReferenceLimit = 512;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the whole of s is one number: sign, digits with an optional
// fraction (or a fraction alone), optional exponent with digits.
bool IsWholeNumber(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == s.size();
}

WorkingInt Saturate(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(kLowest)) return kLowest;
  if (v >= static_cast<double>(kHighest)) return kHighest;
  return static_cast<WorkingInt>(v);
}

// The slow way: the longest prefix that is a whole number, read by the C
// library as a double, rounded halfway to even, saturated.
WorkingInt ReferenceParse(std::string_view text) {
  for (std::size_t length = text.size(); length > 0; --length) {
    const std::string prefix(text.substr(0, length));
    if (!IsWholeNumber(prefix)) continue;
    const double value = std::strtod(prefix.c_str(), nullptr);
    return Saturate(std::nearbyint(value));
  }
  return 0;
}

// Digit-only text compared as decimal strings, so length has no limit.
WorkingInt DigitsValue(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  const std::string_view significant = digits.substr(first);
  const std::string_view highest = "2147483647";
  if (significant.size() > highest.size()) return kHighest;
  if (significant.size() == highest.size() && significant > highest) return kHighest;
  return static_cast<WorkingInt>(std::stoll(std::string(significant)));
}

bool AllDigits(std::string_view s) {
  for (char c : s) {
    if (!IsDigit(c)) return false;
  }
  return !s.empty();
}

std::string Quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text.substr(0, 80)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F) {
      out += c;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    }
  }
  return out + (text.size() > 80 ? "...\"" : "\"");
}

}  // namespace

void CheckParseEntry(std::span<const std::uint8_t> data) {
  const std::string_view text(reinterpret_cast<const char*>(data.data()), data.size());
  const WorkingInt got = ParseEntry(text);
  const auto mismatch = [&](const char* what, WorkingInt want) {
    return std::string("ParseEntry(") + Quoted(text) + ") gave " + std::to_string(got) + ", " +
           what + " " + std::to_string(want);
  };

  if (AllDigits(text)) {
    const WorkingInt want = DigitsValue(text);
    Require(got == want, mismatch("its decimal value is", want));
  }
  // Leading blanks are the implementation's choice; everything else must
  // read as the reference reads it.
  if (text.size() <= kReferenceLimit && !text.empty() && text[0] != ' ' && text[0] != '\t') {
    const WorkingInt want = ReferenceParse(text);
    Require(got == want, mismatch("the reference gives", want));
  }
}

}  // namespace tolvane::fuzzcheck
