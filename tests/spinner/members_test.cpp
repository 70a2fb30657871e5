#include <gtest/gtest.h>

#include <set>

#include "spinner/member_table.h"
#include "tests/spinner/spinner_fixture.h"

namespace tolvane::testing {
namespace {

using Notices = std::vector<std::string>;

struct Refusal {
  const char* name;
  tk::Int16 min, max;
  std::function<void(Tolvane&)> assign;
  int runningError;  // raised in a running program
  int designError;   // raised while the host is being designed (0: ignored)
};

const Refusal kRefusals[] = {
    {"Value above Max", 0, 100, [](Tolvane& s) { s.Value(101); }, 380, 0},
    {"Value below Min", 10, 100, [](Tolvane& s) { s.Value(9); }, 380, 0},
    {"Value with Min above Max", 60, 40, [](Tolvane& s) { s.Value(50); }, 380, 0},
    {"Increment 0", 0, 100, [](Tolvane& s) { s.Increment(0); }, 380, 0},
    {"Increment above Max - Min", 0, 100, [](Tolvane& s) { s.Increment(101); }, 380, 0},
    {"Increment negative", 0, 100, [](Tolvane& s) { s.Increment(-5); }, 380, 0},
    {"Increment with Min above Max", 60, 40, [](Tolvane& s) { s.Increment(1); }, 380, 0},
    {"Increment over the full 16-bit range", -32768, 32767, [](Tolvane& s) { s.Increment(1); }, 6,
     6},
    {"Increment with a range just past 16 bits", -1, 32767, [](Tolvane& s) { s.Increment(5); }, 6,
     6},
    {"LargeChange negative", 0, 100, [](Tolvane& s) { s.LargeChange(-1); }, 380, 0},
};

TEST(PublicMembers, RefusedAssignmentsChangeNothing) {
  for (const bool running : {true, false}) {
    for (const auto& r : kRefusals) {
      SCOPED_TRACE(std::string(r.name) + (running ? " (running)" : " (design)"));
      SpinnerFixture f(running);
      f.Load({{"Max", Int(r.max)}, {"Min", Int(r.min)}, {"Value", Int(r.min)}});
      const tk::Int16 value = f.bar().Value();
      const tk::Int16 step = f.bar().SmallChange();
      const std::string text = f.text().Text();

      EXPECT_EQ(ErrorNumberOf([&] { r.assign(f.spinner); }),
                running ? r.runningError : r.designError);
      EXPECT_EQ(f.bar().Value(), value);
      EXPECT_EQ(f.bar().SmallChange(), step);
      EXPECT_EQ(f.text().Text(), text);
      EXPECT_EQ(f.box.ChangedNotices(), Notices{});
      EXPECT_EQ(f.changes, 0);
    }
  }
}

TEST(PublicMembers, DesignTimeAssignmentsStillSendNotices) {
  SpinnerFixture f(false);
  f.Load({{"Max", Int(100)}});
  f.spinner.Increment(5);
  f.spinner.Value(20);
  f.spinner.Enabled(false);
  EXPECT_EQ(f.box.ChangedNotices(), (Notices{"Increment", "Value", "Enabled"}));
}

TEST(PublicMembers, IncrementAcceptsTheWholeRange) {
  SpinnerFixture f;
  f.Load({{"Max", Int(100)}});
  f.spinner.Increment(100);
  EXPECT_EQ(f.spinner.Increment(), 100);
  f.spinner.Increment(1);
  EXPECT_EQ(f.box.ChangedNotices(), (Notices{"Increment", "Increment"}));
}

TEST(PublicMembers, ValueSnapsThroughTheTextAndAReadShowsIt) {
  SpinnerFixture f;
  f.Load({{"Max", Int(100)}});
  f.spinner.Increment(5);
  f.Forget();

  f.spinner.Value(7);
  EXPECT_EQ(f.bar().Value(), 10);
  EXPECT_EQ(f.text().Text(), "7");
  EXPECT_EQ(f.box.ChangedNotices(), Notices{"Value"});
  EXPECT_EQ(f.changes, 1);

  EXPECT_EQ(f.spinner.Value(), 10);
  EXPECT_EQ(f.text().Text(), "10");

  f.spinner.Value(100);
  EXPECT_EQ(f.spinner.Value(), 100) << "Max itself is a valid value";
}

TEST(PublicMembers, BoundsCheckNothingAndLeaveTextAndCap) {
  SpinnerFixture f;
  f.Load({{"Max", Int(1000)}, {"Value", Int(500)}});
  ASSERT_EQ(f.text().MaxLength(), 5);

  f.spinner.Max(20);
  EXPECT_EQ(f.spinner.Max(), 20);
  EXPECT_EQ(f.bar().Value(), 20) << "the scroll bar keeps its value inside its bounds";
  EXPECT_EQ(f.text().Text(), "500");
  EXPECT_EQ(f.text().MaxLength(), 5);
  f.spinner.Min(30);
  EXPECT_EQ(f.spinner.Min(), 30);
  EXPECT_EQ(f.box.ChangedNotices(), (Notices{"Max", "Min"}));
  EXPECT_EQ(f.changes, 0);
}

TEST(PublicMembers, EnabledGoesToContainerAndBothChildren) {
  SpinnerFixture f;
  f.spinner.Enabled(false);
  EXPECT_FALSE(f.box.Enabled());
  EXPECT_FALSE(f.text().Enabled());
  EXPECT_FALSE(f.bar().Enabled());
  EXPECT_EQ(f.box.ChangedNotices(), Notices{"Enabled"});

  f.box.SetEnabled(true);  // behind the spinner's back
  EXPECT_TRUE(f.spinner.Enabled());
  EXPECT_TRUE(f.text().Enabled()) << "a read re-applies the container's state";
  EXPECT_TRUE(f.bar().Enabled());
}

TEST(PublicMembers, FontIsSharedByReference) {
  SpinnerFixture f;
  const tk::FontRef font = tk::MakeFont({.Name = "Arial"});
  f.spinner.Font(font);
  EXPECT_EQ(f.spinner.Font(), font);
  EXPECT_EQ(f.text().Font(), font);
  EXPECT_EQ(f.box.ChangedNotices(), Notices{"Font"});
  EXPECT_EQ(ErrorNumberOf([&] { f.spinner.Font(nullptr); }), tk::err::TypeMismatch);
  EXPECT_EQ(f.spinner.Font(), font);
}

TEST(PublicMembers, ColoursHandleRefreshAndNotices) {
  SpinnerFixture f;
  f.spinner.ForeColor(0x112233);
  f.spinner.BackColor(tk::SystemColour(15));
  EXPECT_EQ(f.spinner.ForeColor(), 0x112233u);
  EXPECT_EQ(f.spinner.BackColor(), tk::SystemColour(15));
  EXPECT_EQ(f.box.ChangedNotices(), (Notices{"ForeColor", "BackColor"}));
  EXPECT_EQ(f.spinner.hwnd(), f.box.Handle());
  const int paints = f.box.PaintCount();
  f.spinner.Refresh();
  EXPECT_EQ(f.box.PaintCount(), paints + 1);
}

TEST(MemberTable, DescribesEveryMemberWithItsId) {
  const std::set<int> reservedIds = {
      0, -501 /*BackColor*/, -513 /*ForeColor*/, -514 /*Enabled*/, -515 /*hWnd*/, -550 /*Refresh*/};
  std::set<int> propertyIds;
  std::vector<std::string_view> names;
  for (const MemberInfo& m : TolvaneMembers()) {
    names.push_back(m.name);
    if (m.kind == MemberKind::Event) continue;
    EXPECT_FALSE(reservedIds.contains(m.id)) << m.name;
    EXPECT_TRUE(propertyIds.insert(m.id).second) << m.name << " shares an id";
  }
  EXPECT_EQ(names, (std::vector<std::string_view>{
                       "Max", "Min", "Value", "hwnd", "Enabled", "Refresh", "Increment", "Font",
                       "ForeColor", "BackColor", "Accelerate", "WheelSteps", "LargeChange",
                       "SelectOnStep", "EditKeys", "SignedEntry", "Change"}));
  EXPECT_EQ(FindMember("font")->id, -512);
  EXPECT_EQ(FindMember("Change")->id, 1);
  EXPECT_EQ(FindMember("Max")->description,
            "Returns/sets a scroll bar position's maximum Value property setting.");
  EXPECT_EQ(FindMember("Min")->description, FindMember("Max")->description);
  EXPECT_EQ(FindMember("Refresh")->description, "Forces a complete repaint of a object.");
  EXPECT_EQ(FindMember("Change")->description,
            "Occurs when the contents of a control have changed.");
  EXPECT_TRUE(FindMember("hwnd")->readOnly);
}

TEST(MemberTable, LateBoundCallsGoThroughTheSameMembers) {
  SpinnerFixture f;
  f.Load({{"Max", Int(100)}});
  const int value = FindMember("Value")->id;
  EXPECT_EQ(ErrorNumberOf([&] { InvokeMember(f.spinner, value, Access::Put, Int(101)); }), 380);
  EXPECT_EQ(ErrorNumberOf([&] { InvokeMember(f.spinner, value, Access::Put, Int(70000)); }),
            tk::err::Overflow);
  InvokeMember(f.spinner, value, Access::Put, 42.0);
  EXPECT_EQ(std::get<std::int64_t>(InvokeMember(f.spinner, value, Access::Get)), 42);
  EXPECT_EQ(f.box.ChangedNotices(), Notices{"Value"});

  const int font = FindMember("Font")->id;
  EXPECT_EQ(ErrorNumberOf([&] { InvokeMember(f.spinner, font, Access::Put, Int(3)); }),
            tk::err::TypeMismatch);
  EXPECT_EQ(
      ErrorNumberOf([&] { InvokeMember(f.spinner, FindMember("hwnd")->id, Access::Put, Int(1)); }),
      383);
  EXPECT_EQ(ErrorNumberOf([&] { InvokeMember(f.spinner, 12345, Access::Get); }), 438);
  const int paints = f.box.PaintCount();
  InvokeMember(f.spinner, FindMember("Refresh")->id, Access::Call);
  EXPECT_EQ(f.box.PaintCount(), paints + 1);
}

TEST(MemberTable, OptInSwitchesAreOffAndReachableLateBound) {
  SpinnerFixture f;
  f.Load({{"Max", Int(100)}});
  for (const char* name : {"WheelSteps", "SelectOnStep", "EditKeys", "SignedEntry"}) {
    SCOPED_TRACE(name);
    const int id = FindMember(name)->id;
    EXPECT_EQ(InvokeMember(f.spinner, id, Access::Get), tk::PropertyValue(false));
    InvokeMember(f.spinner, id, Access::Put, true);
    EXPECT_EQ(InvokeMember(f.spinner, id, Access::Get), tk::PropertyValue(true));
    EXPECT_FALSE(FindMember(name)->description.empty());
  }
  const int large = FindMember("LargeChange")->id;
  EXPECT_EQ(std::get<std::int64_t>(InvokeMember(f.spinner, large, Access::Get)), 0);
  InvokeMember(f.spinner, large, Access::Put, Int(20));
  EXPECT_EQ(f.spinner.LargeChange(), 20);
  EXPECT_EQ(f.bar().LargeChange(), 20) << "kept by the scroll bar";
  EXPECT_EQ(ErrorNumberOf([&] { InvokeMember(f.spinner, large, Access::Put, Int(-1)); }), 380);
  EXPECT_EQ(f.spinner.LargeChange(), 20);
  EXPECT_EQ(f.box.ChangedNotices(),
            (Notices{"WheelSteps", "SelectOnStep", "EditKeys", "SignedEntry", "LargeChange"}));
}

}  // namespace
}  // namespace tolvane::testing
