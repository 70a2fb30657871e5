#include "toolkit/qt/length_cap.h"

#include <algorithm>

namespace tk::qt {

int CharacterCount(const QString& text) {
  return static_cast<int>(text.size()) -
         static_cast<int>(
             std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); }));
}

void LengthCap::TextChanged(const QString& text) { lengthBefore_ = CharacterCount(text); }

QValidator::State LengthCap::validate(QString& input, int& /*pos*/) const {
  if (codeEdit_ || limit_ <= 0) return Acceptable;
  const int length = CharacterCount(input);
  return (length > limit_ && length > lengthBefore_) ? Invalid : Acceptable;
}

}  // namespace tk::qt
