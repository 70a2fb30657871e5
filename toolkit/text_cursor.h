#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string_view>

namespace tk {

// Length of the well-formed UTF-8 sequence at the start of s, 0 if none:
// overlong forms, surrogates and code points above U+10FFFF are none.
std::size_t Utf8SequenceLength(std::string_view s);

// A place in a text: 1-based line and column, the column counting
// characters (UTF-8 sequences), not bytes.
struct TextPlace {
  std::size_t line = 0;
  std::size_t column = 0;
  friend bool operator==(const TextPlace&, const TextPlace&) = default;
};

// Hands a JSON reader the bytes of a text, once each and in order, and
// notes on the way what the reader does not tell: where each token starts
// and which bytes are not UTF-8. Such a byte is handed on as '?', so that
// one bad byte inside a text value spoils that value only and the reading
// goes on; outside a text value it is a syntax error there.
//
// The JSON reader keeps two growing copies of the token it reads, so a long
// text value would cost several times its size. Once a text has run
// kLongText bytes, its rest up to the closing quote is passed over when
// nothing in it needs decoding or checking (no escape, no control byte, no
// bad byte): the reader sees the text end there, and TakeTail gives the
// bytes it did not see, for the caller to append.
class TextCursor {
 public:
  struct Mark {
    std::size_t offset = 0;  // 0-based byte offset
    TextPlace place;
  };

  explicit TextCursor(std::string_view text) : text_(text) {}

  // The byte at offset, the next one not yet read.
  char Read(std::size_t offset) {
    const auto c = static_cast<unsigned char>(text_[offset]);
    // Most bytes are a text's plain ones, blanks between tokens or a number's
    // digits: they need only counting, here where the reader's loop can have
    // them inline.
    if (inString_) {
      if (!escaped_ && continuation_ == 0 && c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
        ++here_.column;
        if (offset >= planAt_) PlanTail(offset);
        return static_cast<char>(c);
      }
    } else if (c == ' ') {
      afterBreak_ = true;
      ++here_.column;
      return ' ';
    } else if (c >= '0' && c <= '9' && !afterBreak_) {
      ++here_.column;  // a number's digit after its first
      return static_cast<char>(c);
    }
    return ReadAny(offset);
  }

  // Where the latest token read so far starts (a text value's opening quote).
  const Mark& TokenStart() const { return tokenStart_; }
  // The first byte that was not UTF-8 since the last call, if any.
  std::optional<Mark> TakeBadByte();
  // Whether the byte at offset was read as not UTF-8.
  bool WasBad(std::size_t offset) const { return lastBad_ && *lastBad_ == offset; }

  // The place of any offset, counted afresh from the start.
  TextPlace PlaceOf(std::size_t offset) const;

  // A text is checked for a plain rest once it has run this many bytes.
  static constexpr std::size_t kLongText = 4096;
  // The bytes of the latest text the reader was not handed, if any; what
  // it was handed is their start.
  std::optional<std::string_view> TakeTail();
  // The offset in the text of a position the reader counts (bytes it has
  // read), the bytes passed over included.
  std::size_t OffsetOf(std::size_t readerPosition) const { return readerPosition + passedOver_; }

  // An input iterator over the text for the JSON reader.
  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    Iterator(TextCursor* cursor, std::size_t offset) : cursor_(cursor), offset_(offset) {}
    char operator*() const { return cursor_->Read(offset_); }
    Iterator& operator++() {
      offset_ = offset_ == cursor_->skipFrom_ ? cursor_->Skip() : offset_ + 1;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++*this;
      return before;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.offset_ == b.offset_; }

   private:
    TextCursor* cursor_;
    std::size_t offset_;
  };

  Iterator begin() { return {this, 0}; }
  Iterator end() { return {this, text_.size()}; }

 private:
  // Length of the well-formed UTF-8 sequence starting at offset, 0 if none.
  std::size_t SequenceAt(std::size_t offset) const;
  // Read for any byte.
  char ReadAny(std::size_t offset);
  void NoteToken(std::size_t offset, unsigned char c);
  // Plans to pass over the plain rest of the long text being read.
  void PlanTail(std::size_t offset);
  // Passes over the planned rest; answers the closing quote's offset.
  std::size_t Skip();

  std::string_view text_;
  TextPlace here_{1, 1};
  std::size_t continuation_ = 0;  // bytes left of a checked sequence
  bool inString_ = false;
  bool escaped_ = false;
  bool afterBreak_ = true;  // the byte before was a blank or a structural one
  Mark tokenStart_{0, {1, 1}};
  std::optional<Mark> firstBad_;
  std::optional<std::size_t> lastBad_;
  static constexpr std::size_t kNever = static_cast<std::size_t>(-1);
  std::size_t planAt_ = kNever;    // where the text being read is checked for a plain rest
  std::size_t skipFrom_ = kNever;  // the byte after which to pass over
  std::size_t skipTo_ = 0;         // the closing quote
  std::size_t passedOver_ = 0;     // bytes never handed to the reader
  std::optional<std::string_view> tail_;
};

}  // namespace tk
