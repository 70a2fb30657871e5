#include "toolkit/headless/keys.h"

#include "toolkit/types.h"

namespace tk::headless {

namespace {

struct KeyChars {
  int keyCode;
  char plain;
  char shifted;
};

// The US layout's character keys other than the letters.
constexpr KeyChars kKeys[] = {
    {48, '0', ')'},  {49, '1', '!'},   {50, '2', '@'},  {51, '3', '#'},  {52, '4', '$'},
    {53, '5', '%'},  {54, '6', '^'},   {55, '7', '&'},  {56, '8', '*'},  {57, '9', '('},
    {32, ' ', ' '},  {186, ';', ':'},  {187, '=', '+'}, {188, ',', '<'}, {189, '-', '_'},
    {190, '.', '>'}, {191, '/', '?'},  {192, '`', '~'}, {219, '[', '{'}, {220, '\\', '|'},
    {221, ']', '}'}, {222, '\'', '"'},
};

// Keys whose character is a control code the text box sees in KeyPress.
constexpr int kControlKeys[] = {key::Backspace, key::Tab, key::Enter, key::Escape};

}  // namespace

Keystroke KeyForChar(char32_t c) {
  if (c >= 'a' && c <= 'z') return {static_cast<int>(c - 'a' + 'A'), shift::None};
  if (c >= 'A' && c <= 'Z') return {static_cast<int>(c), shift::Shift};
  for (int code : kControlKeys) {
    if (c == static_cast<char32_t>(code)) return {code, shift::None};
  }
  if (c == '\n') return {key::Enter, shift::None};
  for (const KeyChars& k : kKeys) {
    if (c == static_cast<unsigned char>(k.plain)) return {k.keyCode, shift::None};
    if (c == static_cast<unsigned char>(k.shifted)) return {k.keyCode, shift::Shift};
  }
  return {};
}

namespace {

// The character of every key code below 256, plain and shifted: one look-up per key.
struct CharTable {
  char32_t plain[256]{};
  char32_t shifted[256]{};
};

constexpr CharTable kCharTable = [] {
  CharTable t;
  for (int c = 'A'; c <= 'Z'; ++c) {
    t.plain[c] = static_cast<char32_t>(c - 'A' + 'a');
    t.shifted[c] = static_cast<char32_t>(c);
  }
  for (const int code : kControlKeys) t.plain[code] = t.shifted[code] = static_cast<char32_t>(code);
  for (const KeyChars& k : kKeys) {
    t.plain[k.keyCode] = static_cast<unsigned char>(k.plain);
    t.shifted[k.keyCode] = static_cast<unsigned char>(k.shifted);
  }
  return t;
}();

}  // namespace

char32_t CharForKey(int keyCode, int shiftState) {
  // Ctrl with a letter types its control code (Ctrl+A is 1), as natively.
  if ((shiftState & (shift::Ctrl | shift::Alt)) == shift::Ctrl && keyCode >= 'A' &&
      keyCode <= 'Z') {
    return static_cast<char32_t>(keyCode - 'A' + 1);
  }
  if (shiftState & (shift::Ctrl | shift::Alt)) return 0;
  if (keyCode < 0 || keyCode >= 256) return 0;
  return (shiftState & shift::Shift) != 0 ? kCharTable.shifted[keyCode] : kCharTable.plain[keyCode];
}

}  // namespace tk::headless
