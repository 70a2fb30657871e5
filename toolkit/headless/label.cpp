#include "toolkit/headless/label.h"

#include <cmath>

#include "toolkit/font.h"
#include "toolkit/headless/toolkit.h"

namespace tk::headless {

int AccessKeyOf(std::string_view caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    const char next = caption[i + 1];
    if (next == '&') {
      ++i;
      continue;
    }
    if (next >= 'a' && next <= 'z') return next - 'a' + 'A';
    if ((next >= 'A' && next <= 'Z') || (next >= '0' && next <= '9')) return next;
    return 0;
  }
  return 0;
}

std::string ShownCaption(std::string_view caption) {
  std::string shown;
  shown.reserve(caption.size());
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

HeadlessLabel::HeadlessLabel(const HeadlessToolkit& toolkit, const LabelSettings& settings)
    : caption_(settings.caption),
      bounds_(settings.twips),
      accessKey_(AccessKeyOf(settings.caption)) {
  if (!settings.autoSize) return;
  const Font font;
  const float textWidth = toolkit.TextWidthPixels(font, ShownCaption(caption_));
  int lines = 1;
  const float widthPixels = bounds_.width / toolkit.TwipsPerPixelX();
  if (settings.wordWrap && widthPixels > 0) {
    lines = std::max(1, static_cast<int>(std::ceil(textWidth / widthPixels)));
  } else {
    bounds_.width = textWidth * toolkit.TwipsPerPixelX();
  }
  bounds_.height = toolkit.TextHeightPixels(font, lines) * toolkit.TwipsPerPixelY();
}

}  // namespace tk::headless
