#include "toolkit/insertion.h"

namespace tk {

std::u32string FilterInsertion(std::u32string_view text,
                               const std::function<void(int& charCode)>& keyPress) {
  std::u32string kept;
  for (const char32_t c : text) {
    if (c == U'\r' || c == U'\n') break;
    int charCode = static_cast<int>(c);
    if (keyPress) keyPress(charCode);
    // Backspace and the other control characters are no text of a line.
    if (charCode < 0x20 || charCode == 0x7F || charCode > 0x10FFFF) continue;
    kept += static_cast<char32_t>(charCode);
  }
  return kept;
}

}  // namespace tk
