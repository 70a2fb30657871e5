#include "toolkit/qt/native.h"

#include "toolkit/qt/button.h"
#include "toolkit/qt/container.h"
#include "toolkit/qt/scroll_bar.h"
#include "toolkit/qt/text_box.h"
#include "toolkit/qt/window.h"

namespace tk::qt {

QWidget& NativeWidget(const tk::Window& window) {
  return dynamic_cast<const OwnedWindow&>(window).Widget();
}

QWidget& NativeWidget(const tk::Container& container) {
  return const_cast<QtContainer&>(dynamic_cast<const QtContainer&>(container));
}

QLineEdit& NativeWidget(const tk::TextBox& textBox) {
  return const_cast<QtTextBox&>(dynamic_cast<const QtTextBox&>(textBox));
}

QScrollBar& NativeWidget(const tk::ScrollBar& scrollBar) {
  return const_cast<QtScrollBar&>(dynamic_cast<const QtScrollBar&>(scrollBar));
}

QPushButton& NativeWidget(const tk::Button& button) {
  return const_cast<QtButton&>(dynamic_cast<const QtButton&>(button));
}

}  // namespace tk::qt
