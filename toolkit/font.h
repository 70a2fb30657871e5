#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tk {

// The toolkit's standard font object. It is shared by reference
// (std::shared_ptr<Font>): whoever holds the pointer sees the same object.
// Backends read its fields when the font is assigned to a control or when
// text is measured with it.
struct Font {
  static constexpr std::int64_t kSizeUnitsPerPoint = 10000;
  static constexpr int kNormalWeight = 400;
  static constexpr int kBoldWeight = 700;

  std::string Name = "MS Sans Serif";
  std::int64_t Size = 82500;  // in 1/10000 point: 82500 is 8.25 pt
  int Weight = kNormalWeight;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;
  int Charset = 0;

  // Bold is a view of Weight, as on the standard font object.
  bool Bold() const { return Weight > 550; }
  void SetBold(bool bold) { Weight = bold ? kBoldWeight : kNormalWeight; }

  double Points() const { return static_cast<double>(Size) / kSizeUnitsPerPoint; }

  friend bool operator==(const Font&, const Font&) = default;
};

using FontRef = std::shared_ptr<Font>;

inline FontRef MakeFont(Font f = {}) { return std::make_shared<Font>(std::move(f)); }

}  // namespace tk
