#include <gtest/gtest.h>

#include "toolkit/error.h"
#include "toolkit/property_bag.h"
#include "toolkit/property_text.h"
#include "toolkit/property_value.h"

namespace tk {
namespace {

int ErrorOf(auto&& convert) {
  try {
    convert();
  } catch (const Error& e) {
    return e.Number();
  }
  return 0;
}

TEST(ToInt16, RoundsHalfToEvenAndRejectsOutOfRange) {
  EXPECT_EQ(ToInt16(std::int64_t{7}), 7);
  EXPECT_EQ(ToInt16(2.5), 2);
  EXPECT_EQ(ToInt16(3.5), 4);
  EXPECT_EQ(ToInt16(-2.5), -2);
  EXPECT_EQ(ToInt16(32767.4), 32767);
  EXPECT_EQ(ToInt16(std::string(" 12 ")), 12);
  EXPECT_EQ(ErrorOf([] { ToInt16(std::int64_t{40000}); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { ToInt16(32767.5); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { ToInt16(1e300); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { ToInt16(std::string("1e999")); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { ToInt16(std::string("five")); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { ToInt16(std::string("12abc")); }), err::TypeMismatch);
  EXPECT_EQ(ToInt16(std::string("-5")), -5);
  for (const char* notANumber : {"nan", "inf", "-infinity", "+-5", "", " ", "-"})
    EXPECT_EQ(ErrorOf([&] { ToInt16(std::string(notANumber)); }), err::TypeMismatch)
        << '"' << notANumber << '"';
  EXPECT_EQ(ErrorOf([] { ToInt16(true); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { ToInt16(MakeFont()); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { ToInt16(PropertyValue{}); }), err::TypeMismatch);
}

TEST(ToColour, TakesBothSpellingsOfASystemColour) {
  EXPECT_EQ(ToColour(std::int64_t{2147483653}), kWindowBackground);
  EXPECT_EQ(ToColour(std::int64_t{-2147483643}), kWindowBackground);
  EXPECT_EQ(ToColour(std::int64_t{0x00FF00}), 0x00FF00u);
  EXPECT_EQ(ErrorOf([] { ToColour(std::int64_t{1} << 32); }), err::Overflow);
  EXPECT_EQ(ErrorOf([] { ToColour(std::string("red")); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { ToColour(OtherValue{"array"}); }), err::TypeMismatch);
}

TEST(ToBool, AcceptsBooleansNumbersAndTheirNames) {
  EXPECT_TRUE(ToBool(true));
  EXPECT_FALSE(ToBool(std::int64_t{0}));
  EXPECT_TRUE(ToBool(std::int64_t{-1}));
  EXPECT_TRUE(ToBool(std::string("true")));
  EXPECT_FALSE(ToBool(std::string("False")));
  EXPECT_EQ(ErrorOf([] { ToBool(std::string("yes")); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { ToBool(std::string("nan")); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([] { ToBool(MakeFont()); }), err::TypeMismatch);
}

TEST(MemoryPropertyBag, MatchesNamesWithoutCaseAndLeavesOutDefaults) {
  MemoryPropertyBag bag({{"font", MakeFont({.Name = "Arial"})}});
  const auto read = ToFont(bag.ReadProperty("Font", MakeFont()));
  EXPECT_EQ(read->Name, "Arial");
  read->Name = "Changed";  // a read is a copy: the stored set is untouched
  EXPECT_EQ(ToFont(*bag.Find("FONT"))->Name, "Arial");

  bag.WriteProperty("Max", std::int64_t{32767}, std::int64_t{32767});
  EXPECT_FALSE(bag.Contains("Max"));
  bag.WriteProperty("Max", std::int64_t{9}, std::int64_t{32767});
  EXPECT_EQ(std::get<std::int64_t>(bag.ReadProperty("max", std::int64_t{0})), 9);
  bag.WriteProperty("MAX", std::int64_t{32767}, std::int64_t{32767});
  EXPECT_FALSE(bag.Contains("Max"));
}

// Past a short scan the bag finds names through its index; both must agree.
TEST(MemoryPropertyBag, ManyEntriesKeepOrderAndMatchWithoutCase) {
  MemoryPropertyBag bag;
  for (int i = 0; i < 1000; ++i) bag.Set("Key" + std::to_string(i), std::int64_t{i});
  bag.Set("KEY500", std::int64_t{-1});
  bag.WriteProperty("key3", std::int64_t{0}, std::int64_t{0});
  ASSERT_EQ(bag.Entries().size(), 999u);
  EXPECT_EQ(bag.Entries()[3].first, "Key4");
  EXPECT_EQ(bag.Entries()[499].first, "Key500");
  EXPECT_EQ(std::get<std::int64_t>(*bag.Find("kEy500")), -1);
  EXPECT_EQ(std::get<std::int64_t>(*bag.Find("key999")), 999);
  EXPECT_FALSE(bag.Contains("Key3"));
  EXPECT_FALSE(bag.Contains("Key1000"));
  const MemoryPropertyBag copy({bag.Entries().begin(), bag.Entries().end()});
  EXPECT_EQ(std::get<std::int64_t>(*copy.Find("KEY998")), 998);
}

// Each kind replaced by each kind, in a bag large enough that replaced and
// removed values are compacted away on the way: what is read back is the
// last value stored, in the order the names were first stored.
std::string KindPairName(std::size_t from, std::size_t to) {
  std::string name = "E";
  name += std::to_string(from);
  name += '-';
  name += std::to_string(to);
  return name;
}

TEST(MemoryPropertyBag, EveryKindReplacesEveryKindAndSurvivesCompaction) {
  const std::vector<PropertyValue> kinds = {std::monostate{},      true,
                                            std::int64_t{-9},      2.5,
                                            std::string(300, 'x'), MakeFont({.Name = "Arial"}),
                                            OtherValue{"array"},   std::string()};
  MemoryPropertyBag bag;
  for (int round = 0; round < 20; ++round) {
    for (std::size_t from = 0; from < kinds.size(); ++from) {
      for (std::size_t to = 0; to < kinds.size(); ++to) {
        const std::string name = KindPairName(from, to);
        bag.Set(name, kinds[from]);
        bag.Set(name, kinds[to]);
      }
    }
    bag.WriteProperty("e0-1", true, true);  // removed, then stored again last
    bag.Set("E0-1", kinds[round % kinds.size()]);
  }
  const auto entries = bag.Entries();
  ASSERT_EQ(entries.size(), kinds.size() * kinds.size());
  for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
    const std::size_t at = i < 1 ? i : i + 1;  // E0-1 moved to the end
    const std::size_t to = at % kinds.size();
    EXPECT_EQ(entries[i].first, KindPairName(at / kinds.size(), to));
    EXPECT_TRUE(SameValue(entries[i].second, kinds[to])) << entries[i].first;
  }
  EXPECT_EQ(entries[entries.size() - 1].first, "E0-1");
  EXPECT_TRUE(SameValue(*bag.Find("e0-1"), kinds[19 % kinds.size()]));
}

// Entries given at once keep duplicates in order; reading finds the first.
TEST(MemoryPropertyBag, EntriesGivenAtOnceKeepDuplicatesAndReadTheFirst) {
  for (const int count : {3, 40}) {
    std::vector<MemoryPropertyBag::Entry> entries;
    for (int i = 0; i < count; ++i)
      entries.emplace_back("Key" + std::to_string(i), std::int64_t{i});
    entries.emplace_back("KEY1", std::string("second"));
    const MemoryPropertyBag bag(entries);
    ASSERT_EQ(bag.Entries().size(), entries.size()) << count;
    EXPECT_EQ(bag.Entries()[count].first, "KEY1");
    EXPECT_EQ(std::get<std::int64_t>(*bag.Find("key1")), 1) << count;
  }
}

TEST(PropertyText, RoundTripsEveryKind) {
  Font font{.Name = "Courier New", .Size = 120000, .Italic = true, .Charset = 2};
  font.SetBold(true);
  MemoryPropertyBag bag({{"Font", MakeFont(font)},
                         {"Max", std::int64_t{-5}},
                         {"Enabled", false},
                         {"BackColor", std::int64_t{2147483653}},
                         {"Ratio", 2.5},
                         {"Note", std::string("x")}});
  const PropertySets sets{{"Tolvane1", bag}};
  const PropertySets back = ParsePropertySets(FormatPropertySets(sets));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].first, "Tolvane1");
  const auto& entries = back[0].second.Entries();
  ASSERT_EQ(entries.size(), bag.Entries().size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].first, bag.Entries()[i].first);
    EXPECT_TRUE(SameValue(entries[i].second, bag.Entries()[i].second)) << entries[i].first;
  }
}

TEST(PropertyText, MalformedTextNamesThePosition) {
  const struct {
    const char* text;
    std::size_t position;
  } cases[] = {{R"({"Tolvane1": {"Max": 9,}})", 24}, {"", 1}, {R"({"a": )", 7}};
  for (const auto& c : cases) {
    try {
      ParsePropertySets(c.text);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const PropertyTextError& e) {
      EXPECT_EQ(e.Position(), c.position) << c.text << ": " << e.what();
    }
  }
  EXPECT_THROW(ParsePropertySets("[1, 2]"), PropertyTextError);
  EXPECT_THROW(ParsePropertySets(R"({"Tolvane1": {"Max": 1e400}})"), PropertyTextError);
}

TEST(PropertyText, KeepsBadEntriesForTheLoadToReject) {
  const auto sets = ParsePropertySets(
      R"({"c": {"font": "Arial", "Max": 1e300, "Big": 18446744073709551615, "List": [1],
                "Half": {"Name": "Arial"}}})");
  const MemoryPropertyBag& bag = sets.at(0).second;
  EXPECT_EQ(ErrorOf([&] { ToFont(*bag.Find("Font")); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([&] { ToInt16(*bag.Find("Max")); }), err::Overflow);
  EXPECT_EQ(ErrorOf([&] { ToColour(*bag.Find("Big")); }), err::Overflow);
  EXPECT_EQ(ErrorOf([&] { ToInt16(*bag.Find("List")); }), err::TypeMismatch);
  EXPECT_EQ(ErrorOf([&] { ToFont(*bag.Find("Half")); }), err::TypeMismatch);
}

}  // namespace
}  // namespace tk
