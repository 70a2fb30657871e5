#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "toolkit/text_box.h"

namespace tk {

// What reaches a single-line text box of text the user inserts in one go
// (a paste, a drop, a middle-button paste, an input method's commit): the
// text up to its first line break, each character passed through keyPress
// as a typed one is (TextBoxEvents::KeyPress, may be empty), with
// box.InsertedAhead() counting the characters kept before it; a character
// it sets to 0, and every control character, is dropped. keyPress may end
// the box.
std::u32string FilterInsertion(TextBox& box, std::u32string_view text,
                               const std::function<void(int& charCode)>& keyPress);

}  // namespace tk
