#include "toolkit/qt/colours.h"

namespace tk::qt {

namespace {

struct PaletteSlot {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};

constexpr QPalette::ColorGroup kActive = QPalette::Active;
constexpr QPalette::ColorGroup kInactive = QPalette::Inactive;
constexpr QPalette::ColorGroup kDisabled = QPalette::Disabled;

// Indexed by system colour number; the nearest palette role for each.
constexpr PaletteSlot kSystemColours[] = {
    {kActive, QPalette::Button},             // 0 scroll bar track
    {kActive, QPalette::Dark},               // 1 desktop
    {kActive, QPalette::Highlight},          // 2 active caption
    {kInactive, QPalette::Highlight},        // 3 inactive caption
    {kActive, QPalette::Window},             // 4 menu
    {kActive, QPalette::Base},               // 5 window background
    {kActive, QPalette::Shadow},             // 6 window frame
    {kActive, QPalette::WindowText},         // 7 menu text
    {kActive, QPalette::Text},               // 8 window text
    {kActive, QPalette::HighlightedText},    // 9 caption text
    {kActive, QPalette::Window},             // 10 active border
    {kInactive, QPalette::Window},           // 11 inactive border
    {kActive, QPalette::Mid},                // 12 application workspace
    {kActive, QPalette::Highlight},          // 13 highlight
    {kActive, QPalette::HighlightedText},    // 14 highlighted text
    {kActive, QPalette::Button},             // 15 button face
    {kActive, QPalette::Dark},               // 16 button shadow
    {kDisabled, QPalette::Text},             // 17 grey text
    {kActive, QPalette::ButtonText},         // 18 button text
    {kInactive, QPalette::HighlightedText},  // 19 inactive caption text
    {kActive, QPalette::Light},              // 20 button highlight
    {kActive, QPalette::Shadow},             // 21 3-D dark shadow
    {kActive, QPalette::Midlight},           // 22 3-D light
    {kActive, QPalette::ToolTipText},        // 23 tooltip text
    {kActive, QPalette::ToolTipBase},        // 24 tooltip background
    {kActive, QPalette::NoRole},             // 25 unused
    {kActive, QPalette::Link},               // 26 hot-tracked item
    {kActive, QPalette::Highlight},          // 27 active caption gradient
    {kInactive, QPalette::Highlight},        // 28 inactive caption gradient
    {kActive, QPalette::Highlight},          // 29 highlighted menu item
    {kActive, QPalette::Window},             // 30 menu bar
};

}  // namespace

QColor ResolveColour(Colour colour, const QPalette& palette) {
  if (!IsSystemColour(colour)) {
    return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                  static_cast<int>((colour >> 16) & 0xFFu));
  }
  const unsigned index = colour & 0xFFu;
  if (index >= std::size(kSystemColours) || kSystemColours[index].role == QPalette::NoRole) {
    return QColor(Qt::black);
  }
  const PaletteSlot slot = kSystemColours[index];
  return palette.color(slot.group, slot.role);
}

}  // namespace tk::qt
