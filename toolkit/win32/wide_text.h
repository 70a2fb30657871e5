#pragma once

#include <string>
#include <string_view>

namespace tk::win32 {

// UTF-8 to the UTF-16 the W functions take.
std::wstring Widen(std::string_view utf8);
// UTF-16 back to UTF-8.
std::string Narrow(std::wstring_view utf16);

}  // namespace tk::win32
