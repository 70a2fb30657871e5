#pragma once

#include "toolkit/headless/button.h"
#include "toolkit/headless/container.h"
#include "toolkit/headless/label.h"
#include "toolkit/headless/scroll_bar.h"
#include "toolkit/headless/text_box.h"
#include "toolkit/headless/toolkit.h"
#include "toolkit/headless/window.h"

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
