#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "spinner/member_table.h"
#include "tests/spinner/spinner_fixture.h"
#include "toolkit/property_text.h"

namespace tolvane::testing {
namespace {

using Boxes = std::vector<std::string>;
using Notices = std::vector<std::string>;

// The opt-in switches: each off by default, stored only when on.
struct Switch {
  const char* name;
  bool (Tolvane::*get)() const;
  void (Tolvane::*set)(bool);
};

const Switch kSwitches[] = {
    {"Accelerate", &Tolvane::Accelerate, &Tolvane::Accelerate},
    {"WheelSteps", &Tolvane::WheelSteps, &Tolvane::WheelSteps},
    {"SelectOnStep", &Tolvane::SelectOnStep, &Tolvane::SelectOnStep},
    {"EditKeys", &Tolvane::EditKeys, &Tolvane::EditKeys},
    {"SignedEntry", &Tolvane::SignedEntry, &Tolvane::SignedEntry},
};

std::string SavedText(SpinnerFixture& f) {
  tk::MemoryPropertyBag written;
  f.box.SaveProperties(written);
  return tk::FormatPropertySets({{"Tolvane1", written}});
}

TEST(Switches, OffByDefaultAndASetSavedWithoutThemSavesToTheSameText) {
  const std::string before =
      R"({"Tolvane1":{"Max":-10,"Min":-500,"Value":-30,"Increment":10,"ForeColor":1193046}})";
  tk::PropertySets sets = tk::ParsePropertySets(before);
  SpinnerFixture f;
  f.box.LoadProperties(sets.at(0).second);
  EXPECT_EQ(f.kit.MessageBoxes(), Boxes{});
  for (const Switch& s : kSwitches) EXPECT_FALSE((f.spinner.*s.get)()) << s.name;
  EXPECT_EQ(SavedText(f), tk::FormatPropertySets(sets));
}

TEST(Switches, EachRoundTripsThroughTheTextFormAndSendsItsNotice) {
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.name);
    SpinnerFixture source;
    source.Load({{"Max", Int(50)}});
    (source.spinner.*s.set)(true);
    EXPECT_EQ(source.box.ChangedNotices(), Notices{s.name});
    const std::string text = SavedText(source);
    EXPECT_EQ(text, tk::FormatPropertySets(
                        {{"Tolvane1", tk::MemoryPropertyBag({{"Max", Int(50)}, {s.name, true}})}}));

    SpinnerFixture target;
    target.box.LoadProperties(tk::ParsePropertySets(text).at(0).second);
    EXPECT_EQ(target.kit.MessageBoxes(), Boxes{});
    EXPECT_TRUE((target.spinner.*s.get)());
    EXPECT_EQ(SavedText(target), text);

    (target.spinner.*s.set)(false);
    EXPECT_EQ(SavedText(target),
              tk::FormatPropertySets({{"Tolvane1", tk::MemoryPropertyBag({{"Max", Int(50)}})}}))
        << "off is left out again";
  }
}

TEST(Switches, ABadStoredSwitchWarnsOnceAndLosesNothingElse) {
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.name);
    SpinnerFixture f;
    tk::MemoryPropertyBag bag(
        {{"Max", Int(200)}, {"Value", Int(40)}, {s.name, std::string("maybe")}});
    f.box.LoadProperties(bag);
    EXPECT_EQ(f.kit.MessageBoxes(), Boxes{"Property Load Error"});
    EXPECT_FALSE((f.spinner.*s.get)());
    EXPECT_EQ(f.bar().Max(), 200);
    EXPECT_EQ(f.bar().Value(), 40);
    EXPECT_EQ(f.text().Text(), "40");
  }
}

TEST(Switches, LateBoundAccessReachesTheSameMember) {
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.name);
    SpinnerFixture f;
    f.Load({});
    const MemberInfo* member = FindMember(s.name);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->kind, MemberKind::Property);
    EXPECT_FALSE(member->description.empty());
    EXPECT_EQ(InvokeMember(f.spinner, member->id, Access::Get), tk::PropertyValue(false));
    InvokeMember(f.spinner, member->id, Access::Put, std::string("True"));
    EXPECT_TRUE((f.spinner.*s.get)());
    EXPECT_EQ(f.box.ChangedNotices(), Notices{s.name});
    EXPECT_EQ(ErrorNumberOf([&] { InvokeMember(f.spinner, member->id, Access::Call); }), 438);
    EXPECT_EQ(ErrorNumberOf(
                  [&] { InvokeMember(f.spinner, member->id, Access::Put, std::string("maybe")); }),
              tk::err::TypeMismatch);
  }
}

}  // namespace
}  // namespace tolvane::testing
