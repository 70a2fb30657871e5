#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/property_bag.h"

namespace tk {

// The stored property sets of a window's controls, by control name, in order.
using PropertySets = std::vector<std::pair<std::string, MemoryPropertyBag>>;

// A document that is not a well-formed property-set text.
class PropertyTextError : public std::runtime_error {
 public:
  PropertyTextError(const std::string& message, std::size_t position)
      : std::runtime_error(message), position_(position) {}
  // Where reading stopped: the 1-based byte position in the text, 0 when
  // the text is well-formed JSON of the wrong shape.
  std::size_t Position() const noexcept { return position_; }

 private:
  std::size_t position_;
};

// The JSON text form: one object per control, each entry a JSON value; a font
// is an object with Name, Size (points), Bold, Italic, Underline,
// Strikethrough, Weight and Charset. Throws PropertyTextError for malformed
// text; entries of the wrong kind are kept for the control's own load to
// reject.
PropertySets ParsePropertySets(std::string_view text);
std::string FormatPropertySets(const PropertySets& sets);

}  // namespace tk
