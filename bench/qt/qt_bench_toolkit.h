#pragma once

#include <QPoint>
#include <QRect>

#include "toolkit/qt/toolkit.h"

class QScrollBar;
class QSpinBox;
class QWidget;

namespace tolvane::bench {

// The one Qt toolkit of the benchmark program, off screen unless the
// environment says otherwise; it lives as long as the program environment.
tk::qt::QtToolkit& QtBenchToolkit();

// Shows a top-level widget, makes it the active window and lets it paint.
void ShowActive(QWidget& window);
// Delivers what is queued: posted events and the repaints they ask for.
void Settle();
// A left click at a point of a widget, delivered to it as QTest does.
void Click(QWidget& widget, QPoint at);
// The click a person makes: press, whatever is queued (the repaint the
// press asks for), release, whatever is queued.
void PacedClick(QWidget& widget, QPoint at);
// Twips to pixels on the primary screen.
QRect Pixels(float left, float top, float width, float height);
// Where the arrows of a scroll bar and of a spin box are.
QPoint ScrollArrow(const QScrollBar& bar, bool top);
QPoint SpinArrow(const QSpinBox& spin, bool up);

}  // namespace tolvane::bench
