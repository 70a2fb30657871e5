#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "spinner/rules.h"
#include "toolkit/property_text.h"

// Faults the fuzzers found, kept so that they stay fixed. A fault still open
// in code the fuzz harness does not own is a DISABLED_ test here.

namespace {

// The JSON reader's own number-overflow exception used to escape.
TEST(PropertyTextFinding, NumberTooLargeForADoubleIsAParseError) {
  for (const char* text : {"9E999", R"({"Tolvane1":{"Max":1e400}})", R"({"S":{"Value":-1E309}})"}) {
    EXPECT_THROW(tk::ParsePropertySets(text), tk::PropertyTextError) << text;
  }
}

// A double overflow with "e-" in the text used to be taken for an underflow.
TEST(ParseEntryFinding, HugeNumberWithNegativeExponentSaturates) {
  const std::string huge = "1" + std::string(320, '0');
  EXPECT_EQ(tolvane::ParseEntry(huge + "e-1"), std::numeric_limits<tolvane::WorkingInt>::max());
  EXPECT_EQ(tolvane::ParseEntry("-" + huge + "E-2"),
            std::numeric_limits<tolvane::WorkingInt>::min());
}

}  // namespace
