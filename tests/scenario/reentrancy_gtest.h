#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/reentrancy.h"

namespace tolvane::testing {

// A gtest name for a row.
inline std::string ReentrancyRowName(const ::testing::TestParamInfo<ReentrancyCase>& info) {
  return NameOf(info.param);
}

// Checks a row's report: nothing went wrong.
inline void ExpectNoFaults(const std::vector<std::string>& faults) {
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace tolvane::testing
