#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>
#include <optional>

#include "toolkit/name_index.h"
#include "toolkit/property_text.h"

namespace tk {

namespace {

using Json = nlohmann::json;

// The fields of a font object as they are read, each checked for its kind.
class FontReader {
 public:
  void Start() { *this = FontReader(); }
  void Field(std::string_view name) {
    field_ = name == "Name"            ? &name_
             : name == "Size"          ? &size_
             : name == "Bold"          ? &bold_
             : name == "Italic"        ? &italic_
             : name == "Underline"     ? &underline_
             : name == "Strikethrough" ? &strikethrough_
             : name == "Weight"        ? &weight_
             : name == "Charset"       ? &charset_
                                       : nullptr;
  }
  void Value(PropertyValue v) {
    if (field_) *field_ = std::move(v);
  }
  // A nested array or object, or a text that is not UTF-8: a value of no kind.
  void Unreadable() { Value(OtherValue{"unreadable"}); }
  void NameNotUtf8() { nameNotUtf8_ = true; }

  // The font, or the reason the object is none.
  PropertyValue Result() {
    if (nameNotUtf8_) return OtherValue{"a font whose name is not UTF-8"};
    Font font;
    if (!Read(font)) return OtherValue{"object"};
    return MakeFont(std::move(font));
  }

 private:
  bool Read(Font& font) {
    auto* name = std::get_if<std::string>(&name_);
    const std::optional<double> points = Number(size_);
    const auto* bold = std::get_if<bool>(&bold_);
    const auto* italic = std::get_if<bool>(&italic_);
    const auto* underline = std::get_if<bool>(&underline_);
    const auto* strikethrough = std::get_if<bool>(&strikethrough_);
    const auto* weight = std::get_if<std::int64_t>(&weight_);
    const auto* charset = std::get_if<std::int64_t>(&charset_);
    if (!name || !points || !bold || !italic || !underline || !strikethrough || !weight || !charset)
      return false;
    if (!(*points >= 0 && *points <= 1e6) || *weight < 0 || *weight > 1000 || *charset < 0 ||
        *charset > 255)
      return false;
    font.Name = std::move(*name);
    font.Size = std::llround(*points * Font::kSizeUnitsPerPoint);
    font.Weight = static_cast<int>(*weight);
    font.Italic = *italic;
    font.Underline = *underline;
    font.Strikethrough = *strikethrough;
    font.Charset = static_cast<int>(*charset);
    // Bold and Weight say the same thing; Bold wins when they disagree.
    if (*bold != font.Bold()) font.SetBold(*bold);
    return true;
  }
  static std::optional<double> Number(const PropertyValue& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v)) return *d;
    return std::nullopt;
  }

  PropertyValue name_, size_, bold_, italic_, underline_, strikethrough_, weight_, charset_;
  PropertyValue* field_ = nullptr;
  bool nameNotUtf8_ = false;
};

const char* KindName(const PropertyValue& v) {
  if (std::holds_alternative<std::monostate>(v)) return "null";
  if (std::holds_alternative<bool>(v)) return "a Boolean";
  if (std::holds_alternative<std::string>(v)) return "a text";
  return "a number";
}

// How much each large control object holds (entries, and the bytes of
// their names and texts), by its place among the control objects, read
// ahead in one quick pass so that its set is sized once. Only a hint: a
// malformed text is refused by the real reading, and escapes only make the
// counts larger than what is kept.
std::vector<std::pair<std::size_t, MemoryPropertyBag::Capacity>> LargeControls(
    std::string_view text) {
  constexpr std::size_t kLarge = 64;
  std::vector<std::pair<std::size_t, MemoryPropertyBag::Capacity>> large;
  MemoryPropertyBag::Capacity capacity;
  std::size_t depth = 0;
  std::size_t ordinal = 0;
  std::size_t stringStart = 0;
  bool inObject = false;  // the container at depth 2 is a control's object
  bool inString = false;
  bool escaped = false;
  bool expectName = false;  // the next text at depth 2 is an entry's name
  bool isName = false;      // the text being read is an entry's name
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
        if (depth == 2 && inObject) {
          const std::size_t bytes = i - stringStart - 1;
          if (isName) {
            ++capacity.entries;
            capacity.nameBytes += bytes;
          } else {
            ++capacity.texts;
            capacity.textBytes += bytes;
          }
        }
      }
      continue;
    }
    if (c == '"') {
      inString = true;
      stringStart = i;
      isName = expectName && depth == 2;
      if (depth == 2) expectName = false;
    } else if (c == '{' || c == '[') {
      if (++depth == 2) {
        inObject = c == '{';
        expectName = inObject;
        capacity = {};
      }
    } else if (c == '}' || c == ']') {
      if (depth == 2 && inObject) {
        if (capacity.entries > kLarge) large.emplace_back(ordinal, capacity);
        ++ordinal;
      }
      if (depth > 0) --depth;
    } else if (c == ',' && depth == 2 && inObject) {
      expectName = true;
    }
  }
  return large;
}

