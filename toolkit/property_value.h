#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "toolkit/font.h"
#include "toolkit/types.h"

namespace tk {

// A stored value that is neither a number, a Boolean, a text nor a font:
// kept so that loading can fail its step instead of guessing.
struct OtherValue {
  std::string description;
  friend bool operator==(const OtherValue&, const OtherValue&) = default;
};

// One entry of a stored property set. std::monostate is "empty".
using PropertyValue =
    std::variant<std::monostate, bool, std::int64_t, double, std::string, FontRef, OtherValue>;

// Conversions used when a stored entry is read into a typed target. Each
// throws tk::Error: 13 (type mismatch) for a value of the wrong kind or a
// text that is not a number, 6 (overflow) for a number out of range.

// Rounds to the nearest integer, halfway to even.
Int16 ToInt16(const PropertyValue& v);
// Accepts -2^31 .. 2^32-1, so both signed and unsigned spellings of a
// system colour (-2147483643 and 2147483653) read the same.
Colour ToColour(const PropertyValue& v);
// Booleans, numbers (non-zero is true) and the texts "True"/"False".
bool ToBool(const PropertyValue& v);
// Only a font object converts to a font.
FontRef ToFont(const PropertyValue& v);

// Deep equality: fonts compare by their fields.
bool SameValue(const PropertyValue& a, const PropertyValue& b);

}  // namespace tk
