#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <stdexcept>

#include "tests/spinner/spinner_fixture.h"
#include "toolkit/load_report.h"
#include "toolkit/property_text.h"

namespace tk {
inline void PrintTo(const LoadFailure& f, std::ostream* os) {
  *os << "{\"" << f.entry << "\", " << f.error << ", \"" << f.why << "\"}";
}
}  // namespace tk

namespace tolvane::testing {
namespace {

using Entries = std::vector<tk::MemoryPropertyBag::Entry>;
using Boxes = std::vector<std::string>;

tk::FontRef DemoFont() { return tk::MakeFont({.Name = "MS Sans Serif", .Size = 82500}); }

// What a load put where, read straight from the children and the container.
struct Loaded {
  tk::Font font;
  int max, min, value, step;
  bool enabled, textEnabled, barEnabled;
  tk::Colour fore, back;
  friend bool operator==(const Loaded&, const Loaded&) = default;
};

Loaded Read(SpinnerFixture& f) {
  return {*f.text().Font(),      f.bar().Max(),    f.bar().Min(),      f.bar().Value(),
          f.bar().SmallChange(), f.box.Enabled(),  f.text().Enabled(), f.bar().Enabled(),
          f.box.ForeColor(),     f.box.BackColor()};
}

TEST(StoredSet, DemoSetLoadsTheDefaults) {
  SpinnerFixture f;
  tk::MemoryPropertyBag bag(
      {{"font", DemoFont()}, {"_extentx", Int(2302)}, {"_extenty", Int(556)}});
  f.box.LoadProperties(bag);

  EXPECT_EQ(Read(f), (Loaded{*DemoFont(), 32767, 0, 0, 1, true, true, true, tk::kButtonText,
                             tk::kWindowBackground}));
  EXPECT_EQ(f.text().Text(), "0");
  EXPECT_EQ(f.text().MaxLength(), 6);
  EXPECT_TRUE(f.text().Enabled());
  EXPECT_EQ(f.kit.MessageBoxes(), Boxes{});
  EXPECT_EQ(f.box.ChangedNotices(), std::vector<std::string>{"Font"});
  EXPECT_EQ(f.changes, 1) << "filling the text raises Change";
}

TEST(StoredSet, LengthCapFollowsMax) {
  SpinnerFixture f;
  f.Load({{"Max", Int(9)}});
  EXPECT_EQ(f.text().MaxLength(), 2);
  f.text().SetFocus();
  f.window->TypeText("123");
  EXPECT_EQ(f.text().Text(), "12");
}

TEST(StoredSet, StoredValueIsSnappedToTheStoredStep) {
  SpinnerFixture f;
  f.Load({{"Min", Int(0)}, {"Value", Int(7)}, {"Increment", Int(5)}});
  EXPECT_EQ(f.bar().Value(), 10);
  EXPECT_EQ(f.text().Text(), "7");
  EXPECT_EQ(f.spinner.Value(), 10);
  EXPECT_EQ(f.text().Text(), "10");
}

TEST(StoredSet, RoundTripsThroughTheTextForm) {
  SpinnerFixture source;
  tk::Font font{.Name = "Courier New", .Size = 120000, .Underline = true, .Charset = 2};
  font.SetBold(true);
  source.Load({{"Font", tk::MakeFont(font)},
               {"Max", Int(-10)},
               {"Min", Int(-500)},
               {"Value", Int(-30)},
               {"Enabled", false},
               {"Increment", Int(10)},
               {"ForeColor", Int(0x123456)},
               {"BackColor", Int(tk::SystemColour(15))}});
  ASSERT_EQ(source.kit.MessageBoxes(), Boxes{});

  tk::MemoryPropertyBag written;
  source.box.SaveProperties(written);
  std::vector<std::string> names;
  for (const auto& [name, value] : written.Entries()) names.emplace_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Font", "Max", "Min", "Value", "Enabled", "Increment",
                                             "ForeColor", "BackColor"}));

  const std::string text = tk::FormatPropertySets({{"Tolvane1", written}});
  tk::PropertySets back = tk::ParsePropertySets(text);
  SpinnerFixture target;
  target.box.LoadProperties(back.at(0).second);
  EXPECT_EQ(target.kit.MessageBoxes(), Boxes{});
  EXPECT_EQ(Read(target), Read(source));
  EXPECT_EQ(target.text().Text(), "-30");
  EXPECT_EQ(target.text().MaxLength(), 3);
}

