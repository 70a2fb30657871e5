#include "toolkit/text_cursor.h"

#include <algorithm>

namespace tk {

namespace {

bool IsBlank(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsStructural(unsigned char c) {
  return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':';
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::size_t Utf8SequenceLength(std::string_view s) {
  const auto at = [&](std::size_t i) {
    return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u;
  };
  const unsigned char lead = at(0);
  // Second-byte bounds rule out overlong forms, surrogates and code points
  // above U+10FFFF.
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!IsContinuation(static_cast<unsigned char>(at(i)))) return 0;
  return length;
}

std::size_t TextCursor::SequenceAt(std::size_t offset) const {
  return Utf8SequenceLength(text_.substr(offset));
}

char TextCursor::ReadAny(std::size_t offset) {
  unsigned char c = static_cast<unsigned char>(text_[offset]);
  bool bad = false;
  if (continuation_ > 0) {
    --continuation_;
  } else if (c >= 0x80) {
    const std::size_t length = SequenceAt(offset);
    if (length == 0) {
      bad = true;
      lastBad_ = offset;
      if (!firstBad_) firstBad_ = Mark{offset, here_};
      c = '?';
    } else {
      continuation_ = length - 1;
    }
  }
  NoteToken(offset, c);
  if (c == '\n') {
    ++here_.line;
    here_.column = 1;
  } else if (bad || !IsContinuation(c)) {
    ++here_.column;
  }
  if (offset >= planAt_ && continuation_ == 0) PlanTail(offset);
  return static_cast<char>(c);
}

void TextCursor::PlanTail(std::size_t offset) {
  planAt_ = kNever;
  // The rest starts after the last byte the reader must see for itself, and
  // after offset, the byte it has just read (the end of a character). The
  // text is scanned from its start so that no escape is entered halfway.
  std::size_t plainFrom = tokenStart_.offset + 1;
  std::size_t i = plainFrom;
  while (i < text_.size()) {
    const auto c = static_cast<unsigned char>(text_[i]);
    if (c == '"') break;
    if (c == '\\') {
      // \uXXXX or a one-letter escape; a malformed one stops the reader first.
      i += i + 1 < text_.size() && text_[i + 1] == 'u' ? 6 : 2;
      plainFrom = i;
    } else if (c < 0x20) {
      plainFrom = ++i;  // the reader refuses it there
    } else if (c >= 0x80) {
      const std::size_t length = SequenceAt(i);
      i += length == 0 ? 1 : length;
      if (length == 0) plainFrom = i;
    } else {
      ++i;
    }
  }
  plainFrom = std::max(plainFrom, offset + 1);
  if (i >= text_.size() || i <= plainFrom) return;  // no closing quote, or no plain rest
  skipFrom_ = plainFrom - 1;
  skipTo_ = i;
}

std::size_t TextCursor::Skip() {
  const std::size_t from = skipFrom_ + 1;
  const std::string_view rest = text_.substr(from, skipTo_ - from);
  for (const char c : rest)
    if (!IsContinuation(static_cast<unsigned char>(c))) ++here_.column;
  passedOver_ += rest.size();
  tail_ = rest;
  skipFrom_ = kNever;
  return skipTo_;
}

std::optional<std::string_view> TextCursor::TakeTail() {
  std::optional<std::string_view> tail = tail_;
  tail_.reset();
  return tail;
}

void TextCursor::NoteToken(std::size_t offset, unsigned char c) {
  if (inString_) {
    if (escaped_) {
      escaped_ = false;
    } else if (c == '\\') {
      escaped_ = true;
    } else if (c == '"') {
      inString_ = false;
      planAt_ = kNever;
    }
    return;
  }
  if (IsBlank(c)) {
    afterBreak_ = true;
    return;
  }
  if (c == '"') {
    inString_ = true;
    planAt_ = offset + kLongText;
  }
  if (c == '"' || IsStructural(c) || afterBreak_) tokenStart_ = {offset, here_};
  afterBreak_ = IsStructural(c);
}

std::optional<TextCursor::Mark> TextCursor::TakeBadByte() {
  std::optional<Mark> bad = firstBad_;
  firstBad_.reset();
  return bad;
}

TextPlace TextCursor::PlaceOf(std::size_t offset) const {
  TextPlace place{1, 1};
  for (std::size_t i = 0; i < offset && i < text_.size();) {
    const auto c = static_cast<unsigned char>(text_[i]);
    if (c == '\n') {
      ++place.line;
      place.column = 1;
    } else {
      ++place.column;
    }
    // A bad byte is one character, as Read counts it.
    const std::size_t length = c >= 0x80 ? SequenceAt(i) : 1;
    i += length == 0 ? 1 : length;
  }
  return place;
}

}  // namespace tk
