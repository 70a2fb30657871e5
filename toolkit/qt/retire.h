#pragma once

class QWidget;

namespace tk::qt {

// Frees a widget its owner let go. Outside a notification it goes at once.
// Inside one (InsideNotification), the line edit, the scroll bar or a
// slot's caller may still be at work on it below: it is hidden now, taken
// off its parent (which may be going itself), and freed once Qt is back in
// its event loop (QObject::deleteLater). The owner silences it first: it
// tells nobody anything more.
void Retire(QWidget* widget);

}  // namespace tk::qt