TEST(StoredSet, TheOptInSwitchesRoundTripAndASetWithoutThemStaysByteForByte) {
  SpinnerFixture source;
  source.Load({{"Max", Int(100)},
               {"WheelSteps", true},
               {"LargeChange", Int(25)},
               {"SelectOnStep", true},
               {"EditKeys", true},
               {"SignedEntry", true}});
  ASSERT_EQ(source.kit.MessageBoxes(), Boxes{});
  tk::MemoryPropertyBag written;
  source.box.SaveProperties(written);
  std::vector<std::string> names;
  for (const auto& [name, value] : written.Entries()) names.emplace_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"Max", "WheelSteps", "LargeChange", "SelectOnStep",
                                             "EditKeys", "SignedEntry"}));
  SpinnerFixture target;
  tk::PropertySets back = tk::ParsePropertySets(tk::FormatPropertySets({{"Tolvane1", written}}));
  target.box.LoadProperties(back.at(0).second);
  EXPECT_TRUE(target.spinner.WheelSteps());
  EXPECT_EQ(target.spinner.LargeChange(), 25);
  EXPECT_TRUE(target.spinner.SelectOnStep());
  EXPECT_TRUE(target.spinner.EditKeys());
  EXPECT_TRUE(target.spinner.SignedEntry());

  // A set written before the switches existed comes back as it was.
  const std::string before = tk::FormatPropertySets(
      {{"Tolvane1",
        tk::MemoryPropertyBag({{"Font", tk::MakeFont({.Name = "Arial", .Size = 100000})},
                               {"Max", Int(100)},
                               {"Min", Int(-5)},
                               {"Value", Int(20)},
                               {"Increment", Int(5)},
                               {"ForeColor", Int(0x123456)}})}});
  SpinnerFixture old;
  old.box.LoadProperties(tk::ParsePropertySets(before).at(0).second);
  tk::MemoryPropertyBag again;
  old.box.SaveProperties(again);
  EXPECT_EQ(tk::FormatPropertySets({{"Tolvane1", again}}), before);
}

TEST(StoredSet, DefaultsAreLeftOutAndTheFontDefaultsToTheAmbientFont) {
  SpinnerFixture f;
  f.box.SetAmbientFont(tk::MakeFont({.Name = "Arial", .Size = 90000}));
  f.Load({});
  EXPECT_EQ(f.text().Font()->Name, "Arial");
  EXPECT_NE(f.text().Font(), f.box.AmbientFont()) << "the spinner gets its own font object";
  tk::MemoryPropertyBag written;
  f.box.SaveProperties(written);
  EXPECT_TRUE(written.Entries().empty());
}

struct BadEntry {
  const char* name;
  tk::MemoryPropertyBag::Entry entry;
  // Reads the loaded state back with the bad entry's target as it was.
  std::function<void(Loaded&, const Loaded& before)> keep;
};

const BadEntry kBadEntries[] = {
    {"Increment that is not a number",
     {"Increment", std::string("five")},
     [](Loaded& l, const Loaded& b) { l.step = b.step; }},
    {"Max of 40000", {"Max", Int(40000)}, [](Loaded& l, const Loaded& b) { l.max = b.max; }},
    {"Min of 1e300", {"Min", 1e300}, [](Loaded& l, const Loaded& b) { l.min = b.min; }},
    {"Value outside the bounds",
     {"Value", Int(500)},
     [](Loaded& l, const Loaded& b) { l.value = b.value; }},
    {"Enabled as a text that is no Boolean",
     {"Enabled", std::string("maybe")},
     [](Loaded& l, const Loaded& b) { l.enabled = l.textEnabled = l.barEnabled = b.enabled; }},
    {"ForeColor of the wrong kind",
     {"ForeColor", tk::OtherValue{"array"}},
     [](Loaded& l, const Loaded& b) { l.fore = b.fore; }},
    {"BackColor beyond 32 bits",
     {"BackColor", Int(1LL << 40)},
     [](Loaded& l, const Loaded& b) { l.back = b.back; }},
    {"Font that is not an object",
     {"Font", std::string("Arial")},
     [](Loaded& l, const Loaded& b) { l.font = b.font; }},
    {"Increment of 0", {"Increment", Int(0)}, [](Loaded& l, const Loaded& b) { l.step = b.step; }},
    {"LargeChange below zero", {"LargeChange", Int(-5)}, [](Loaded&, const Loaded&) {}},
    {"SignedEntry as a text that is no Boolean",
     {"SignedEntry", std::string("maybe")},
     [](Loaded&, const Loaded&) {}},
};

