#pragma once

#include <cstdint>

namespace tk {

// The spinner's number type: bounds, value and step are all 16-bit.
using Int16 = std::int16_t;

// 32-bit colour: top bit clear is RGB (red in the low byte); top bit set is
// a system colour whose index is the low byte.
using Colour = std::uint32_t;

// A native window handle as a plain value; 0 means "no window".
using WindowHandle = std::uintptr_t;

constexpr Colour kSystemColourFlag = 0x80000000u;
constexpr Colour SystemColour(unsigned index) { return kSystemColourFlag | (index & 0xFFu); }
constexpr bool IsSystemColour(Colour c) { return (c & kSystemColourFlag) != 0; }
constexpr Colour kWindowBackground = SystemColour(5);
constexpr Colour kButtonText = SystemColour(18);

// Key codes as KeyDown reports them (the Windows virtual-key numbers).
namespace key {
constexpr int Backspace = 8;
constexpr int Tab = 9;
constexpr int Enter = 13;
constexpr int Escape = 27;
constexpr int PageUp = 33;
constexpr int PageDown = 34;
constexpr int End = 35;
constexpr int Home = 36;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
constexpr int Insert = 45;
constexpr int Delete = 46;
}  // namespace key

// Shift state bits handed to KeyDown.
namespace shift {
constexpr int None = 0;
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
}  // namespace shift

// A rectangle in the unit its user states (twips or pixels).
struct Rect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tk
