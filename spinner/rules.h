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
  explicit ValueChars(SpinValue v) noexcept;
  std::string_view View() const noexcept { return {chars_, size_}; }

 private:
  char chars_[7];  // "-32768" at most
  std::uint8_t size_ = 0;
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
WideInt SnapUp(WorkingInt a, SpinValue inc);

// min when a < min, else max when a > max, else a. min is tested first.
SpinValue ClampToRange(WideInt a, SpinValue min, SpinValue max);

// Only the digits and backspace may be typed.
bool IsAcceptedChar(int charCode);

// One step toward the bound, never past it, without 16-bit overflow.
SpinValue StepTowardMin(SpinValue value, WorkingInt inc, SpinValue min);
SpinValue StepTowardMax(SpinValue value, WorkingInt inc, SpinValue max);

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
