#include <gtest/gtest.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "toolkit/property_text.h"

// Memory counted by replacing the global allocator in this program only:
// the peak of what the reading allocates, beside the text it reads.

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* Allocate(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  const std::size_t now = liveBytes += malloc_usable_size(p);
  std::size_t peak = peakBytes;
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
  }
  return p;
}

void Release(void* p) {
  if (!p) return;
  liveBytes -= malloc_usable_size(p);
  std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace tk {
namespace {

// Peak bytes allocated while reading text, beyond what was live before.
std::size_t PeakWhileReading(const std::string& text) {
  const std::size_t before = liveBytes;
  peakBytes = before;
  const PropertySets sets = ParsePropertySets(text);
  return peakBytes - before;
}

constexpr std::size_t kMegabyte = 1 << 20;

// A value of a kind no control reads used to be kept whole while reading:
// a number array took 25 times its text.
TEST(PropertyTextGrowth, AnUnreadValueIsPassedOverNotKept) {
  std::string text = R"({"Tolvane1": {"Max": 9, "List": [)";
  while (text.size() < 4 * kMegabyte) text += "12345, [6, 7], {\"a\": 8}, ";
  text += "0], \"Value\": 3}}";
  EXPECT_LT(PeakWhileReading(text), kMegabyte);
}

// A large text is kept once, as a name twice (the set's and the reader's
// note of where it is), and never in the JSON reader's own two copies of
// the token, with room to grow: those took five times the text. Escapes
// early in it change nothing.
TEST(PropertyTextGrowth, ALargeTextCostsItsOwnSize) {
  const std::string large = R"(\"quoted\" \u00e9)" + std::string(4 * kMegabyte, 'A');
  const std::string font = R"(, "Size": 8, "Bold": false, "Italic": false, "Underline": false,)"
                           R"( "Strikethrough": false, "Weight": 400, "Charset": 0})";
  const struct {
    const char* name;
    std::string text;
    std::size_t copies;
  } cases[] = {
      {"a font's name", R"({"Tolvane1": {"Font": {"Name": ")" + large + '"' + font + "}}", 1},
      {"a text", R"({"Tolvane1": {"Note": ")" + large + R"("}})", 2},
      {"an entry's name", R"({"Tolvane1": {")" + large + R"(": 1}})", 2},
      {"a control's name", R"({")" + large + R"(": {"Max": 1}})", 2},
  };
  for (const auto& c : cases)
    EXPECT_LT(PeakWhileReading(c.text), c.copies * large.size() + kMegabyte / 4) << c.name;
}

// Peak bytes allocated while saving sets, beyond what was live before.
std::size_t PeakWhileSaving(const PropertySets& sets) {
  const std::size_t before = liveBytes;
  peakBytes = before;
  const std::string text = FormatPropertySets(sets);
  return peakBytes - before;
}

// A large text is written straight into the text saved, which may double
// its room once: the JSON library's own value and the text it wrote, each
// shifted into the whole, took five times the text. (A text value is read
// out of its set as a copy first.)
TEST(PropertyTextGrowth, ALargeTextSavesInAFewTimesItsSize) {
  const std::string large(4 * kMegabyte, 'A');
  const struct {
    const char* name;
    MemoryPropertyBag set;
    std::size_t copies;
  } cases[] = {
      {"a font's name", MemoryPropertyBag({{"Font", MakeFont({.Name = large})}}), 3},
      {"an entry's name", MemoryPropertyBag({{large, true}}), 3},
      {"a text", MemoryPropertyBag({{"Note", large}}), 4},
  };
  for (const auto& c : cases)
    EXPECT_LT(PeakWhileSaving({{"Tolvane1", c.set}}), c.copies * large.size() + kMegabyte / 4)
        << c.name;
}

// Each key of one control used to be found by a scan of the ones before
// it: these sets took minutes to read, so ctest's timeout catches a return.
TEST(PropertyTextGrowth, ManyKeysAndManyControlsReadInOnePass) {
  std::string manyKeys = R"({"Tolvane1": {)";
  for (int i = 0; i < 200000; ++i) manyKeys += "\"Key" + std::to_string(i) + "\": 1, ";
  manyKeys += "\"Max\": 9}}";
  std::string manyControls = "{";
  for (int i = 0; i < 100000; ++i)
    manyControls += "\"Tolvane" + std::to_string(i) + "\": {\"Max\": 9, \"Value\": 3}, ";
  manyControls += "\"Last\": {}}";

  // Sized once, read ahead: no old array of entries beside a new one.
  EXPECT_LT(PeakWhileReading(manyKeys), 6 * manyKeys.size());
  const PropertySets keys = ParsePropertySets(manyKeys);
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].second.Entries().size(), 200001u);
  EXPECT_TRUE(keys[0].second.Contains("KEY199999"));
  const PropertySets controls = ParsePropertySets(manyControls);
  ASSERT_EQ(controls.size(), 100001u);
  EXPECT_EQ(controls[99999].first, "Tolvane99999");
}

// Saving found each name by a scan of the ones before it, too.
TEST(PropertyTextGrowth, ManyKeysSaveInOnePass) {
  MemoryPropertyBag many;
  for (int i = 0; i < 200000; ++i) many.Set("Key" + std::to_string(i), std::int64_t{i});
  const std::string text = FormatPropertySets({{"Tolvane1", many}});
  const PropertySets back = ParsePropertySets(text);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].second.Entries().size(), 200000u);
  EXPECT_EQ(FormatPropertySets(back), text);
  EXPECT_EQ(ParsePropertySet(FormatPropertySet(many)).Entries().size(), 200000u);
}

}  // namespace
}  // namespace tk
