#include "toolkit/qt/length_cap.h"

#include <algorithm>

namespace tk::qt {

int CharacterCount(const QString& text) {
  return static_cast<int>(text.size()) -
         static_cast<int>(
             std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); }));
}

void LengthCap::TextChanged(const QString& text) {
  textBefore_ = text;
  lengthBefore_ = CharacterCount(text);
}

QValidator::State LengthCap::validate(QString& input, int& pos) const {
  if (codeEdit_ || limit_ <= 0) return Acceptable;
  const int excess = CharacterCount(input) - std::max(limit_, lengthBefore_);
  if (excess <= 0) return Acceptable;
  // What the user entered ends at the caret; keep only its first part.
  const QString entered = input.left(pos);
  int cut = static_cast<int>(entered.size());
  for (int dropped = 0; dropped < excess && cut > 0; ++dropped) {
    cut -= (cut > 1 && entered.at(cut - 1).isLowSurrogate()) ? 2 : 1;
  }
  QString fitted = input;
  fitted.remove(cut, pos - cut);
  // Nothing of it fits: refuse the edit, which Qt then undoes without a change.
  if (fitted == textBefore_) return Invalid;
  input = fitted;
  pos = cut;
  return Acceptable;
}

}  // namespace tk::qt
