#pragma once

#include "toolkit/container.h"
#include "toolkit/scroll_bar.h"
#include "toolkit/text_box.h"
#include "toolkit/window.h"

class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace tk::qt {

// The Qt widget behind a control made by QtToolkit, for hosts and tests that
// need Qt itself (screenshots, real input). Throws std::bad_cast for a
// control of another toolkit.
QWidget& NativeWidget(const tk::Window& window);
QWidget& NativeWidget(const tk::Container& container);
QLineEdit& NativeWidget(const tk::TextBox& textBox);
QScrollBar& NativeWidget(const tk::ScrollBar& scrollBar);
QPushButton& NativeWidget(const tk::Button& button);

}  // namespace tk::qt
