#pragma once

#include <Qt>

class QKeyEvent;

namespace tk::qt {

// The virtual-key number KeyDown reports for a Qt key, or 0 when it has none.
int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers);

// The Qt key for a virtual-key number, or Qt::Key_unknown.
Qt::Key QtKeyFromVirtualKey(int virtualKey);

// The tk::shift bits of a Qt modifier set.
int ShiftBits(Qt::KeyboardModifiers modifiers);

// The character code a key press types (control codes included), or 0.
int CharCodeOf(const QKeyEvent& key);

}  // namespace tk::qt
