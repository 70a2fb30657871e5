#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/property_bag.h"
#include "toolkit/text_cursor.h"

namespace tk {

// The stored property sets of a window's controls, by control name, in order.
using PropertySets = std::vector<std::pair<std::string, MemoryPropertyBag>>;

// The deepest nesting of objects and arrays a property-set text may hold;
// the spinner's own sets nest three deep.
inline constexpr std::size_t kMaxPropertyTextNesting = 512;

// A document that is not a well-formed property-set text. The message
// names the line and column and, where known, the control and the entry.
class PropertyTextError : public std::runtime_error {
 public:
  PropertyTextError(const std::string& why, std::size_t position, TextPlace place,
                    std::string control = {}, std::string entry = {});
  // Where reading stopped: the 1-based byte position in the text.
  std::size_t Position() const noexcept { return position_; }
  std::size_t Line() const noexcept { return place_.line; }
  std::size_t Column() const noexcept { return place_.column; }
  // Empty where the error lies outside any control or entry.
  const std::string& Control() const noexcept { return control_; }
  const std::string& Entry() const noexcept { return entry_; }

 private:
  std::size_t position_;
  TextPlace place_;
  std::string control_;
  std::string entry_;
};

// A part of a well-formed text that did not load: a control that is not an
// object (skipped), or an entry of a kind no control reads (kept as an
// unreadable value, so that the control's own load rejects it).
struct PropertyTextProblem {
  TextPlace place;      // of the control's or the entry's name, or of the bad byte
  std::string control;  // empty when the control's own name is unreadable
  std::string entry;    // empty for the whole control
  std::string why;
};

// At most this many problems are listed; the last one counts the rest.
inline constexpr std::size_t kMaxPropertyTextProblems = 1000;

// The JSON text form: one object per control, each entry a JSON value; a font
// is an object with Name, Size (points), Bold, Italic, Underline,
// Strikethrough, Weight and Charset. Throws PropertyTextError for malformed
// text (a NUL byte or anything after the document included). Time and memory
// grow in step with the text: values of kinds no control reads (arrays,
// other objects) are passed over, not kept. Each problem met on the way is
// added to problems when the caller asks for them.
PropertySets ParsePropertySets(std::string_view text,
                               std::vector<PropertyTextProblem>* problems = nullptr);
std::string FormatPropertySets(const PropertySets& sets);

// One control's set alone: a JSON object of its entries. Compact when written.
MemoryPropertyBag ParsePropertySet(std::string_view text);
std::string FormatPropertySet(const MemoryPropertyBag& set);

}  // namespace tk
