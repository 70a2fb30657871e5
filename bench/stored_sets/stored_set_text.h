#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane::bench {

// The shapes of a stored-set text a host might hand back, each written as
// the host saves it (two-space indents, one entry a line).
enum class SetShape {
  kManyControls,   // one full spinner set per control
  kManyKeys,       // one control with a distinct key per line
  kLargeFontName,  // one control whose font name is most of the text
  kLargeArray,     // one control with a number array no control reads
};

SetShape ShapeNamed(std::string_view name);  // "controls", "keys", "font", "array"
const char* ShapeName(SetShape shape);
const char* ShapeTitle(SetShape shape);

// A text of the shape, a little over bytes long, allocated once.
std::string StoredSetText(SetShape shape, std::size_t bytes);

}  // namespace tolvane::bench
