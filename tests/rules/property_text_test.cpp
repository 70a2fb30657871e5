#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "toolkit/error.h"
#include "toolkit/property_text.h"
#include "toolkit/property_value.h"

namespace tk {
namespace {

struct Located {
  std::size_t line, column;
  std::string control, entry;
  friend bool operator==(const Located&, const Located&) = default;
};

std::ostream& operator<<(std::ostream& out, const Located& l) {
  return out << "line " << l.line << " column " << l.column << " control \"" << l.control
             << "\" entry \"" << l.entry << '"';
}

// Where the text is refused, or line 0 if it is not.
Located ErrorPlace(const std::string& text, std::string* message = nullptr) {
  try {
    ParsePropertySets(text);
  } catch (const PropertyTextError& e) {
    if (message) *message = e.what();
    return {e.Line(), e.Column(), e.Control(), e.Entry()};
  }
  return {0, 0, {}, {}};
}

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string Repeated(std::string_view part, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += part;
  return out;
}

TEST(PropertyTextErrors, NameLineColumnControlAndEntry) {
  const struct {
    const char* name;
    std::string text;
    Located at;
  } cases[] = {
      {"number beyond a double, at its first digit",
       "{\"Tolvane1\": {\n  \"Max\": 100,\n  \"Value\": 1e400\n}}",
       {3, 12, "Tolvane1", "Value"}},
      {"negative overflow", R"({"S":{"Value":-1E309}})", {1, 15, "S", "Value"}},
      {"syntax error inside a control", "{\"A\": {\"Max\": 9,}}", {1, 17, "A", ""}},
      {"text after the document", "{\"A\": {}}\n{\"B\": {}}", {2, 1, "", ""}},
      {"NUL after a valid document",
       std::string("{\"A\": {\"Max\": 1}}\0{broken", 26),
       {1, 18, "", ""}},
      {"NUL inside a control", std::string("{\"A\": {\"Max\":\0 1}}", 18), {1, 14, "A", "Max"}},
      {"syntax error before a NUL wins", std::string("{\"A\" 1}\0", 8), {1, 6, "A", ""}},
      {"top is not an object", "\n  [1, 2]", {2, 3, "", ""}},
      {"a bad byte outside any text", "{\"A\": {\"Max\": \xff}}", {1, 15, "A", "Max"}},
      {"columns count characters",
       "{\"\xc3\xa9\xc3\xa9\": {\"Max\": 1e999}}",
       {1, 16, "\xc3\xa9\xc3\xa9", "Max"}},
      {"nesting past the limit, at the bracket",
       "{\"A\": {\"Max\": 1, \"X\": " + Nested(kMaxPropertyTextNesting) + "}}",
       {1, 23 + kMaxPropertyTextNesting - 2, "A", "X"}},
      // Most of a long text never reaches the JSON reader: places after it
      // still count every character of it.
      {"syntax error after a long text",
       "{\"A\": {\"Note\": \"" + std::string(5000, 'x') + "\" 1}}",
       {1, 5019, "A", ""}},
      {"a long text of characters of two bytes",
       "{\"A\": {\"Note\": \"" + Repeated("\xc3\xa9", 3000) + "\", \"Max\": 1e999}}",
       {1, 3027, "A", "Max"}},
      {"the line after a long text",
       "{\"A\": {\"Note\": \"" + std::string(5000, 'x') + "\",\n  \"Max\": 1e999}}",
       {2, 10, "A", "Max"}},
      {"a control byte at the end of a long text",
       "{\"A\": {\"Note\": \"" + std::string(5000, 'x') + "\x01\"}}",
       {1, 5017, "A", "Note"}},
  };
  for (const auto& c : cases) {
    std::string message;
    EXPECT_EQ(ErrorPlace(c.text, &message), c.at) << c.name << ": " << message.substr(0, 200);
    EXPECT_NE(message.find("line " + std::to_string(c.at.line) + ", column "), std::string::npos)
        << c.name << ": " << message;
  }
}

// About 100,000 levels with a sibling after them used to overflow the stack.
TEST(PropertyTextErrors, DeepNestingIsARefusalNotACrash) {
  const std::string deep = "{\"Tolvane1\":{\"Max\":100,\"X\":" + Nested(100000) + ",\"Value\":50}}";
  std::string message;
  const Located at = ErrorPlace(deep, &message);
  EXPECT_EQ(at, (Located{1, 28 + kMaxPropertyTextNesting - 2, "Tolvane1", "X"}));
  EXPECT_NE(message.find("nested deeper than 512 levels"), std::string::npos) << message;

  // Up to the limit it loads; the nested value is of no kind a control reads.
  const std::string allowed =
      "{\"A\":{\"X\":" + Nested(kMaxPropertyTextNesting - 2) + ",\"Value\":50}}";
  const PropertySets sets = ParsePropertySets(allowed);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<OtherValue>(*sets[0].second.Find("X")));
  EXPECT_EQ(std::get<std::int64_t>(*sets[0].second.Find("Value")), 50);
}

TEST(PropertyTextProblems, OneBadControlOrEntryIsSkippedAndTheRestLoads) {
  const std::string text =
      "{\"Good1\": {\"Max\": 9},\n"
      " \"NotASet\": 5,\n"
      " \"List\": [1, {\"a\": 2}],\n"
      " \"Bad\xfe\": {\"Max\": 1},\n"
      " \"Fonts\": {\"Font\": {\"Name\": \"Ari\xffl\", \"Size\": 8, \"Bold\": false,"
      " \"Italic\": false, \"Underline\": false, \"Strikethrough\": false, \"Weight\": 400,"
      " \"Charset\": 0},\n"
      "   \"Note\": \"x\xc0y\", \"Max\": 7, \"k\xe2\x82\": 1},\n"
      " \"Good2\": {\"Min\": 3}}";
  std::vector<PropertyTextProblem> problems;
  const PropertySets sets = ParsePropertySets(text, &problems);

  std::vector<std::string> names;
  for (const auto& [name, bag] : sets) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Good1", "Fonts", "Good2"}));
  const MemoryPropertyBag& fonts = sets[1].second;
  EXPECT_EQ(std::get<std::int64_t>(*fonts.Find("Max")), 7);
  EXPECT_TRUE(std::holds_alternative<OtherValue>(*fonts.Find("Font")));
  EXPECT_TRUE(std::holds_alternative<OtherValue>(*fonts.Find("Note")));
  EXPECT_EQ(fonts.Entries().size(), 3u) << "the entry with the unreadable name is left out";
  EXPECT_EQ(std::get<std::int64_t>(*sets[2].second.Find("Min")), 3);

  std::vector<Located> seen;
  for (const auto& p : problems) {
    seen.push_back({p.place.line, p.place.column, p.control, p.entry});
    EXPECT_FALSE(p.why.empty());
  }
  EXPECT_EQ(seen, (std::vector<Located>{{2, 2, "NotASet", ""},
                                        {3, 2, "List", ""},
                                        {4, 6, "", ""},
                                        {5, 33, "Fonts", "Font"},
                                        {6, 14, "Fonts", "Note"},
                                        {6, 31, "Fonts", ""}}));
  EXPECT_NO_THROW(ParsePropertySets(text)) << "problems are reported only when asked for";
}

TEST(PropertyTextProblems, ListIsBoundedAndCountsTheRest) {
  std::string text = "{";
  for (int i = 0; i < 3000; ++i) text += "\"c" + std::to_string(i) + "\": 1,";
  text.back() = '}';
  std::vector<PropertyTextProblem> problems;
  EXPECT_TRUE(ParsePropertySets(text, &problems).empty());
  ASSERT_EQ(problems.size(), kMaxPropertyTextProblems);
  EXPECT_EQ(problems.back().why, "2001 more problems not listed");
}

// A long text is read in part by the JSON reader and in part straight from
// the text, its plain rest: whatever lies where the two meet (escapes,
// characters of several bytes, a bad byte), it reads as the JSON library
// decodes it, as a value, a font's name, an entry's name and a control's.
TEST(PropertyText, LongTextsReadAsTheJsonLibraryDecodesThem) {
  const std::size_t meet = TextCursor::kLongText;
  const std::string plain(5000, 'A');
  std::vector<std::pair<std::string, std::string>> cases = {
      {"plain", plain},
      {"escapes first", R"(\"\\\/\b\f\n\r\t\u00e9\ud83d\ude00)" + plain},
      {"escapes where the rest would start",
       std::string(meet - 6, 'b') + R"(\u00e9\n\ud83d\ude00\\)" + plain},
      {"an escape last", plain + R"(\")"},
      {"an escaped backslash last", plain + R"(\\)"},
      {"escapes all through", Repeated(R"(abc\tdefghij\u20ac)", 600)},
      {"short", "short"},
  };
  // An escape met at each of its bytes where the rest would start.
  for (std::size_t shift = 0; shift <= 6; ++shift)
    cases.emplace_back("an escape shifted " + std::to_string(shift),
                       std::string(meet - shift, 'c') + R"(\u0041)" + plain);
  for (std::size_t length = meet - 2; length <= meet + 2; ++length)
    cases.emplace_back("plain, " + std::to_string(length) + " bytes", std::string(length, 'd'));
  // Characters of 2, 3 and 4 bytes, each one placed across the start.
  for (const std::string_view wide : {"\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x98\x80"})
    for (std::size_t shift = 0; shift < wide.size(); ++shift)
      cases.emplace_back("wide characters, shifted " + std::to_string(shift),
                         std::string(shift, 'e') + Repeated(wide, 3000 / wide.size()));

  for (const auto& [name, body] : cases) {
    const std::string text = "{\"C\": {\"Note\": \"" + body + "\", \"" + body +
                             "\": 1, \"Font\": {\"Name\": \"" + body +
                             "\", \"Size\": 8, \"Bold\": false, \"Italic\": false, "
                             "\"Underline\": false, \"Strikethrough\": false, \"Weight\": 400, "
                             "\"Charset\": 0}}, \"" +
                             body + "\": {\"Max\": 1}}";
    const std::string decoded = nlohmann::json::parse('"' + body + '"').get<std::string>();
    const PropertySets sets = ParsePropertySets(text);
    ASSERT_EQ(sets.size(), 2u) << name;
    const MemoryPropertyBag& bag = sets[0].second;
    EXPECT_EQ(bag.Find("Note"), PropertyValue(decoded)) << name;
    EXPECT_EQ(bag.Find(decoded), PropertyValue(std::int64_t{1})) << name;
    EXPECT_EQ(ToFont(*bag.Find("Font"))->Name, decoded) << name;
    EXPECT_EQ(sets[1].first, decoded) << name;
  }

  // A bad byte spoils its text whichever side of the start it lies on.
  for (const std::size_t at : {std::size_t{10}, meet - 1, meet, meet + 1, std::size_t{4999}}) {
    std::string body = plain;
    body[at] = '\xff';
    std::vector<PropertyTextProblem> problems;
    const PropertySets sets =
        ParsePropertySets("{\"C\": {\"Note\": \"" + body + "\", \"Max\": 2}}", &problems);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<OtherValue>(*sets[0].second.Find("Note"))) << at;
    EXPECT_EQ(sets[0].second.Find("Max"), PropertyValue(std::int64_t{2})) << at;
    ASSERT_EQ(problems.size(), 1u) << at;
    EXPECT_EQ(problems[0].place, (TextPlace{1, 17 + at})) << at;
  }
}

