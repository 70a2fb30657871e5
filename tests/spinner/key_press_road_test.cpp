#include <gtest/gtest.h>

#include "tests/spinner/spinner_fixture.h"

namespace tolvane::testing {
namespace {

// Wraps a notification so that the log shows where it starts and ends.
template <class... Args>
void Trace(tk::Handler<void(Args...)>& slot, std::vector<std::string>& log, std::string name,
           std::function<std::string()> state) {
  slot = [inner = slot, &log, name, state](Args... args) {
    log.push_back(name + " { " + state());
    inner(args...);
    log.push_back("} " + name + " " + state());
  };
}

TEST(KeyPressRoad, DownArrowNestsThroughBothChildrenAndSwallowsTheKey) {
  SpinnerFixture f;
  f.Load({{"Max", Int(100)}, {"Value", Int(10)}});
  f.spinner.Increment(5);
  f.text().SetFocus();

  std::vector<std::string> log;
  auto state = [&] {
    return "value=" + std::to_string(f.bar().Value()) + " text=" + f.text().Text();
  };
  Trace(f.bar().events.Change, log, "scrValue_Change", state);
  Trace(f.text().events.Change, log, "txtValue_Change", state);
  f.spinner.OnChange([&] { log.push_back("host Change"); });
  auto keyDown = f.text().events.KeyDown;
  f.text().events.KeyDown = [&, keyDown](int& code, int shift) {
    log.push_back("txtValue_KeyDown { code=" + std::to_string(code));
    keyDown(code, shift);
    log.push_back("} txtValue_KeyDown code=" + std::to_string(code));
  };

  f.window->PressKey(tk::key::Down);

  const std::vector<std::string> expected = {
      "txtValue_KeyDown { code=40",
      "scrValue_Change { value=15 text=10",  // the scroll bar does not hold the capture
      "} scrValue_Change value=15 text=10",
      "txtValue_Change { value=15 text=15",  // snapped and clamped: 15 stays
      "host Change",
      "} txtValue_Change value=15 text=15",
      "} txtValue_KeyDown code=0",
  };
  EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace tolvane::testing
