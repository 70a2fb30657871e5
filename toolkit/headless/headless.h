#pragma once

#include "toolkit/headless/headless_button.h"
#include "toolkit/headless/headless_container.h"
#include "toolkit/headless/headless_label.h"
#include "toolkit/headless/headless_scroll_bar.h"
#include "toolkit/headless/headless_text_box.h"
#include "toolkit/headless/headless_toolkit.h"
#include "toolkit/headless/headless_window.h"

namespace tk::headless {

// The headless object behind a contract reference; throws std::bad_cast
// for an object of another backend.
inline HeadlessToolkit& AsHeadless(Toolkit& t) { return dynamic_cast<HeadlessToolkit&>(t); }
inline HeadlessWindow& AsHeadless(Window& w) { return dynamic_cast<HeadlessWindow&>(w); }
inline HeadlessContainer& AsHeadless(Container& c) { return dynamic_cast<HeadlessContainer&>(c); }
inline HeadlessTextBox& AsHeadless(TextBox& t) { return dynamic_cast<HeadlessTextBox&>(t); }
inline HeadlessScrollBar& AsHeadless(ScrollBar& s) { return dynamic_cast<HeadlessScrollBar&>(s); }
inline HeadlessButton& AsHeadless(Button& b) { return dynamic_cast<HeadlessButton&>(b); }

}  // namespace tk::headless
