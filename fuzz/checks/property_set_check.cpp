#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include "fuzz/checks/byte_source.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/load_oracle.h"
#include "fuzz/checks/violation.h"
#include "toolkit/property_bag.h"

namespace tolvane::fuzzcheck {

namespace {

constexpr std::array<std::string_view, 10> kNames = {
    "Font",      "Max",       "Min",       "Value",    "Enabled",
    "Increment", "ForeColor", "BackColor", "_extentx", "_extenty"};

std::string EntryName(ByteSource& in) {
  if (in.Below(8) == 0) return in.Bytes(12);
  std::string name(kNames[in.Below(static_cast<int>(kNames.size()))]);
  // Names match without regard to case: vary it.
  const std::uint16_t flips = in.Word();
  for (std::size_t i = 0; i < name.size() && i < 16; ++i) {
    const char c = name[i];
    if ((flips >> i & 1) == 0) continue;
    if (c >= 'a' && c <= 'z') name[i] = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') name[i] = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

std::int64_t WholeNumber(ByteSource& in) {
  static constexpr std::array<std::int64_t, 18> kEdges = {
      -32769,     -32768,     -1,          0,           1,           2,
      32767,      32768,      0x80000005,  0x80000012,  -2147483643, 2147483653,
      4294967295, 4294967296, -2147483648, -2147483649, INT64_MIN,   INT64_MAX};
  switch (in.Below(3)) {
    case 0:
      return kEdges[in.Below(static_cast<int>(kEdges.size()))];
    case 1:
      return in.SpinNumber();
    default:
      return static_cast<std::int64_t>(in.Word64());
  }
}

double RealNumber(ByteSource& in) {
  static constexpr std::array<double, 14> kEdges = {
      0.5,      1.5,  2.5,   -2.5,     32767.4,      32767.5,       -32768.5,
      -32768.4, -0.0, 1e300, 4.9e-324, 2147483653.0, -2147483648.5, 7.0};
  switch (in.Below(4)) {
    case 0:
      return kEdges[in.Below(static_cast<int>(kEdges.size()))];
    case 1:
      return std::numeric_limits<double>::quiet_NaN();
    case 2:
      return (in.Flag() ? -1 : 1) * std::numeric_limits<double>::infinity();
    default:
      return std::bit_cast<double>(in.Word64());
  }
}

std::string Text(ByteSource& in) {
  static constexpr std::array<std::string_view, 14> kTexts = {
      "",     "12",    " 12 ", "+5",   "-5",  "1e3",  "2.5",
      "True", "false", "TRUE", "0x10", "1,5", "7abc", "-2147483643"};
  if (in.Flag()) return std::string(kTexts[in.Below(static_cast<int>(kTexts.size()))]);
  return in.Bytes(16);
}

tk::FontRef FontValue(ByteSource& in) {
  if (in.Below(6) == 0) return nullptr;
  tk::Font f;
  if (in.Flag()) f.Name = in.Bytes(24);
  // As the text form allows: up to a million points, weight 0..1000.
  f.Size = in.Flag() ? 82500 : static_cast<std::int64_t>(in.Word64() % 10'000'000'001ull);
  f.Weight = static_cast<int>(in.Word() % 1001);
  f.Italic = in.Flag();
  f.Underline = in.Flag();
  f.Strikethrough = in.Flag();
  f.Charset = in.Byte();
  return tk::MakeFont(std::move(f));
}

tk::PropertyValue Value(ByteSource& in) {
  switch (in.Below(7)) {
    case 0:
      return std::monostate{};
    case 1:
      return in.Flag();
    case 2:
      return WholeNumber(in);
    case 3:
      return RealNumber(in);
    case 4:
      return Text(in);
    case 5:
      return FontValue(in);
    default:
      return tk::OtherValue{in.Flag() ? "array" : "object"};
  }
}

}  // namespace

void CheckPropertySet(std::span<const std::uint8_t> data) {
  ByteSource in(data);
  std::vector<tk::MemoryPropertyBag::Entry> entries;
  const int count = in.Below(13);
  for (int i = 0; i < count; ++i) {
    std::string name = EntryName(in);
    entries.emplace_back(std::move(name), Value(in));
  }
  // Raw entries: duplicate names stay, and reading sees the first.
  tk::MemoryPropertyBag stored(std::move(entries));

  SpinnerRig first;
  CheckLoad(first, stored);
  tk::MemoryPropertyBag written = CheckWrite(first);

  // What was saved loads into a fresh spinner as its own prediction says,
  // and leaves everything but the snapped value as the first one has it.
  SpinnerRig second;
  CheckLoad(second, written);
  SpinnerState a = Observe(first);
  SpinnerState b = Observe(second);
  a.value = b.value;
  a.text = b.text;
  Require(a == b, "a saved set did not load back to the same settings");
}

}  // namespace tolvane::fuzzcheck
