#include "toolkit/property_text.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "toolkit/name_index.h"

namespace tk {

namespace {

using Json = nlohmann::ordered_json;

// Whether the JSON library writes s between its quotes as it is: nothing to
// escape and all of it UTF-8.
bool WrittenAsItIs(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == '"' || c == '\\') return false;
      ++i;
    } else {
      const std::size_t length = Utf8SequenceLength(s.substr(i));
      if (length == 0) return false;
      i += length;
    }
  }
  return true;
}

// Writes nested objects exactly as the JSON library writes the same ordered
// document, one member at a time: a document held whole would find each name
// by a scan of the ones before it, so that a large set took the square of its
// size to save. Texts with something to escape and real numbers are written by
// the library.
class ObjectWriter {
 public:
  explicit ObjectWriter(int indent) : indent_(indent) {}

  void Open() {
    out_ += '{';
    empty_.push_back(true);
  }
  void Name(std::string_view name) {
    if (!empty_.back()) out_ += ',';
    empty_.back() = false;
    NewLine(empty_.size());
    Text(name);
    out_ += indent_ < 0 ? ":" : ": ";
  }
  // A text as the library writes it, copied once: a text of nothing to
  // escape straight from where it is kept, any other through the library.
  void Text(std::string_view text) {
    if (WrittenAsItIs(text)) {
      out_ += '"';
      out_ += text;
      out_ += '"';
    } else {
      out_ += Json(std::string(text)).dump();
    }
  }
  // A whole number, true, false or null, as the library writes them; the
  // library's writer is set up afresh for every value it writes.
  void Integer(std::int64_t i) {
    char digits[24];
    out_.append(digits, std::to_chars(digits, digits + sizeof digits, i).ptr);
  }
  void Word(std::string_view word) { out_ += word; }
  // A real number as the library writes it; one it cannot write is null.
  void Real(double d) { out_ += std::isfinite(d) ? Json(d).dump() : std::string("null"); }
  void Close() {
    const bool empty = empty_.back();
    empty_.pop_back();
    if (!empty) NewLine(empty_.size());
    out_ += '}';
  }
  std::string Take() { return std::move(out_); }

 private:
  void NewLine(std::size_t depth) {
    if (indent_ < 0) return;
    out_ += '\n';
    out_.append(depth * static_cast<std::size_t>(indent_), ' ');
  }

  int indent_;  // -1: all on one line
  std::string out_;
  std::vector<bool> empty_;
};

// Each name once, where it first stands, with the value it was given last,
// as an object keeps it; names are told apart by their exact spelling.
// The index is sized once, and the slot of each name is fetched some names
// ahead, so that millions of names do not wait on memory for each.
template <class NameAt>
std::vector<std::size_t> LastOfEachName(std::size_t count, const NameAt& nameAt) {
  constexpr std::size_t kAhead = 8;
  std::vector<std::size_t> last;  // by first place: the index of the name's last entry
  NameIndex</*ignoreCase=*/false> index;
  const auto lastAt = [&](std::size_t j) { return nameAt(last[j]); };
  index.Reserve(count, lastAt);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + kAhead < count) index.Prefetch(nameAt(i + kAhead));
    const std::size_t k = index.FindOrAdd(nameAt(i), last.size(), lastAt);
    if (k == kNoName) {
      last.push_back(i);
    } else {
      last[k] = i;
    }
  }
  return last;
}

void WriteFont(ObjectWriter& out, const Font& f) {
  out.Open();
  out.Name("Name");
  out.Text(f.Name);
  out.Name("Size");
  out.Real(static_cast<double>(f.Size) / Font::kSizeUnitsPerPoint);
  const auto boolean = [&](bool b) { out.Word(b ? "true" : "false"); };
  out.Name("Bold");
  boolean(f.Bold());
  out.Name("Italic");
  boolean(f.Italic);
  out.Name("Underline");
  boolean(f.Underline);
  out.Name("Strikethrough");
  boolean(f.Strikethrough);
  out.Name("Weight");
  out.Integer(f.Weight);
  out.Name("Charset");
  out.Integer(f.Charset);
  out.Close();
}

// A large text or font name is written with no copy of it but the one in
// the output: the library would hold it in its own value and again in the
// text it writes.
void WriteValue(ObjectWriter& out, const PropertyValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    out.Text(*text);
  } else if (const auto* font = std::get_if<FontRef>(&value); font && *font) {
    WriteFont(out, **font);
  } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
    out.Integer(*i);
  } else if (const auto* b = std::get_if<bool>(&value)) {
    out.Word(*b ? "true" : "false");
  } else if (const auto* d = std::get_if<double>(&value)) {
    out.Real(*d);
  } else {
    out.Word("null");  // nothing, a kind not kept, or no font at all
  }
}

void WriteEntries(ObjectWriter& out, const MemoryPropertyBag& bag) {
  const auto entries = bag.Entries();
  out.Open();
  for (const std::size_t i :
       LastOfEachName(entries.size(), [&](std::size_t j) { return entries.NameAt(j); })) {
    const auto [name, value] = entries[i];
    out.Name(name);
    WriteValue(out, value);
  }
  out.Close();
}

}  // namespace

std::string FormatPropertySets(const PropertySets& sets) {
  ObjectWriter out(2);
  out.Open();
  for (const std::size_t i : LastOfEachName(
           sets.size(), [&](std::size_t j) { return std::string_view(sets[j].first); })) {
    out.Name(sets[i].first);
    WriteEntries(out, sets[i].second);
  }
  out.Close();
  return out.Take();
}

MemoryPropertyBag ParsePropertySet(std::string_view text) {
  // The same reader, on a document of one control with no name.
  PropertySets sets = ParsePropertySets("{\"\":" + std::string(text) + "}");
  if (sets.size() != 1)
    throw PropertyTextError("property set: expected one object of entries", 1, TextPlace{1, 1});
  return std::move(sets.front().second);
}

std::string FormatPropertySet(const MemoryPropertyBag& set) {
  ObjectWriter out(-1);
  WriteEntries(out, set);
  return out.Take();
}

}  // namespace tk
