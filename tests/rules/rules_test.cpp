#include "spinner/rules.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

namespace tolvane {
namespace {

constexpr WorkingInt kWorkMax = std::numeric_limits<WorkingInt>::max();
constexpr WorkingInt kWorkMin = std::numeric_limits<WorkingInt>::min();

TEST(ValueText, WritesPlainDecimal) {
  EXPECT_EQ(ValueText(0), "0");
  EXPECT_EQ(ValueText(7), "7");
  EXPECT_EQ(ValueText(-7), "-7");
  EXPECT_EQ(ValueText(32767), "32767");
  EXPECT_EQ(ValueText(-32768), "-32768");
}

TEST(EntryMaxLength, CountsTheSignPositionOnce) {
  const std::pair<SpinValue, int> cases[] = {{32767, 6}, {100, 4},    {9, 2},   {0, 2},
                                             {-5, 2},    {-32768, 6}, {-100, 4}};
  for (const auto& [max, length] : cases) EXPECT_EQ(EntryMaxLength(max), length) << max;
}

TEST(EntryMaxLength, NeverBelowTwo) {
  for (int max = -32768; max <= 32767; ++max)
    ASSERT_GE(EntryMaxLength(static_cast<SpinValue>(max)), 2) << max;
}

struct ParseCase {
  const char* text;
  WorkingInt expected;
};

TEST(ParseEntry, ReadsTheLeadingNumber) {
  const ParseCase cases[] = {
      // plain and empty
      ParseCase{"", 0}, ParseCase{"0", 0}, ParseCase{"007", 7}, ParseCase{"32767", 32767},
      ParseCase{"40000", 40000}, ParseCase{"-12", -12}, ParseCase{"+12", 12},
      // no leading number
      ParseCase{"abc", 0}, ParseCase{"-", 0}, ParseCase{".", 0}, ParseCase{"e5", 0},
      // trailing text ignored
      ParseCase{"12abc", 12}, ParseCase{"21st", 21}, ParseCase{"5-3", 5}, ParseCase{"1e", 1},
      ParseCase{"1e+", 1}, ParseCase{"3.", 3}, ParseCase{"1.2.3", 1},
      // fraction and exponent, rounded halfway to even
      ParseCase{"2.5", 2}, ParseCase{"3.5", 4}, ParseCase{"-2.5", -2}, ParseCase{".5", 0},
      ParseCase{"0.51", 1}, ParseCase{"1e3", 1000}, ParseCase{"15E-1", 2}, ParseCase{"1e-400", 0},
      // saturation at the working range
      ParseCase{"99999999999", kWorkMax}, ParseCase{"-99999999999", kWorkMin},
      ParseCase{"2147483647", kWorkMax}, ParseCase{"2147483648", kWorkMax},
      ParseCase{"-2147483648", kWorkMin}, ParseCase{"1e300", kWorkMax},
      ParseCase{"1e99999", kWorkMax}, ParseCase{"-1e99999", kWorkMin},
      ParseCase{"2147483646.5", 2147483646}};
  for (const auto& c : cases) EXPECT_EQ(ParseEntry(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseEntry, LongDigitRunsSaturate) {
  EXPECT_EQ(ParseEntry(std::string(400, '9')), kWorkMax);
  EXPECT_EQ(ParseEntry(std::string(400, '0') + "42"), 42);
  // Beyond a double either way: the exponent alone does not tell which.
  EXPECT_EQ(ParseEntry("1" + std::string(320, '0') + "e-1"), kWorkMax);
  EXPECT_EQ(ParseEntry("-0." + std::string(400, '0') + "1e5"), 0);
}

TEST(SnapUp, RoundsUpToMultiplesCountedFromZero) {
  struct Case {
    WorkingInt a;
    SpinValue inc;
    WideInt expected;
  };
  const Case cases[] = {
      {7, 5, 10},
      {10, 5, 10},
      {0, 5, 0},
      {-7, 5, -5},
      {-10, 5, -10},
      {-1, 5, 0},
      {1, 1, 1},
      {-32768, 7, -32767},
      {32767, 32767, 32767},
      {kWorkMax, 2, WideInt{kWorkMax} + 1},  // beyond the working range
      {kWorkMin, 3, WideInt{kWorkMin} + 2},
  };
  for (const auto& c : cases) EXPECT_EQ(SnapUp(c.a, c.inc), c.expected) << c.a << " by " << c.inc;
}

TEST(ClampToRange, TestsTheLowerBoundFirst) {
  struct Case {
    WideInt a;
    SpinValue min, max, expected;
  };
  const Case cases[] = {
      {500, 0, 100, 100},
      {-3, 0, 100, 0},
      {50, 0, 100, 50},
      {WideInt{kWorkMax} + 1, 0, 32767, 32767},
      {WideInt{kWorkMin}, -32768, 0, -32768},
      // Min above Max: below Min gives Min, everything else Max
      {50, 60, 40, 60},
      {70, 60, 40, 40},
      {60, 60, 40, 40},
  };
  for (const auto& c : cases) EXPECT_EQ(ClampToRange(c.a, c.min, c.max), c.expected) << c.a;
}

TEST(IsAcceptedChar, OnlyDigitsAndBackspace) {
  for (int c = 0; c < 256; ++c) {
    const bool expected = (c >= '0' && c <= '9') || c == 8;
    EXPECT_EQ(IsAcceptedChar(c), expected) << c;
  }
  EXPECT_FALSE(IsAcceptedChar(-1));
  EXPECT_FALSE(IsAcceptedChar(0x10000 + '5'));
}

TEST(StepRules, StopAtTheBoundWithoutOverflow) {
  struct Case {
    SpinValue value, inc, bound, expected;
  };
  const Case towardMin[] = {
      {3, 1, 2, 2},
      {2, 1, 2, 2},
      {1, 5, 0, 0},
      {15, 5, 0, 10},
      {-32768, 1, -32768, -32768},
      {-32767, 32767, -32768, -32768},
  };
  for (const auto& c : towardMin)
    EXPECT_EQ(StepTowardMin(c.value, c.inc, c.bound), c.expected) << c.value << "-" << c.inc;
  const Case towardMax[] = {
      {32767, 1, 32767, 32767},     {30, 5, 32, 32}, {-32768, 32767, 32767, -1}, {10, 5, 100, 15},
      {32000, 32767, 32767, 32767},
  };
  for (const auto& c : towardMax)
    EXPECT_EQ(StepTowardMax(c.value, c.inc, c.bound), c.expected) << c.value << "+" << c.inc;
}

// A held step's multiple: the increment times up to 10 stays far inside the
// working range, and the steps saturate at the bound.
TEST(Rules, HeldStepsGrowAtOneAndTwoSecondsAndSaturate) {
  const std::pair<WideInt, int> curve[] = {{0, 1},    {999, 1},   {1000, 5},
                                           {1999, 5}, {2000, 10}, {3'600'000, 10}};
  for (const auto& [held, multiple] : curve) EXPECT_EQ(HoldMultiplier(held), multiple) << held;
  EXPECT_EQ(StepTowardMax(30000, WorkingInt{32767} * 10, 32767), 32767);
  EXPECT_EQ(StepTowardMin(-30000, WorkingInt{32767} * 10, -32768), -32768);
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

TEST(AcceptsSign, OnlyAsTheFirstCharacterWithNoSignAfterIt) {
  const struct {
    const char* text;
    int selStart, selLength;
    bool accepted;
  } cases[] = {
      {"", 0, 0, true},    {"7", 0, 0, true},   {"7", 1, 0, false},  {"-7", 0, 0, false},
      {"-7", 0, 1, true},  {"-7", 0, 2, true},  {"-7", 1, 0, false}, {"12", 0, 2, true},
      {"12", 1, 1, false}, {"é-", 0, 1, false}, {"é5", 0, 1, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AcceptsSign(c.text, c.selStart, c.selLength), c.accepted)
        << '"' << c.text << "\" at " << c.selStart << '+' << c.selLength;
  }
}

TEST(LandsBeforeSign, AtTheStartWithAMinusAfterTheSelection) {
  const struct {
    const char* text;
    int selStart, selLength;
    bool before;
  } cases[] = {
      {"", 0, 0, false},   {"-7", 0, 0, true},  {"-7", 1, 0, false},
      {"-7", 0, 1, false}, {"é-7", 0, 1, true}, {"5-", 0, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LandsBeforeSign(c.text, c.selStart, c.selLength), c.before)
        << '"' << c.text << "\" at " << c.selStart << '+' << c.selLength;
  }
}

TEST(AllowsNegative, WhenEitherBoundIsBelowZero) {
  EXPECT_TRUE(AllowsNegative(-1, 10));
  EXPECT_TRUE(AllowsNegative(10, -1));
  EXPECT_FALSE(AllowsNegative(0, 10));
  EXPECT_FALSE(AllowsNegative(0, 0));
}

TEST(IsEditKeyCode, TheFiveControlCodesOnly) {
  for (int code = 0; code < 128; ++code) {
    const bool edit = code == 1 || code == 3 || code == 22 || code == 24 || code == 26;
    EXPECT_EQ(IsEditKeyCode(code), edit) << code;
  }
}

}  // namespace
}  // namespace tolvane

namespace tolvane {
namespace {

TEST(StepByNotches, AwayStepsTowardMinTowardStepsTowardMaxNeverPast) {
  EXPECT_EQ(StepByNotches(50, 1, 5, 0, 100), 45);
  EXPECT_EQ(StepByNotches(50, -2, 5, 0, 100), 60);
  EXPECT_EQ(StepByNotches(3, 1, 5, 0, 100), 0);
  EXPECT_EQ(StepByNotches(98, -1, 5, 0, 100), 100);
  EXPECT_EQ(StepByNotches(50, 0, 5, 0, 100), 50);
  EXPECT_EQ(StepByNotches(32767, -1, 1, 0, 32767), 32767) << "no overflow";
  EXPECT_EQ(StepByNotches(0, -1000000, 1, -32768, 32767), 32767) << "a huge turn saturates";
}

}  // namespace
}  // namespace tolvane
