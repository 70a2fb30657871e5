#pragma once

#include <cstddef>
#include <string_view>

namespace tk::headless::utf8 {

// Number of characters (code points) in a UTF-8 text.
int CharCount(std::string_view text);

// Byte offset where the character with this index starts; the text's size
// for an index at or past its end.
std::size_t ByteOffset(std::string_view text, int index);

// Writes the UTF-8 form of a code point into out; returns the bytes used
// (0 for a value that is no code point).
std::size_t Encode(char32_t codePoint, char (&out)[4]);

// The first code point of a UTF-8 text and how many bytes it takes.
char32_t Decode(std::string_view text, std::size_t& length);

}  // namespace tk::headless::utf8
