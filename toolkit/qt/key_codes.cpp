#include "toolkit/qt/key_codes.h"

#include <QKeyEvent>
#include <utility>

#include "toolkit/types.h"

namespace tk::qt {

namespace {

// Keys whose virtual-key number is not their character. Punctuation follows
// the US layout, the one the numbers were defined on.
constexpr std::pair<int, int> kKeyTable[] = {
    {Qt::Key_Backspace, key::Backspace},
    {Qt::Key_Tab, key::Tab},
    {Qt::Key_Backtab, key::Tab},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, key::Enter},
    {Qt::Key_Enter, key::Enter},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, key::Escape},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},
    {Qt::Key_End, key::End},
    {Qt::Key_Home, key::Home},
    {Qt::Key_Left, key::Left},
    {Qt::Key_Up, key::Up},
    {Qt::Key_Right, key::Right},
    {Qt::Key_Down, key::Down},
    {Qt::Key_Print, 44},
    {Qt::Key_Insert, 45},
    {Qt::Key_Delete, key::Delete},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
    {Qt::Key_Semicolon, 186},
    {Qt::Key_Colon, 186},
    {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},
    {Qt::Key_Comma, 188},
    {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189},
    {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},
    {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},
    {Qt::Key_AsciiTilde, 192},
    {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},
    {Qt::Key_Backslash, 220},
    {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221},
    {Qt::Key_BraceRight, 221},
    {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_Meta, 91},
    {Qt::Key_Super_L, 91},
    {Qt::Key_Super_R, 92},
    {Qt::Key_Sleep, 95},
};

constexpr int kNumpad0 = 96;
constexpr int kNumpadMultiply = 106;
constexpr int kNumpadAdd = 107;
constexpr int kNumpadSubtract = 109;
constexpr int kNumpadDecimal = 110;
constexpr int kNumpadDivide = 111;
constexpr int kF1 = 112;
constexpr int kF24 = 135;

int KeypadKey(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return kNumpad0 + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Asterisk:
      return kNumpadMultiply;
    case Qt::Key_Plus:
      return kNumpadAdd;
    case Qt::Key_Minus:
      return kNumpadSubtract;
    case Qt::Key_Period:
    case Qt::Key_Comma:
      return kNumpadDecimal;
    case Qt::Key_Slash:
      return kNumpadDivide;
    default:
      return 0;
  }
}

}  // namespace

int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::KeypadModifier) {
    if (const int pad = KeypadKey(qtKey)) return pad;
  }
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) {
    return qtKey;  // Qt and the virtual keys share ASCII here
  }
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return kF1 + (qtKey - Qt::Key_F1);
  for (const auto& [qt, vk] : kKeyTable) {
    if (qt == qtKey) return vk;
  }
  return 0;
}

Qt::Key QtKeyFromVirtualKey(int virtualKey) {
  if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) {
    return static_cast<Qt::Key>(virtualKey);
  }
  if (virtualKey >= kF1 && virtualKey <= kF24) {
    return static_cast<Qt::Key>(Qt::Key_F1 + (virtualKey - kF1));
  }
  // The first entry for a number is its unshifted key.
  for (const auto& [qt, vk] : kKeyTable) {
    if (vk == virtualKey) return static_cast<Qt::Key>(qt);
  }
  return Qt::Key_unknown;
}

int ShiftBits(Qt::KeyboardModifiers modifiers) {
  int bits = shift::None;
  if (modifiers & Qt::ShiftModifier) bits |= shift::Shift;
  if (modifiers & Qt::ControlModifier) bits |= shift::Ctrl;
  if (modifiers & Qt::AltModifier) bits |= shift::Alt;
  return bits;
}

int CharCodeOf(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers();
  // Alt combinations are menu and access keys, never typed characters.
  if (modifiers & Qt::AltModifier) return 0;
  const int qtKey = key.key();
  if (modifiers & Qt::ControlModifier) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey - Qt::Key_A + 1;
    return 0;
  }
  switch (qtKey) {
    case Qt::Key_Backspace:
      return key::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return key::Enter;
    case Qt::Key_Escape:
      return key::Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return key::Tab;
    default:
      break;
  }
  const QString text = key.text();
  if (text.isEmpty()) return 0;
  const char32_t c = text.toUcs4().value(0);
  return (c >= 32 && c != 127) ? static_cast<int>(c) : 0;
}

}  // namespace tk::qt