// Builds the sets straight from the reader's events. Depth 1 is the
// document's object, 2 a control's, 3 a font's; anything deeper, and any
// array, is passed over by counting its brackets.
class SetsBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  SetsBuilder(TextCursor& cursor, std::vector<PropertyTextProblem>* problems,
              std::vector<std::pair<std::size_t, MemoryPropertyBag::Capacity>> largeControls)
      : cursor_(cursor), problems_(problems), largeControls_(std::move(largeControls)) {}

  bool null() { return Scalar(std::monostate{}); }
  bool boolean(bool b) { return Scalar(b); }
  bool number_integer(number_integer_t i) { return Scalar(std::int64_t{i}); }
  bool number_unsigned(number_unsigned_t u) {
    if (u <= static_cast<std::uint64_t>(INT64_MAX)) return Scalar(static_cast<std::int64_t>(u));
    return Scalar(static_cast<double>(u));
  }
  bool number_float(number_float_t d, const string_t&) { return Scalar(d); }
  bool binary(binary_t&) { return Scalar(OtherValue{"binary"}); }

  bool string(string_t& s) {
    const std::optional<TextCursor::Mark> bad = cursor_.TakeBadByte();
    const std::optional<std::string_view> tail = cursor_.TakeTail();
    if (Skipping() || passOverNext_ || depth_ < 2) return Scalar(std::move(s));
    if (!bad) {
      Complete(s, tail);
      return Scalar(std::move(s));
    }
    if (depth_ == 3 && fontField_ == "Name") {
      Problem(bad->place, control_, entry_, "its font name holds a byte that is not UTF-8");
      font_.NameNotUtf8();
      return true;
    }
    Problem(bad->place, control_, entry_, "its text holds a byte that is not UTF-8");
    return Scalar(OtherValue{"a text that is not UTF-8"});
  }

  bool key(string_t& k) {
    const std::optional<TextCursor::Mark> bad = cursor_.TakeBadByte();
    const std::optional<std::string_view> tail = cursor_.TakeTail();
    if (Skipping()) return true;
    if (!bad) Complete(k, tail);
    if (depth_ == 1) {
      control_ = std::move(k);
      controlAt_ = cursor_.TokenStart();
      controlOpen_ = true;
      entry_.clear();
      if (bad) {
        control_.clear();
        Problem(bad->place, {}, {}, "a control's name holds a byte that is not UTF-8; skipped");
        passOverNext_ = true;
      }
    } else if (depth_ == 2) {
      entry_ = std::move(k);
      entryOpen_ = true;
      if (large_) bag_->Prefetch(entry_);  // stored some entries later
      if (bad) {
        entry_.clear();
        Problem(bad->place, control_, {},
                "an entry's name holds a byte that is not UTF-8; skipped");
        passOverNext_ = true;
      }
    } else {
      fontField_ = std::move(k);
      font_.Field(bad ? std::string_view{} : std::string_view(fontField_));
    }
    return true;
  }

  bool start_object(std::size_t) {
    if (!Deeper()) return false;
    if (Skipping()) return true;
    if (depth_ == 2) ++controlObjects_;
    if (passOverNext_) return PassOver();
    switch (depth_) {
      case 1:
        return true;  // the document's own object
      case 2:
        StartControl();
        return true;
      case 3:
        font_.Start();
        return true;
      default:
        font_.Unreadable();
        return PassOver();
    }
  }

  bool end_object() {
    if (Shallower()) return true;
    if (depth_ == 2) Set(font_.Result());
    if (depth_ == 1) StoreWaiting();  // the control's object ends
    return true;
  }

  bool start_array(std::size_t) {
    if (!Deeper()) return false;
    if (Skipping()) return true;
    if (passOverNext_) return PassOver();
    switch (depth_) {
      case 1:
        return false;
      case 2:
        NotAnObject("an array");
        break;
      case 3:
        Set(OtherValue{"array"});
        break;
      default:
        font_.Unreadable();
        break;
    }
    return PassOver();
  }

  bool end_array() {
    Shallower();
    return true;
  }

  bool parse_error(std::size_t readerPosition, const std::string& token,
                   const nlohmann::detail::exception& e) {
    const std::size_t position = cursor_.OffsetOf(readerPosition);
    // A number beyond a double is named at its first digit.
    if (e.id == 406) {
      const std::size_t start = position >= token.size() ? position - token.size() : 0;
      error_ = Located("number out of range: " + token, start);
    } else if (position > 0 && cursor_.WasBad(position - 1)) {
      error_ = Located("a byte that is not UTF-8", position - 1);
    } else {
      error_ = Located(ReaderMessage(e.what()), position > 0 ? position - 1 : 0);
    }
    return false;
  }

  PropertySets Take() {
    StoreWaiting();
    return std::move(sets_);
  }

  // Why reading stopped early.
  PropertyTextError Failure() {
    if (error_) return *error_;
    const TextCursor::Mark& at = cursor_.TokenStart();
    if (depth_ > kMaxPropertyTextNesting)
      return Error("nested deeper than " + std::to_string(kMaxPropertyTextNesting) + " levels", at);
    return Error("expected an object of controls at the top", at);
  }

 private:
  bool Skipping() const { return passOverFloor_ != 0; }

  // Gives a text read the plain rest the reader was not handed. Sized once,
  // so that a long text costs its own size. (A bad byte always comes before
  // that rest, and a text with one is kept as no text at all.)
  static void Complete(string_t& s, const std::optional<std::string_view>& tail) {
    if (!tail) return;
    string_t whole;
    whole.reserve(s.size() + tail->size());
    whole.append(s).append(*tail);
    s = std::move(whole);
  }

  // A scalar value at the current depth.
  bool Scalar(PropertyValue v) {
    if (Skipping()) return true;
    if (depth_ == 0) return false;  // the document is no object: Failure says so
    if (passOverNext_) {
      passOverNext_ = false;
    } else if (depth_ == 1) {
      NotAnObject(KindName(v));
    } else if (depth_ == 2) {
      Set(std::move(v));
    } else {
      font_.Value(std::move(v));
    }
    ValueDone();
    return true;
  }

  // The value of the latest control or entry name is read.
  void ValueDone() {
    if (depth_ == 1) controlOpen_ = false;
    if (depth_ == 2) entryOpen_ = false;
  }

  bool Deeper() { return ++depth_ <= kMaxPropertyTextNesting; }
  // Leaves one level; true while the level left was passed over.
  bool Shallower() {
    --depth_;
    ValueDone();
    if (!Skipping()) return false;
    if (depth_ < passOverFloor_) passOverFloor_ = 0;
    return true;
  }
  // Passes over the object or array just opened.
  bool PassOver() {
    passOverNext_ = false;
    passOverFloor_ = depth_;
    return true;
  }

  void StartControl() {
    StoreWaiting();  // into the set before, which sets_ may move
    const auto nameAt = [this](std::size_t i) { return std::string_view(sets_[i].first); };
    std::size_t i = controls_.FindOrAdd(control_, sets_.size(), nameAt);
    if (i == kNoName) {
      sets_.emplace_back(control_, MemoryPropertyBag());
      i = sets_.size() - 1;
    } else {
      sets_[i].second = MemoryPropertyBag();  // a repeated name replaces the set
    }
    bag_ = &sets_[i].second;
    while (nextLarge_ < largeControls_.size() &&
           largeControls_[nextLarge_].first < controlObjects_ - 1)
      ++nextLarge_;
    large_ = nextLarge_ < largeControls_.size() &&
             largeControls_[nextLarge_].first == controlObjects_ - 1;
    if (large_) bag_->Reserve(largeControls_[nextLarge_].second);
  }

  // A large set's entries wait a few at a time: the index slot of each name
  // is fetched as the name is read and used some entries later, so that
  // storing millions of entries does not wait on memory for each.
  void Set(PropertyValue v) {
    if (!large_) {
      bag_->Set(entry_, std::move(v));
      return;
    }
    if (waitingCount_ == kWaiting) StoreOldest();
    Waiting& w = waiting_[(waitingFrom_ + waitingCount_++) % kWaiting];
    w.name = entry_;
    w.value = std::move(v);
  }
  void StoreOldest() {
    Waiting& w = waiting_[waitingFrom_];
    bag_->Set(w.name, std::move(w.value));
    waitingFrom_ = (waitingFrom_ + 1) % kWaiting;
    --waitingCount_;
  }
  // Stores every entry still waiting, in the order they were read.
  void StoreWaiting() {
    while (waitingCount_ > 0) StoreOldest();
  }

  void NotAnObject(const char* kind) {
    Problem(controlAt_.place, control_, {},
            std::string("it is ") + kind + ", not an object; skipped");
  }

  void Problem(TextPlace place, const std::string& control, const std::string& entry,
               std::string why) {
    if (!problems_) return;
    if (problems_->size() + 1 < kMaxPropertyTextProblems) {
      problems_->push_back({place, control, entry, std::move(why)});
      return;
    }
    if (problems_->size() + 1 == kMaxPropertyTextProblems)
      problems_->push_back({place, {}, {}, {}});
    ++unlisted_;
    problems_->back().why = std::to_string(unlisted_) + " more problems not listed";
  }

  PropertyTextError Error(const std::string& why, const TextCursor::Mark& at) const {
    const bool inControl = depth_ >= 2 || (depth_ == 1 && controlOpen_);
    const bool inEntry = depth_ >= 3 || (depth_ == 2 && entryOpen_);
    return {why, at.offset + 1, at.place, inControl ? control_ : std::string(),
            inEntry ? entry_ : std::string()};
  }
  PropertyTextError Located(const std::string& why, std::size_t offset) const {
    return Error(why, {offset, cursor_.PlaceOf(offset)});
  }

  // The JSON reader's own words without its prefix and its own place.
  static std::string ReaderMessage(std::string_view what) {
    if (const auto bracket = what.find("] "); bracket != std::string_view::npos)
      what.remove_prefix(bracket + 2);
    if (what.starts_with("parse error")) {
      if (const auto colon = what.find(": "); colon != std::string_view::npos)
        what.remove_prefix(colon + 2);
    }
    return std::string(what);
  }

  TextCursor& cursor_;
  std::vector<PropertyTextProblem>* problems_;
  PropertySets sets_;
  NameIndex</*ignoreCase=*/false> controls_;
  MemoryPropertyBag* bag_ = nullptr;
  std::vector<std::pair<std::size_t, MemoryPropertyBag::Capacity>> largeControls_;  // by ordinal
  std::size_t nextLarge_ = 0;
  bool large_ = false;  // the set being read was sized ahead as a large one
  struct Waiting {
    std::string name;
    PropertyValue value;
  };
  static constexpr std::size_t kWaiting = 8;
  std::array<Waiting, kWaiting> waiting_;
  std::size_t waitingFrom_ = 0;
  std::size_t waitingCount_ = 0;
  std::size_t controlObjects_ = 0;  // control objects met so far
  FontReader font_;
  std::size_t depth_ = 0;
  std::size_t passOverFloor_ = 0;  // passing over everything deeper than this, when not 0
  bool passOverNext_ = false;      // the next value belongs to an unreadable name
  std::string control_;
  std::string entry_;
  std::string fontField_;
  TextCursor::Mark controlAt_;
  bool controlOpen_ = false;  // a control's name is read, its value not yet
  bool entryOpen_ = false;    // an entry's name is read, its value not yet
  std::size_t unlisted_ = 0;
  std::optional<PropertyTextError> error_;
};

}  // namespace

