#include "toolkit/property_value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "toolkit/error.h"
#include "toolkit/property_bag.h"

namespace tk {

namespace {

// Reads a text that is wholly a decimal number (blanks around it allowed):
// one optional sign, digits with an optional fraction, an optional exponent.
double NumberFromText(const std::string& text) {
  std::string_view s = text;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // from_chars would also take "nan" and "inf", which are no numbers here.
  if (s.empty() || !((s.front() >= '0' && s.front() <= '9') || s.front() == '.'))
    throw TypeMismatchError();
  double value = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec == std::errc::invalid_argument || ptr != s.data() + s.size()) throw TypeMismatchError();
  // Beyond a double either way: no stored value of ours is written so.
  if (ec == std::errc::result_out_of_range) throw OverflowError();
  return negative ? -value : value;
}

// Any numeric kind as a double; throws for the other kinds.
double AsNumber(const PropertyValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* s = std::get_if<std::string>(&v)) return NumberFromText(*s);
  throw TypeMismatchError();
}

}  // namespace

Int16 ToInt16(const PropertyValue& v) {
  if (const auto* i = std::get_if<std::int64_t>(&v)) {
    if (*i < std::numeric_limits<Int16>::min() || *i > std::numeric_limits<Int16>::max())
      throw OverflowError();
    return static_cast<Int16>(*i);
  }
  const double rounded = std::nearbyint(AsNumber(v));
  if (!(rounded >= std::numeric_limits<Int16>::min() &&
        rounded <= std::numeric_limits<Int16>::max()))
    throw OverflowError();  // also NaN
  return static_cast<Int16>(rounded);
}

Colour ToColour(const PropertyValue& v) {
  constexpr std::int64_t kLowest = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kHighest = std::numeric_limits<std::uint32_t>::max();
  std::int64_t whole = 0;
  if (const auto* i = std::get_if<std::int64_t>(&v)) {
    whole = *i;
  } else {
    const double rounded = std::nearbyint(AsNumber(v));
    if (!(rounded >= static_cast<double>(kLowest) && rounded <= static_cast<double>(kHighest)))
      throw OverflowError();
    whole = static_cast<std::int64_t>(rounded);
  }
  if (whole < kLowest || whole > kHighest) throw OverflowError();
  return static_cast<Colour>(static_cast<std::uint64_t>(whole) & 0xFFFFFFFFu);
}

bool ToBool(const PropertyValue& v) {
  if (const auto* b = std::get_if<bool>(&v)) return *b;
  if (const auto* s = std::get_if<std::string>(&v)) {
    if (EqualsIgnoringCase(*s, "True")) return true;
    if (EqualsIgnoringCase(*s, "False")) return false;
    return AsNumber(v) != 0;
  }
  return AsNumber(v) != 0;
}

FontRef ToFont(const PropertyValue& v) {
  if (const auto* f = std::get_if<FontRef>(&v); f && *f) return *f;
  throw TypeMismatchError();
}

bool SameValue(const PropertyValue& a, const PropertyValue& b) {
  const auto* fa = std::get_if<FontRef>(&a);
  const auto* fb = std::get_if<FontRef>(&b);
  if (fa && fb) return (*fa && *fb) ? **fa == **fb : *fa == *fb;
  return a == b;
}

}  // namespace tk