// A large set is stored a few entries behind the reading: it holds what
// storing each entry in turn holds, however its names repeat, and the sets
// before and after it hold their own, whether it comes last or not.
TEST(PropertyText, ALargeSetHoldsWhatStoringEachEntryInTurnHolds) {
  std::string large = "{";
  MemoryPropertyBag expected;
  for (int i = 0; i < 200; ++i) {
    const std::string name = i % 7 == 0 ? (i % 2 ? "max" : "MAX") : "Key" + std::to_string(i % 150);
    large += '"' + name + "\": " + std::to_string(i) + ", ";
    expected.Set(name, std::int64_t{i});
  }
  large += R"("Font": {"Name": "Arial", "Size": 10, "Bold": true, "Italic": false,)"
           R"( "Underline": false, "Strikethrough": false, "Weight": 700, "Charset": 0}})";
  expected.Set("Font", MakeFont({.Name = "Arial", .Size = 100000, .Weight = 700}));
  const MemoryPropertyBag small({{"Max", std::int64_t{1}}});

  EXPECT_EQ(FormatPropertySets(ParsePropertySets(R"({"Small": {"Max": 1}, "Large": )" + large +
                                                 R"(, "After": {"Max": 1}})")),
            FormatPropertySets({{"Small", small}, {"Large", expected}, {"After", small}}));
  EXPECT_EQ(
      FormatPropertySets(ParsePropertySets(R"({"Small": {"Max": 1}, "Large": )" + large + "}")),
      FormatPropertySets({{"Small", small}, {"Large", expected}}));
}

