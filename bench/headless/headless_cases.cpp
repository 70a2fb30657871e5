#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/bench_case.h"
#include "bench/demo_set.h"
#include "spinner/rules.h"
#include "spinner/tolvane.h"
#include "toolkit/headless/headless.h"
#include "toolkit/property_value.h"

namespace tolvane::bench {

namespace {

using tk::headless::Arrow;
using tk::headless::AsHeadless;

constexpr const char* kRow = "headless";

// A shown window holding one spinner loaded with the demonstration set,
// focus in its text box.
struct SpinnerFixture {
  tk::headless::HeadlessToolkit kit;
  std::unique_ptr<tk::headless::HeadlessWindow> window =
      kit.NewHeadlessWindow({"Bench", 3480, 2115, true});
  tk::headless::HeadlessContainer& host = window->AddContainer({{1260, 870, 1305, 315}, 0});
  Tolvane spinner{host};
  tk::headless::HeadlessTextBox& text =
      AsHeadless(const_cast<tk::TextBox&>(spinner.TextBoxChild()));
  tk::headless::HeadlessScrollBar& bar =
      AsHeadless(const_cast<tk::ScrollBar&>(spinner.ScrollBarChild()));
  tk::MemoryPropertyBag stored = DemoSet();
  int changes = 0;

  SpinnerFixture() {
    host.LoadProperties(stored);
    spinner.OnChange([this] { ++changes; });
    window->Show();
    // Away from the bounds, so that every step moves.
    spinner.Value(100);
  }
};

// The same children on their own, with no handlers: what any control built
// from them must at least pay.
struct BareFixture {
  tk::headless::HeadlessToolkit kit;
  std::unique_ptr<tk::headless::HeadlessWindow> window =
      kit.NewHeadlessWindow({"Bench", 3480, 2115, true});
  tk::headless::HeadlessContainer& host = window->AddContainer({{1260, 870, 1305, 315}, 0});
  tk::headless::HeadlessTextBox& text = host.AddTextBox();
  tk::headless::HeadlessScrollBar& bar = host.AddScrollBar();

