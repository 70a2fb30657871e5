#pragma once

#include <string>

#include "toolkit/window.h"

namespace tk::headless {

class HeadlessToolkit;

// A caption on the window. It never takes focus; its access key sends focus
// on to the next control in tab order.
class HeadlessLabel final : public Label {
 public:
  // Made by HeadlessWindow::AddLabel.
  HeadlessLabel(const HeadlessToolkit& toolkit, const LabelSettings& settings);

  std::string Caption() const override { return caption_; }
  // Auto-sized labels fit their caption in the default font.
  Rect Bounds() const override { return bounds_; }

  // Key code of the access key ("&Value:" gives 'V'), or 0.
  int AccessKey() const { return accessKey_; }

 private:
  std::string caption_;
  Rect bounds_;
  int accessKey_;
};

// Key code of the character after the first single '&' of a caption
// ("&&" is a literal ampersand), upper-cased; 0 when there is none.
int AccessKeyOf(std::string_view caption);

// The caption as shown, without its access-key marks.
std::string ShownCaption(std::string_view caption);

}  // namespace tk::headless
