#include "toolkit/qt/length_cap.h"

#include <algorithm>

namespace tk::qt {

int CharacterCount(const QString& text) {
  return static_cast<int>(text.size()) -
         static_cast<int>(
             std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); }));
}

void LengthCap::TextChanged(const QString& text) { textBefore_ = text; }

QValidator::State LengthCap::validate(QString& input, int& pos) const {
  if (codeEdit_ || limit_ <= 0) return Acceptable;
  // What the user entered ends at the caret and replaced what lies between
  // the old text's kept start and kept end.
  const qsizetype after = input.size() - pos;
  const qsizetype maxBefore = std::max<qsizetype>(textBefore_.size() - after, 0);
  qsizetype before = 0;
  while (before < pos && before < maxBefore && input.at(before) == textBefore_.at(before)) {
    ++before;
  }
  if (before > 0 && input.at(before - 1).isHighSurrogate()) --before;
  const QString entered = input.mid(before, pos - before);
  const int kept = CharacterCount(input) - CharacterCount(entered);
  // The cap limits what is added; the old text stays even when over it.
  const int room = std::max(limit_ - kept, 0);
  const int excess = CharacterCount(entered) - room;
  if (excess <= 0) return Acceptable;
  int cut = static_cast<int>(entered.size());
  for (int dropped = 0; dropped < excess && cut > 0; ++dropped) {
    cut -= (cut > 1 && entered.at(cut - 1).isLowSurrogate()) ? 2 : 1;
  }
  QString fitted = input;
  fitted.remove(before + cut, entered.size() - cut);
  // Nothing of it fits and nothing was replaced: refuse the edit, which Qt
  // then undoes without a change.
  if (fitted == textBefore_) return Invalid;
  input = fitted;
  pos = static_cast<int>(before) + cut;
  return Acceptable;
}

}  // namespace tk::qt
