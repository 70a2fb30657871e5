#pragma once

#include <QValidator>

namespace tk::qt {

// Caps what the user can enter in a QLineEdit without ever cutting text that
// code sets (QLineEdit::setMaxLength would truncate it). Typed or pasted
// text is cut to what fits beside the text it does not replace, and refused
// when nothing fits and nothing is replaced; shortening is always allowed,
// so text set longer than the cap can still be edited down.
class LengthCap final : public QValidator {
 public:
  using QValidator::QValidator;

  // The cap in characters; 0 is no cap.
  int Limit() const { return limit_; }
  // Applies to the next user edit; the text already there is kept.
  void SetLimit(int characters) { limit_ = characters; }

  // The text as it stands before the next edit.
  void TextChanged(const QString& text);

  // Whether code is setting the text now.
  bool CodeEditing() const { return codeEdit_; }

  // Lets code-set text through for its lifetime.
  class CodeEdit {
   public:
    explicit CodeEdit(LengthCap& cap) : cap_(cap), was_(cap.codeEdit_) { cap_.codeEdit_ = true; }
    ~CodeEdit() { cap_.codeEdit_ = was_; }
    CodeEdit(const CodeEdit&) = delete;
    CodeEdit& operator=(const CodeEdit&) = delete;

   private:
    LengthCap& cap_;
    bool was_;
  };

  // Qt asks before every edit; pos is the caret after it.
  State validate(QString& input, int& pos) const override;

 private:
  int limit_ = 0;
  QString textBefore_;
  bool codeEdit_ = false;
};

// Length in characters (code points), as the contract counts them.
int CharacterCount(const QString& text);

}  // namespace tk::qt
