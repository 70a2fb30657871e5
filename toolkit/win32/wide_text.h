#pragma once

#include <string>
#include <string_view>

namespace tk::win32 {

// UTF-8 to the UTF-16 the W functions take.
std::wstring Widen(std::string_view utf8);
// UTF-16 back to UTF-8.
std::string Narrow(std::wstring_view utf16);
// UTF-16 as code points (a lone surrogate stands for itself) and back.
std::u32string CodePoints(std::wstring_view utf16);
std::wstring FromCodePoints(std::u32string_view codePoints);

}  // namespace tk::win32
