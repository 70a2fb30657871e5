#pragma once

namespace tk::headless {

// A key and the shift state that type one character.
struct Keystroke {
  int keyCode = 0;  // 0: no key of the keyboard types it
  int shift = 0;
};

// The key of a US keyboard that types c: digits 48-57, letters their
// upper-case code (Shift for capitals), '-' 189, '.' 190, '+' 187 with
// Shift, backspace 8, Tab 9, Enter 13, Escape 27.
Keystroke KeyForChar(char32_t c);

// The character a key types with this shift state, or 0: editing keys type
// nothing, and neither does any key held with Ctrl or Alt.
char32_t CharForKey(int keyCode, int shift);

}  // namespace tk::headless