// Values are written without the JSON library's writer where they can be
// (a text with nothing to escape, a whole number, true, false, null):
// every kind of byte and of value still comes out as the library writes
// the same ordered document, and a text that is not UTF-8 is refused as the
// library refuses it.
TEST(PropertyText, ValuesAreWrittenAsTheJsonLibraryWritesThem) {
  const std::string written[] = {
      "plain",
      "",
      "say \"hi\"",
      "back\\slash",
      "a/b",
      "\x01",
      "\x1f",
      "\n\t\b\f\r",
      "del \x7f",
      "caf\xc3\xa9",
      "\xe2\x82\xac",
      "\xf0\x9f\x98\x80",
      "\xef\xbf\xbf",
      "\xf4\x8f\xbf\xbf",
      std::string(5000, 'A') + "\xc3\xa9",
  };
  for (const std::string& text : written) {
    const Font font{.Name = text, .Size = 82500, .Weight = 700, .Italic = true};
    const MemoryPropertyBag bag(
        {{"Note", text}, {"Max", std::int64_t{1}}, {text + "!", true}, {"Font", MakeFont(font)}});
    nlohmann::ordered_json entries;
    entries["Note"] = text;
    entries["Max"] = 1;
    entries[text + "!"] = true;
    entries["Font"] = {{"Name", text},   {"Size", 8.25},       {"Bold", true},
                       {"Italic", true}, {"Underline", false}, {"Strikethrough", false},
                       {"Weight", 700},  {"Charset", 0}};
    nlohmann::ordered_json doc;
    doc[text] = entries;
    EXPECT_EQ(FormatPropertySets({{text, bag}}), doc.dump(2)) << text.substr(0, 40);
    EXPECT_EQ(FormatPropertySet(bag), entries.dump()) << text.substr(0, 40);
  }
  // Every other kind of value, in a set and in a font.
  const MemoryPropertyBag kinds(
      {{"Min", std::int64_t{INT64_MIN}},
       {"Max", std::int64_t{INT64_MAX}},
       {"Zero", std::int64_t{0}},
       {"Minus", std::int64_t{-7}},
       {"On", true},
       {"Off", false},
       {"Gone", std::monostate{}},
       {"List", OtherValue{"array"}},
       {"Ratio", 2.5},
       {"Huge", std::numeric_limits<double>::infinity()},
       {"NoFont", FontRef{}},
       {"Font", MakeFont({.Name = "A", .Size = 1, .Weight = 1000, .Charset = 255})}});
  const nlohmann::ordered_json kindsAsJson = {{"Min", INT64_MIN},
                                              {"Max", INT64_MAX},
                                              {"Zero", 0},
                                              {"Minus", -7},
                                              {"On", true},
                                              {"Off", false},
                                              {"Gone", nullptr},
                                              {"List", nullptr},
                                              {"Ratio", 2.5},
                                              {"Huge", nullptr},
                                              {"NoFont", nullptr},
                                              {"Font",
                                               {{"Name", "A"},
                                                {"Size", 0.0001},
                                                {"Bold", true},
                                                {"Italic", false},
                                                {"Underline", false},
                                                {"Strikethrough", false},
                                                {"Weight", 1000},
                                                {"Charset", 255}}}};
  EXPECT_EQ(FormatPropertySets({{"K", kinds}}),
            nlohmann::ordered_json({{"K", kindsAsJson}}).dump(2));
  EXPECT_EQ(FormatPropertySet(kinds), kindsAsJson.dump());

  const std::string refused[] = {"\xc0\x80", "\xed\xa0\x80", "\xf5\x80\x80\x80",
                                 "\xe2\x82", "\x80",         std::string(5000, 'A') + "\xff"};
  for (const std::string& text : refused) {
    EXPECT_THROW(nlohmann::ordered_json(text).dump(), nlohmann::json::type_error);
    EXPECT_THROW(FormatPropertySet(MemoryPropertyBag({{"Note", text}})),
                 nlohmann::json::type_error);
    EXPECT_THROW(FormatPropertySet(MemoryPropertyBag({{text, true}})), nlohmann::json::type_error);
    EXPECT_THROW(FormatPropertySet(MemoryPropertyBag({{"Font", MakeFont({.Name = text})}})),
                 nlohmann::json::type_error);
  }
}