TEST(StoredSet, EachBadEntryWarnsOnceAndLoadsEverythingElse) {
  const Entries good = {{"Font", tk::MakeFont({.Name = "Arial", .Size = 100000})},
                        {"Max", Int(200)},
                        {"Min", Int(-20)},
                        {"Value", Int(40)},
                        {"Enabled", false},
                        {"Increment", Int(4)},
                        {"ForeColor", Int(0x0000FF)},
                        {"BackColor", Int(0x00FF00)}};
  SpinnerFixture reference;
  reference.Load(good);
  const Loaded allGood = Read(reference);

  for (const auto& bad : kBadEntries) {
    SCOPED_TRACE(bad.name);
    SpinnerFixture f;
    const Loaded before = Read(f);
    tk::MemoryPropertyBag bag(good);
    bag.Set(bad.entry.first, bad.entry.second);
    f.box.LoadProperties(bag);

    Loaded expected = allGood;
    bad.keep(expected, before);
    EXPECT_EQ(f.kit.MessageBoxes(), Boxes{"Property Load Error"});
    EXPECT_EQ(Read(f), expected);
  }
}

TEST(StoredSet, ManyBadEntriesStillWarnOnce) {
  SpinnerFixture f;
  tk::MemoryPropertyBag bag({{"Max", std::string("x")},
                             {"Min", std::string("y")},
                             {"Increment", Int(-3)},
                             {"Enabled", tk::MakeFont()}});
  f.box.LoadProperties(bag);
  EXPECT_EQ(f.kit.MessageBoxes(), Boxes{"Property Load Error"});
  EXPECT_EQ(f.text().Text(), "0") << "the steps after the failures still run";
  EXPECT_EQ(f.text().MaxLength(), 6);
}

// The warning says only that something did not load; a host that asks
// learns which entries and why, and the load is otherwise the same.
TEST(StoredSet, AHostThatAsksLearnsEachBadEntryAndWhy) {
  const tk::PropertySets sets = tk::ParsePropertySets(
      R"({"Tolvane1": {"Max": "x", "Min": 1e300, "Increment": -3, "ForeColor": [1, [2]],
                       "Value": 5}})");
  SpinnerFixture asked;
  tk::MemoryPropertyBag bag = sets.at(0).second;
  tk::LoadReport report;
  asked.box.LoadProperties(bag, report);
  EXPECT_EQ(asked.kit.MessageBoxes(), Boxes{"Property Load Error"});
  EXPECT_EQ(report, (tk::LoadReport{
                        {"Max", tk::err::TypeMismatch, "Type mismatch (stored: the text \"x\")"},
                        {"Min", tk::err::Overflow, "Overflow (stored: the number 1e+300)"},
                        {"Increment", tk::err::InvalidPropertyValue,
                         "Invalid property value (stored: the number -3)"},
                        {"ForeColor", tk::err::TypeMismatch, "Type mismatch (stored: array)"},
                    }));

  SpinnerFixture silent;
  tk::MemoryPropertyBag same = sets.at(0).second;
  silent.box.LoadProperties(same);
  EXPECT_EQ(Read(asked), Read(silent));
  EXPECT_EQ(asked.text().Text(), silent.text().Text());
  EXPECT_EQ(asked.kit.MessageBoxes(), silent.kit.MessageBoxes());
  EXPECT_EQ(asked.box.ChangedNotices(), silent.box.ChangedNotices());
}

// The host's side as the README shows it, with its output kept.
TEST(StoredSet, ReportedLoadAsAHostWritesIt) {
  SpinnerFixture f;
  tk::headless::HeadlessContainer& host = f.box;
  const std::string text = R"({"Tolvane1": {"Max": 40000}, "Other": 5})";
  std::ostringstream cerr;

  std::vector<tk::PropertyTextProblem> problems;  // what the text could not hold
  tk::PropertySets sets = tk::ParsePropertySets(text, &problems);
  tk::LoadReport report;  // which entries failed, and why
  host.LoadProperties(sets.at(0).second, report);
  for (const tk::LoadFailure& failure : report)
    cerr << failure.entry << ": " << failure.why << '\n';  // Max: Overflow (stored: ...)

  EXPECT_EQ(cerr.str(), "Max: Overflow (stored: the number 40000)\n");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].control, "Other");
}

