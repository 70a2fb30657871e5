#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/scenario/scenario.h"

namespace tolvane::testing {

// Checks what a backend saw against the row.
inline void ExpectOutcome(const Scenario& row, const Outcome& seen) {
  EXPECT_EQ(seen.value, row.value_after);
  EXPECT_EQ(seen.text, row.text_after);
  EXPECT_EQ(seen.changes, row.changes);
  EXPECT_EQ(seen.focus, row.focus_after);
}

// A gtest name for a row of any table whose rows have a `name`: its
// description with every other character as '_'.
template <class Row>
std::string RowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name;
  for (char c : info.param.name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

inline std::string ScenarioRowName(const ::testing::TestParamInfo<Scenario>& info) {
  return RowName(info);
}

}  // namespace tolvane::testing
