#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "spinner/tolvane.h"
#include "toolkit/error.h"
#include "toolkit/headless/headless.h"
#include "toolkit/property_bag.h"

namespace tk {
inline void PrintTo(const Rect& r, std::ostream* os) {
  *os << "{" << r.left << ", " << r.top << ", " << r.width << " x " << r.height << "}";
}
}  // namespace tk

namespace tolvane::testing {

// One spinner on the headless toolkit, with a button to move focus to, and
// a count of the Change events it raises.
struct SpinnerFixture {
  explicit SpinnerFixture(bool userMode = true, tk::Rect twips = {1260, 870, 1305, 315})
      : box(window->AddContainer({twips, 1, userMode})), spinner(box) {
    spinner.OnChange([this] { ++changes; });
  }

  tk::headless::HeadlessTextBox& text() {
    return tk::headless::AsHeadless(const_cast<tk::TextBox&>(spinner.TextBoxChild()));
  }
  tk::headless::HeadlessScrollBar& bar() {
    return tk::headless::AsHeadless(const_cast<tk::ScrollBar&>(spinner.ScrollBarChild()));
  }

  // Loads a stored set and forgets the notices, boxes and changes it caused.
  void Load(std::vector<tk::MemoryPropertyBag::Entry> entries) {
    tk::MemoryPropertyBag bag(std::move(entries));
    box.LoadProperties(bag);
    Forget();
  }
  void Forget() {
    box.ClearChangedNotices();
    kit.ClearMessageBoxes();
    changes = 0;
  }

  tk::headless::HeadlessToolkit kit;
  std::unique_ptr<tk::headless::HeadlessWindow> window =
      kit.NewHeadlessWindow({"Host", 4000, 2000, true});
  tk::headless::HeadlessButton& elsewhere = window->AddButton({"Elsewhere", {}, 2});
  tk::headless::HeadlessContainer& box;
  Tolvane spinner;
  int changes = 0;
};

inline tk::PropertyValue Int(std::int64_t v) { return v; }

// The number of the tk::Error the call throws, 0 when it throws none.
template <class Call>
int ErrorNumberOf(Call&& call) {
  try {
    call();
  } catch (const tk::Error& e) {
    return e.Number();
  }
  return 0;
}

}  // namespace tolvane::testing
