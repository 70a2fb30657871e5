#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tk {

// What reaches a single-line text box of text the user inserts in one go
// (a paste, a middle-button paste, an input method's commit): the text up
// to its first line break, each character passed through keyPress as a
// typed one is (TextBoxEvents::KeyPress, may be empty); a character it sets
// to 0, and every control character, is dropped.
std::u32string FilterInsertion(std::u32string_view text,
                               const std::function<void(int& charCode)>& keyPress);

}  // namespace tk
