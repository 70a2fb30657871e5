#pragma once

#include <stdexcept>
#include <string>

namespace tolvane::fuzzcheck {

// A property that a check found broken. Fuzz targets let it escape (the
// fuzzer reports the input); tests turn it into a failure.
class Violation : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// Throws a Violation with the message when the condition does not hold.
inline void Require(bool holds, const std::string& message) {
  if (!holds) throw Violation(message);
}

}  // namespace tolvane::fuzzcheck