PropertyTextError::PropertyTextError(const std::string& why, std::size_t position, TextPlace place,
                                     std::string control, std::string entry)
    : std::runtime_error("property sets, line " + std::to_string(place.line) + ", column " +
                         std::to_string(place.column) +
                         (control.empty() ? "" : ", control \"" + control + "\"") +
                         (entry.empty() ? "" : ", entry \"" + entry + "\"") + ": " + why),
      position_(position),
      place_(place),
      control_(std::move(control)),
      entry_(std::move(entry)) {}

PropertySets ParsePropertySets(std::string_view text, std::vector<PropertyTextProblem>* problems) {
  // The JSON reader takes a NUL byte for the end of the text; nothing may
  // follow the document, so the text ends at a NUL only to be refused there.
  const auto* nul = static_cast<const char*>(std::memchr(text.data(), '\0', text.size()));
  const std::string_view document = nul ? text.substr(0, nul - text.data()) : text;
  TextCursor cursor(document);
  SetsBuilder builder(cursor, problems, LargeControls(document));
  std::string control;
  std::string entry;
  if (!Json::sax_parse(cursor.begin(), cursor.end(), &builder)) {
    PropertyTextError error = builder.Failure();
    // Running out of text at the NUL is the NUL's fault.
    if (!nul || error.Position() <= document.size()) throw error;
    control = error.Control();
    entry = error.Entry();
  }
  if (nul) {
    const std::size_t offset = document.size();
    throw PropertyTextError("a NUL byte: a property-set text holds none", offset + 1,
                            cursor.PlaceOf(offset), std::move(control), std::move(entry));
  }
  return builder.Take();
}

}  // namespace tk
