#include "toolkit/win32/wide_text.h"

#include "toolkit/win32/windows_api.h"

namespace tk::win32 {

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::u32string CodePoints(std::wstring_view utf16) {
  std::u32string points;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const auto unit = static_cast<char32_t>(utf16[i]);
    const bool pair = unit >= 0xD800 && unit < 0xDC00 && i + 1 < utf16.size() &&
                      utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000;
    if (!pair) {
      points += unit;
      continue;
    }
    const auto low = static_cast<char32_t>(utf16[++i]);
    points += 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }
  return points;
}

std::wstring FromCodePoints(std::u32string_view codePoints) {
  std::wstring units;
  for (const char32_t c : codePoints) {
    if (c < 0x10000) {
      units += static_cast<wchar_t>(c);
      continue;
    }
    units += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
    units += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  }
  return units;
}

}  // namespace tk::win32
