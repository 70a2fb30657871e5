#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "spinner/tolvane.h"
#include "tests/scenario/reentrancy_gtest.h"
#include "tests/win32/procedure_watch.h"
#include "tests/win32/win32_input_driver.h"
#include "toolkit/property_bag.h"

namespace tolvane::testing {
namespace {

struct HostFault : std::runtime_error {
  HostFault() : std::runtime_error("the host's handler failed") {}
};

// A window with the spinner (Min 0, Max 100, Increment 5, Value 50, focus
// in its text) whose Change handler throws the first time it runs.
struct ThrowingHost {
  explicit ThrowingHost(Win32InputDriver& driver) {
    window = driver.Toolkit().NewWindow({"Handler exception", 3000, 1200, true});
    tk::Container& box = window->AddContainer({{200, 160, 1305, 315}, 0});
    spinner = std::make_unique<Tolvane>(box);
    tk::MemoryPropertyBag stored(
        {{"Max", std::int64_t{100}}, {"Min", std::int64_t{0}}, {"Value", std::int64_t{50}}});
    box.LoadProperties(stored);
    spinner->Increment(5);
    window->Show();
    driver.Settle();
    spinner->OnChange([this] {
      if (++runs == 1) throw HostFault();
    });
  }

  tk::ScrollBar& Bar() const { return const_cast<tk::ScrollBar&>(spinner->ScrollBarChild()); }

  std::unique_ptr<tk::Window> window;
  std::unique_ptr<Tolvane> spinner;
  int runs = 0;
};

struct Trigger {
  const char* name;
  // Raises the first Change: through the message loop, or straight from
  // the host's own code.
  std::function<void(Win32InputDriver&, ThrowingHost&)> trigger;
};

const Trigger kRows[] = {
    {"TypedDigit", [](Win32InputDriver& d, ThrowingHost& h) { d.TypeChar(*h.window, '7'); }},
    {"ArrowClick", [](Win32InputDriver& d, ThrowingHost& h) { d.ClickArrow(h.Bar(), true); }},
    {"ValueAssignment", [](Win32InputDriver&, ThrowingHost& h) { h.spinner->Value(30); }},
};

void PrintTo(const Trigger& row, std::ostream* os) { *os << row.name; }

class Win32HandlerException : public ::testing::TestWithParam<Trigger> {};

// What a Change handler throws unwinds through no window procedure: it comes
// out of the message loop (or the member the host called) once the message
// has returned, and the program goes on as before.
TEST_P(Win32HandlerException, ReachesTheCallerOnce) {
  Win32InputDriver driver;
  ThrowingHost host(driver);
  const ProcedureWatch procedures;
  EXPECT_THROW(GetParam().trigger(driver, host), HostFault);
  EXPECT_NO_THROW(driver.Settle());
  EXPECT_EQ(host.runs, 1);
  EXPECT_EQ(GetCapture(), nullptr);
  ASSERT_TRUE(host.window->IsLoaded());

  const int before = host.runs;
  EXPECT_NO_THROW(driver.TypeChar(*host.window, '4'));
  EXPECT_NO_THROW(host.spinner->Value(host.spinner->Min()));
  EXPECT_NO_THROW(driver.Settle());
  EXPECT_GE(host.runs, before + 2);
  EXPECT_EQ(host.spinner->ScrollBarChild().Value(), host.spinner->Min());
  ExpectNoFaults(procedures.Seen());
}

INSTANTIATE_TEST_SUITE_P(Change, Win32HandlerException, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Trigger>& row) {
                           return row.param.name;
                         });

}  // namespace
}  // namespace tolvane::testing