  BareFixture() {
    window->Show();
    bar.SetValue(100);
    text.SetText("100");
    text.SetFocus();
  }
};

struct NoFixture {};

// Even steps go one way, odd steps come back: the state stays the same.
bool Forward(std::uint64_t i) { return (i & 1) == 0; }

// The headless container keeps every changed notice for tests to read;
// dropping them now and then keeps a long loop from growing that list.
void ForgetNoticesNowAndThen(SpinnerFixture& f, std::uint64_t i) {
  if ((i & 1023) == 0) f.host.ClearChangedNotices();
}

std::string SixCharacterEntry() { return "-32768"; }

// The spinner with one opt-in switch on.
template <void (Tolvane::*Switch)(bool)>
struct SwitchedFixture : SpinnerFixture {
  SwitchedFixture() { (spinner.*Switch)(true); }
};
struct LargeChangeFixture : SpinnerFixture {
  LargeChangeFixture() { spinner.LargeChange(10); }
};

template <class Fixture>
void DownKey(Fixture& f, std::uint64_t i) {
  f.window->PressKey(Forward(i) ? tk::key::Down : tk::key::Up);
}

// One notch away, one back; off, the turn goes to the parent.
template <class Fixture>
void WheelNotch(Fixture& f, std::uint64_t i) {
  f.text.TurnWheel(Forward(i) ? -120 : 120);
}

// PageDown then PageUp; with no big step they reach the text box.
template <class Fixture>
void PageKey(Fixture& f, std::uint64_t i) {
  f.window->PressKey(Forward(i) ? tk::key::PageDown : tk::key::PageUp);
}

}  // namespace

std::unique_ptr<ProgramEnvironment> MakeProgramEnvironment() { return nullptr; }

namespace {

// Two number-to-text conversions and one parse are the least a step does.
constexpr double kKeyStepInstructions = 600;

const CaseFile kCases([] {
  return std::vector<BenchCase>{
      MakeCase<SpinnerFixture>(kRow, "Down key step", "ours", "Down then Up key into txtValue",
                               DownKey<SpinnerFixture>)
          .WithGoal("", kKeyStepInstructions),
      // Each opt-in switch on. Accelerate: a clock reading and the hold's
      // bookkeeping per step; SelectOnStep: the text selected after it.
      MakeCase<SwitchedFixture<&Tolvane::Accelerate>>(
          kRow, "Down key step", "Accelerate on", "Down then Up key into txtValue, Accelerate on",
          DownKey<SwitchedFixture<&Tolvane::Accelerate>>),
      MakeCase<SwitchedFixture<&Tolvane::SelectOnStep>>(
          kRow, "Down key step", "SelectOnStep on",
          "Down then Up key into txtValue, SelectOnStep on",
          DownKey<SwitchedFixture<&Tolvane::SelectOnStep>>),
      MakeCase<SwitchedFixture<&Tolvane::EditKeys>>(kRow, "Down key step", "EditKeys on",
                                                    "Down then Up key into txtValue, EditKeys on",
                                                    DownKey<SwitchedFixture<&Tolvane::EditKeys>>),
      MakeCase<SwitchedFixture<&Tolvane::SignedEntry>>(
          kRow, "Down key step", "SignedEntry on", "Down then Up key into txtValue, SignedEntry on",
          DownKey<SwitchedFixture<&Tolvane::SignedEntry>>),
      MakeCase<SpinnerFixture>(kRow, "wheel notch", "ours",
                               "a notch each way over txtValue, WheelSteps off: to the parent",
                               WheelNotch<SpinnerFixture>),
      MakeCase<SwitchedFixture<&Tolvane::WheelSteps>>(
          kRow, "wheel notch", "WheelSteps on",
          "a notch each way over txtValue, WheelSteps on: a step each",
          WheelNotch<SwitchedFixture<&Tolvane::WheelSteps>>),
      MakeCase<SpinnerFixture>(kRow, "PageDown step", "ours",
                               "PageDown then PageUp into txtValue, LargeChange 0: the text box's",
                               PageKey<SpinnerFixture>),
      MakeCase<LargeChangeFixture>(
          kRow, "PageDown step", "LargeChange on",
          "PageDown then PageUp into txtValue, LargeChange 10: a step each",
          PageKey<LargeChangeFixture>),
      MakeCase<BareFixture>(kRow, "Down key step", "floor",
                            "bare scroll bar SetValue + text box SetText",
                            [](BareFixture& f, std::uint64_t i) {
                              const tk::Int16 v = Forward(i) ? 101 : 100;
                              f.bar.SetValue(v);
                              f.text.SetText(ValueText(v));
                            }),
      MakeCase<SpinnerFixture>(kRow, "typed digit", "ours", "digit then backspace into txtValue",
                               [](SpinnerFixture& f, std::uint64_t i) {
                                 f.window->TypeChar(Forward(i) ? U'7' : U'\b');
                               }),
      MakeCase<BareFixture>(
          kRow, "typed digit", "peer", "digit then backspace into a bare text box",
          [](BareFixture& f, std::uint64_t i) { f.window->TypeChar(Forward(i) ? U'7' : U'\b'); }),
      MakeCase<SpinnerFixture>(kRow, "arrow click", "ours", "bottom then top arrow of scrValue",
                               [](SpinnerFixture& f, std::uint64_t i) {
                                 f.bar.ClickArrow(Forward(i) ? Arrow::Bottom : Arrow::Top);
                               }),
      MakeCase<BareFixture>(kRow, "arrow click", "peer",
                            "bottom then top arrow of a bare scroll bar",
                            [](BareFixture& f, std::uint64_t i) {
                              f.bar.ClickArrow(Forward(i) ? Arrow::Bottom : Arrow::Top);
                            }),
      MakeCase<SpinnerFixture>(
          kRow, "Value read", "ours", "Tolvane::Value()",
          [](SpinnerFixture& f, std::uint64_t) { benchmark::DoNotOptimize(f.spinner.Value()); }),
      MakeCase<BareFixture>(
          kRow, "Value read", "floor", "scroll bar Value()",
          [](BareFixture& f, std::uint64_t) { benchmark::DoNotOptimize(f.bar.Value()); }),
      MakeCase<SpinnerFixture>(kRow, "Value assignment", "ours", "Tolvane::Value(v)",
                               [](SpinnerFixture& f, std::uint64_t i) {
                                 f.spinner.Value(Forward(i) ? 101 : 100);
                                 ForgetNoticesNowAndThen(f, i);
                               }),
      MakeCase<BareFixture>(kRow, "Value assignment", "floor",
                            "bare scroll bar SetValue + text box SetText",
                            [](BareFixture& f, std::uint64_t i) {
                              const tk::Int16 v = Forward(i) ? 101 : 100;
                              f.bar.SetValue(v);
                              f.text.SetText(ValueText(v));
                            }),
      MakeCase<SpinnerFixture>(kRow, "LayoutSpinner", "ours", "Tolvane::LayoutSpinner()",
                               [](SpinnerFixture& f, std::uint64_t) { f.spinner.LayoutSpinner(); }),
      MakeCase<BareFixture>(kRow, "LayoutSpinner", "floor",
                            "container SetHeight + two Moves, by hand",
                            [](BareFixture& f, std::uint64_t) {
                              f.host.SetHeight(f.host.TextHeight("1") + 8);
                              f.text.Move(1, 1, 67, f.host.ScaleHeight() - 2);
                              f.bar.Move(71, 0, 16, f.host.ScaleHeight());
                            }),
      MakeCase<SpinnerFixture>(kRow, "ReadProperties of the demo set", "ours",
                               "Tolvane::ReadProperties(Form1's set)",
                               [](SpinnerFixture& f, std::uint64_t i) {
                                 f.host.LoadProperties(f.stored);
                                 ForgetNoticesNowAndThen(f, i);
                               }),
      MakeCase<SpinnerFixture>(
          kRow, "ReadProperties of the demo set", "floor",
          "the eight ReadProperty calls and conversions alone",
          [](SpinnerFixture& f, std::uint64_t) {
            tk::PropertyBag& bag = f.stored;
            benchmark::DoNotOptimize(tk::ToFont(bag.ReadProperty("Font", f.host.AmbientFont())));
            for (const char* name : {"Max", "Min", "Value", "Increment"}) {
              benchmark::DoNotOptimize(tk::ToInt16(bag.ReadProperty(name, std::int64_t{0})));
            }
            benchmark::DoNotOptimize(tk::ToBool(bag.ReadProperty("Enabled", true)));
            for (const char* name : {"ForeColor", "BackColor"}) {
              benchmark::DoNotOptimize(tk::ToColour(bag.ReadProperty(name, std::int64_t{0})));
            }
          }),
      MakeCase<NoFixture>(kRow, "parse of a 6-character entry", "ours", "ParseEntry(\"-32768\")",
                          [](NoFixture&, std::uint64_t) {
                            static const std::string entry = SixCharacterEntry();
                            benchmark::DoNotOptimize(ParseEntry(entry));
                          }),
      MakeCase<NoFixture>(
          kRow, "parse of a 6-character entry", "peer", "strtod(\"-32768\") + nearbyint",
          [](NoFixture&, std::uint64_t) {
            static const std::string entry = SixCharacterEntry();
            benchmark::DoNotOptimize(std::nearbyint(std::strtod(entry.c_str(), nullptr)));
          }),
  };
});

}  // namespace

}  // namespace tolvane::bench