// A host's own bag: one that cannot list its names, or one whose listing
// fails part way. Either must load exactly as the bag it wraps.
class HostBag final : public tk::PropertyBag {
 public:
  enum class Listing { kNone, kFailsAfterOne };
  HostBag(tk::PropertyBag& bag, Listing listing) : bag_(bag), listing_(listing) {}
  tk::PropertyValue ReadProperty(std::string_view name, const tk::PropertyValue& def) override {
    return bag_.ReadProperty(name, def);
  }
  void WriteProperty(std::string_view name, const tk::PropertyValue& value,
                     const tk::PropertyValue& def) override {
    bag_.WriteProperty(name, value, def);
  }
  bool VisitNames(const NameVisitor& visit) override {
    if (listing_ == Listing::kNone) return false;
    visit("Max");
    throw std::runtime_error("the store went away");
  }

 private:
  tk::PropertyBag& bag_;
  Listing listing_;
};

struct LoadOutcome {
  Loaded loaded;
  std::string text;
  int maxLength;
  bool accelerate, wheelSteps, selectOnStep, editKeys, signedEntry;
  int largeChange;
  Boxes boxes;
  std::vector<std::string> notices;
  int changes;
  tk::LoadReport report;
  friend bool operator==(const LoadOutcome&, const LoadOutcome&) = default;
};

// Loads through the stored set itself, or through a host's bag around it.
LoadOutcome LoadThrough(const Entries& entries, std::optional<HostBag::Listing> host) {
  SpinnerFixture f;
  f.Forget();
  tk::MemoryPropertyBag stored(entries);
  tk::LoadReport report;
  if (host) {
    HostBag bag(stored, *host);
    f.box.LoadProperties(bag, report);
  } else {
    f.box.LoadProperties(stored, report);
  }
  return {Read(f),
          f.text().Text(),
          f.text().MaxLength(),
          f.spinner.Accelerate(),
          f.spinner.WheelSteps(),
          f.spinner.SelectOnStep(),
          f.spinner.EditKeys(),
          f.spinner.SignedEntry(),
          f.spinner.LargeChange(),
          f.kit.MessageBoxes(),
          f.box.ChangedNotices(),
          f.changes,
          report};
}

Entries ManyUnknownNamesAnd(Entries entries) {
  for (int i = 0; i < 20; ++i) entries.push_back({"_extra" + std::to_string(i), Int(i)});
  return entries;
}

TEST(StoredSet, EveryKindOfBagLoadsTheSame) {
  const struct {
    const char* name;
    Entries entries;
    int max;
    const char* text;
  } sets[] = {
      {"nothing stored", {}, 32767, "0"},
      {"the demonstration's set, names in lower case",
       {{"_extentx", Int(2302)}, {"_extenty", Int(556)}, {"font", DemoFont()}},
       32767,
       "0"},
      {"every entry, the switches on",
       {{"Font", tk::MakeFont({.Name = "Arial", .Size = 100000})},
        {"Max", Int(200)},
        {"Min", Int(-20)},
        {"Value", Int(40)},
        {"Enabled", false},
        {"Increment", Int(4)},
        {"ForeColor", Int(0x0000FF)},
        {"BackColor", Int(0x00FF00)},
        {"Accelerate", true},
        {"WheelSteps", true},
        {"LargeChange", Int(25)},
        {"SelectOnStep", true},
        {"EditKeys", true},
        {"SignedEntry", true}},
       200,
       "40"},
      {"one name twice in other cases: the first counts",
       {{"MAX", Int(50)}, {"max", Int(9)}, {"vALUE", Int(30)}, {"Value", Int(5)}},
       50,
       "30"},
      {"bad entries among good ones",
       {{"Max", std::string("x")},
        {"Min", 1e300},
        {"Value", Int(5)},
        {"LargeChange", Int(-5)},
        {"SignedEntry", std::string("maybe")},
        {"ForeColor", tk::OtherValue{"array"}}},
       32767,
       "5"},
      {"a set too large to scan",
       ManyUnknownNamesAnd({{"Max", Int(99)}, {"Value", Int(7)}, {"EditKeys", true}}), 99, "7"},
  };
  for (const auto& set : sets) {
    SCOPED_TRACE(set.name);
    const LoadOutcome direct = LoadThrough(set.entries, std::nullopt);
    EXPECT_EQ(direct.loaded.max, set.max);
    EXPECT_EQ(direct.text, set.text);
    for (const auto listing : {HostBag::Listing::kNone, HostBag::Listing::kFailsAfterOne})
      EXPECT_EQ(LoadThrough(set.entries, listing), direct);
  }
}

}  // namespace
}  // namespace tolvane::testing
