#include "spinner/rules.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace tolvane {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view s, std::size_t i) {
  while (i < s.size() && IsDigit(s[i])) ++i;
  return i;
}

struct NumberPrefix {
  bool negative = false;
  std::string_view unsigned_part;  // digits, fraction and exponent, no sign
};

// Finds the longest leading part that reads as a number; empty when none.
NumberPrefix LeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  NumberPrefix result;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    result.negative = text[i] == '-';
    ++i;
  }
  const std::size_t start = i;
  std::size_t end = SkipDigits(text, i);
  bool has_digits = end > start;
  if (end < text.size() && text[end] == '.') {
    const std::size_t fraction_end = SkipDigits(text, end + 1);
    if (fraction_end > end + 1 || has_digits) {
      has_digits = has_digits || fraction_end > end + 1;
      end = fraction_end;
    }
  }
  if (!has_digits) return {};
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t j = end + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const std::size_t exponent_end = SkipDigits(text, j);
    if (exponent_end > j) end = exponent_end;
  }
  result.unsigned_part = text.substr(start, end - start);
  return result;
}

// For a number too large or too small for a double: whether it is large.
// Its decimal order is the place of its first significant digit plus the
// exponent.
bool IsHuge(std::string_view number) {
  constexpr long long kExponentLimit = 1'000'000'000;
  long long integer_digits = 0;
  long long first_significant = -1;
  long long digits = 0;
  std::size_t i = 0;
  for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
    if (number[i] == '.') {
      integer_digits = digits;
      continue;
    }
    if (first_significant < 0 && number[i] != '0') first_significant = digits;
    ++digits;
  }
  if (number.find('.') == std::string_view::npos) integer_digits = digits;
  if (first_significant < 0) return false;
  long long exponent = 0;
  if (i < number.size()) {
    ++i;
    const bool negative = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    for (; i < number.size() && exponent < kExponentLimit; ++i)
      exponent = exponent * 10 + (number[i] - '0');
    if (negative) exponent = -exponent;
  }
  return integer_digits - 1 - first_significant + exponent >= 0;
}

}  // namespace

std::string ValueText(SpinValue v) { return std::string(ValueChars(v).View()); }

int EntryMaxLength(SpinValue max) {
  const int digits_and_sign = static_cast<int>(ValueChars(max).View().size());
  return max >= 0 ? digits_and_sign + 1 : digits_and_sign;
}

WorkingInt ParseEntry(std::string_view text) {
  constexpr WorkingInt kLowest = std::numeric_limits<WorkingInt>::min();
  constexpr WorkingInt kHighest = std::numeric_limits<WorkingInt>::max();

  // What a step writes, a whole number of up to nine digits, needs no double.
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t start = negative ? 1 : 0;
  if (text.size() > start && text.size() - start <= 9) {
    WorkingInt whole = 0;
    std::size_t i = start;
    for (; i < text.size(); ++i) {
      const unsigned digit = static_cast<unsigned>(text[i] - '0');
      if (digit > 9) break;
      whole = whole * 10 + static_cast<WorkingInt>(digit);
    }
    if (i == text.size()) return negative ? -whole : whole;
  }

  const NumberPrefix number = LeadingNumber(text);
  if (number.unsigned_part.empty()) return 0;

  double magnitude = 0;
  const char* first = number.unsigned_part.data();
  const char* last = first + number.unsigned_part.size();
  const auto [ptr, ec] = std::from_chars(first, last, magnitude);
  if (ec == std::errc::result_out_of_range) {
    if (!IsHuge(number.unsigned_part)) return 0;
    return number.negative ? kLowest : kHighest;
  }
  const double value = std::nearbyint(number.negative ? -magnitude : magnitude);
  if (value <= static_cast<double>(kLowest)) return kLowest;
  if (value >= static_cast<double>(kHighest)) return kHighest;
  return static_cast<WorkingInt>(value);
}

bool IsAcceptedChar(int charCode) { return (charCode >= '0' && charCode <= '9') || charCode == 8; }

int HoldMultiplier(WideInt heldMilliseconds) {
  if (heldMilliseconds >= 2000) return 10;
  if (heldMilliseconds >= 1000) return 5;
  return 1;
}

namespace {

// Whether what stays after a selection at the start, counted in characters
// of UTF-8 text, starts with a minus.
bool SignAfter(std::string_view text, int selLength) {
  std::size_t at = 0;
  for (int skipped = 0; at < text.size() && skipped < selLength; ++skipped) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return at < text.size() && text[at] == '-';
}

}  // namespace

bool AcceptsSign(std::string_view text, int selStart, int selLength) {
  return selStart == 0 && !SignAfter(text, selLength);
}

bool LandsBeforeSign(std::string_view text, int selStart, int selLength) {
  return selStart == 0 && SignAfter(text, selLength);
}

bool AllowsNegative(SpinValue min, SpinValue max) { return min < 0 || max < 0; }

bool IsEditKeyCode(int charCode) {
  return charCode == 1 || charCode == 3 || charCode == 22 || charCode == 24 || charCode == 26;
}

SpinValue StepByNotches(SpinValue value, int notches, SpinValue inc, SpinValue min, SpinValue max) {
  // The count is bounded by the range it can cross: 65536 steps of 1.
  const int steps = std::min(notches < 0 ? -notches : notches, 65536);
  for (int i = 0; i < steps; ++i) {
    value = notches > 0 ? StepTowardMin(value, inc, min) : StepTowardMax(value, inc, max);
  }
  return value;
}

}  // namespace tolvane
