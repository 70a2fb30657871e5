#pragma once

#include <stdexcept>
#include <string>

namespace tk {

// A numbered error raised to the code that made an assignment.
class Error : public std::runtime_error {
 public:
  Error(int number, const std::string& message) : std::runtime_error(message), number_(number) {}
  int Number() const noexcept { return number_; }

 private:
  int number_;
};

namespace err {
constexpr int Overflow = 6;
constexpr int TypeMismatch = 13;
constexpr int InvalidPropertyValue = 380;
}  // namespace err

inline Error OverflowError() { return Error(err::Overflow, "Overflow"); }
inline Error TypeMismatchError() { return Error(err::TypeMismatch, "Type mismatch"); }
inline Error InvalidPropertyValueError() {
  return Error(err::InvalidPropertyValue, "Invalid property value");
}

}  // namespace tk
