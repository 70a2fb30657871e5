#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvane {

// The spinner's value type and the wider types its rules compute in.
using SpinValue = std::int16_t;
using WorkingInt = std::int32_t;
using WideInt = std::int64_t;

// Decimal digits, a minus sign when negative; no blanks, no grouping.
std::string ValueText(SpinValue v);

// The same text held in place, for a caller that only passes it on.
class ValueChars {
 public:
  explicit ValueChars(SpinValue v) noexcept {
    // Written backwards from the end, two digits at a time: at most five
    // digits and a sign.
    constexpr std::string_view kPairs =
        "0001020304050607080910111213141516171819202122232425262728293031323334353637383940414243"
        "4445464748495051525354555657585960616263646566676869707172737475767778798081828384858687"
        "888990919293949596979899";
    char* at = chars_ + sizeof chars_;
    unsigned magnitude = v < 0 ? 0U - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    while (magnitude >= 10) {
      const unsigned pair = (magnitude % 100) * 2;
      magnitude /= 100;
      at -= 2;
      at[0] = kPairs[pair];
      at[1] = kPairs[pair + 1];
    }
    if (magnitude != 0 || at == chars_ + sizeof chars_) *--at = static_cast<char>('0' + magnitude);
    if (v < 0) *--at = '-';
    start_ = static_cast<unsigned char>(at - chars_);
  }
  std::string_view View() const noexcept {
    return {chars_ + start_, sizeof chars_ - std::size_t{start_}};
  }

 private:
  char chars_[6];  // "-32768" at most
  unsigned char start_;
};

// How many characters the text box accepts for a given Max: its digits plus
// one position for a sign, counted once.
int EntryMaxLength(SpinValue max);

// Reads the leading number of typed text (sign, digits, fraction, exponent),
// rounds it halfway to even and saturates to the working range. Text with no
// leading number reads as 0.
WorkingInt ParseEntry(std::string_view text);

// The smallest multiple of inc (counted from zero) that is not below a.
// inc must be at least 1.
inline WideInt SnapUp(WorkingInt a, SpinValue inc) {
  const WideInt wide = a;
  const WideInt step = inc;
  if (step < 1) return wide;  // no step to snap to
  WideInt quotient = wide / step;
  if (quotient * step == wide) return wide;
  if (wide < 0) --quotient;  // floor, not truncation toward zero
  return step * quotient + step;
}

// min when a < min, else max when a > max, else a. min is tested first.
inline SpinValue ClampToRange(WideInt a, SpinValue min, SpinValue max) {
  if (a < min) return min;
  if (a > max) return max;
  return static_cast<SpinValue>(a);
}

// Only the digits and backspace may be typed.
bool IsAcceptedChar(int charCode);

// One step toward the bound, never past it, without 16-bit overflow.
inline SpinValue StepTowardMin(SpinValue value, WorkingInt inc, SpinValue min) {
  const WorkingInt next = WorkingInt{value} - inc;
  return next > min ? static_cast<SpinValue>(next) : min;
}
inline SpinValue StepTowardMax(SpinValue value, WorkingInt inc, SpinValue max) {
  const WorkingInt next = WorkingInt{value} + inc;
  return next < max ? static_cast<SpinValue>(next) : max;
}

// Steps in one direction that follow each other within this many
// milliseconds are one hold: auto-repeat of a held key or arrow always is,
// a person's separate presses are not.
constexpr WideInt kHoldGapMilliseconds = 150;

// How many increments one step of a hold moves, from the time since the
// hold's first step: 1, then 5 from one second on, 10 from two.
int HoldMultiplier(WideInt heldMilliseconds);

// Whether a minus typed now would become the first character of the text
// (the selection is replaced) with no other sign after it.
bool AcceptsSign(std::string_view text, int selStart, int selLength);

// Whether a character typed now would land ahead of a minus that starts the
// text (at the start, the selection replaced), which would leave the sign
// misplaced.
bool LandsBeforeSign(std::string_view text, int selStart, int selLength);

// Whether a range lets a minus be typed: one of its bounds is below zero.
bool AllowsNegative(SpinValue min, SpinValue max);

// The character codes of Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z.
bool IsEditKeyCode(int charCode);

// Where notches of the wheel take a value: each one away from the user (a
// positive count) is a step toward min, each one toward the user a step
// toward max, never past either.
SpinValue StepByNotches(SpinValue value, int notches, SpinValue inc, SpinValue min, SpinValue max);

}  // namespace tolvane
