#include <gtest/gtest.h>

#include "tests/spinner/spinner_fixture.h"
#include "toolkit/types.h"

namespace tolvane::testing {
namespace {

using tk::headless::Arrow;
using tk::headless::HeadlessToolkit;

// A spinner 0..1000 stepping by `step`, focused, with Accelerate as given.
struct HeldFixture : SpinnerFixture {
  HeldFixture(bool accelerate, int max = 1000, int step = 1) {
    Load({{"Max", Int(max)}, {"Accelerate", accelerate}});
    if (step != 1) spinner.Increment(static_cast<tk::Int16>(step));
    window->Show();
    text().SetFocus();
  }
  // A key held down: one press, then `repeats` auto-repeats, 40 ms apart
  // after the keyboard's first delay.
  void HoldKey(int key, int repeats) {
    window->PressKey(key);
    kit.AdvanceClock(500);
    for (int i = 0; i < repeats; ++i) {
      window->PressKey(key);
      kit.AdvanceClock(40);
    }
  }
};

// The headless bar repeats 500 ms after the press, then every 50 ms; a
// hold counts from its first repeat.
TEST(Accelerate, AHeldArrowMovesFiveIncrementsAStepAfterOneSecondAndTenAfterTwo) {
  HeldFixture off(false);
  off.bar().HoldArrow(Arrow::Bottom, 60);
  EXPECT_EQ(off.bar().Value(), 61);

  HeldFixture on(true);
  on.bar().HoldArrow(Arrow::Bottom, 60);
  // Steps 0..20 by 1, 21..40 by 5, 41..60 by 10.
  EXPECT_EQ(on.bar().Value(), 21 + 20 * 5 + 20 * 10);
  EXPECT_EQ(on.text().Text(), "321");
  EXPECT_EQ(on.text().SelLength(), 3) << "each step shows and selects, as a click does";
}

TEST(Accelerate, AHeldArrowNeverGoesPastABoundAndLettingGoStartsOver) {
  HeldFixture f(true, 60, 2);
  f.bar().HoldArrow(Arrow::Bottom, 30);
  EXPECT_EQ(f.bar().Value(), 60);
  f.bar().HoldArrow(Arrow::Top, 30);
  EXPECT_EQ(f.bar().Value(), 0) << "turning round starts a new hold";
  f.kit.AdvanceClock(400);
  f.bar().HoldArrow(Arrow::Bottom, 3);
  EXPECT_EQ(f.bar().Value(), 8) << "a new press steps by the increment again";
}

TEST(Accelerate, AHeldKeySpeedsUpButSeparatePressesNever) {
  HeldFixture on(true);
  on.HoldKey(tk::key::Down, 60);
  // The press, repeats 0..24 by 1 (under a second), 25..49 by 5, 50..59 by 10.
  EXPECT_EQ(on.bar().Value(), 1 + 25 + 25 * 5 + 10 * 10);
  EXPECT_EQ(on.text().Text(), "251");

  HeldFixture presses(true);
  for (int i = 0; i < 60; ++i) {
    presses.window->PressKey(tk::key::Down);
    presses.kit.AdvanceClock(200);
  }
  EXPECT_EQ(presses.bar().Value(), 60);

  HeldFixture off(false);
  off.HoldKey(tk::key::Down, 60);
  EXPECT_EQ(off.bar().Value(), 61);
}

TEST(Accelerate, AHeldKeySaturatesAtTheBoundWithoutOverflow) {
  HeldFixture f(true, 32767, 5000);
  f.bar().SetValue(20000);
  f.HoldKey(tk::key::Down, 60);
  EXPECT_EQ(f.bar().Value(), 32767);
  f.HoldKey(tk::key::Up, 60);
  EXPECT_EQ(f.bar().Value(), 0);
}

}  // namespace
}  // namespace tolvane::testing