// Saved today, loaded and saved again: the same text, byte for byte.
TEST(PropertyText, LoadsAndSavesToTheSameText) {
  Font font{.Name = "MS Sans Serif", .Size = 82500};
  MemoryPropertyBag bag({{"Font", MakeFont(font)},
                         {"Max", std::int64_t{100}},
                         {"Value", std::int64_t{-7}},
                         {"Enabled", false},
                         {"ForeColor", std::int64_t{2147483666}},
                         {"Ratio", 2.5},
                         {"Note", std::string("caf\xc3\xa9 \"q\"")}});
  MemoryPropertyBag many;
  for (int i = 0; i < 100; ++i) many.Set("Key" + std::to_string(i), std::int64_t{i});
  const std::string saved = FormatPropertySets({{"Tolvane1", bag}, {"Other", many}, {"E", {}}});
  EXPECT_EQ(FormatPropertySets(ParsePropertySets(saved)), saved);
}

// The text hosts already keep, written anew: every kind of value, a font
// nested in its entry, escapes, and names repeated as a raw set may hold
// them (the first place, the last value; letter case tells names apart).
TEST(PropertyText, WritesTheTextHostsAlreadyKeep) {
  const MemoryPropertyBag bag({{"Font", MakeFont({.Name = "Arial", .Size = 100000})},
                               {"Max", std::int64_t{-5}},
                               {"max", std::int64_t{6}},
                               {"Max", std::int64_t{7}},
                               {"Ratio", 100.0},
                               {"Half", 0.5},
                               {"Huge", std::numeric_limits<double>::infinity()},
                               {"On", true},
                               {"Gone", std::monostate{}},
                               {"List", OtherValue{"array"}},
                               {"Note", std::string("caf\xc3\xa9 \"q\"\n\x01\\")}});
  EXPECT_EQ(FormatPropertySets({{"A", MemoryPropertyBag({{"X", true}})}, {"E", {}}, {"A", bag}}),
            R"({
  "A": {
    "Font": {
      "Name": "Arial",
      "Size": 10.0,
      "Bold": false,
      "Italic": false,
      "Underline": false,
      "Strikethrough": false,
      "Weight": 400,
      "Charset": 0
    },
    "Max": 7,
    "max": 6,
    "Ratio": 100.0,
    "Half": 0.5,
    "Huge": null,
    "On": true,
    "Gone": null,
    "List": null,
    "Note": "café \"q\"\n\u0001\\"
  },
  "E": {}
})");
  EXPECT_EQ(FormatPropertySets({}), "{}");
  EXPECT_EQ(FormatPropertySet(bag),
            R"({"Font":{"Name":"Arial","Size":10.0,"Bold":false,"Italic":false,"Underline":false,)"
            R"("Strikethrough":false,"Weight":400,"Charset":0},"Max":7,"max":6,"Ratio":100.0,)"
            R"("Half":0.5,"Huge":null,"On":true,"Gone":null,"List":null,)"
            R"("Note":"café \"q\"\n\u0001\\"})");
  EXPECT_EQ(FormatPropertySet({}), "{}");
}

}  // namespace
}  // namespace tk
