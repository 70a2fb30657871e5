#include "toolkit/insertion.h"

#include "toolkit/lifeline.h"

namespace tk {

std::u32string FilterInsertion(TextBox& box, std::u32string_view text,
                               const std::function<void(int& charCode)>& keyPress) {
  const Watch alive(box.Life());
  std::u32string kept;
  for (const char32_t c : text) {
    if (c == U'\r' || c == U'\n') break;
    int charCode = static_cast<int>(c);
    if (keyPress && alive) {
      box.insertedAhead_ = static_cast<int>(kept.size());
      try {
        keyPress(charCode);
      } catch (...) {
        // Afterwards the box judges typed characters again.
        if (alive) box.insertedAhead_ = 0;
        throw;
      }
    } else if (keyPress) {
      keyPress(charCode);
    }
    // Backspace and the other control characters are no text of a line.
    if (charCode < 0x20 || charCode == 0x7F || charCode > 0x10FFFF) continue;
    kept += static_cast<char32_t>(charCode);
  }
  if (alive) box.insertedAhead_ = 0;
  return kept;
}

}  // namespace tk
