#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "spinner/tolvane.h"
#include "tests/win32/message_box_watcher.h"
#include "toolkit/property_bag.h"
#include "toolkit/win32/toolkit.h"

namespace tolvane::testing {
namespace {

TEST(Win32StoredSet, BadEntriesShowTheRealWarningBoxOnce) {
  tk::win32::Toolkit toolkit;
  auto window = toolkit.NewWindow({"Stored", 3000, 1200, true});
  tk::Container& host = window->AddContainer({{120, 120, 1305, 315}, 0});
  Tolvane spinner(host);
  // Two entries fail their steps; the rest load.
  tk::MemoryPropertyBag stored({{"Max", std::int64_t{100000}},
                                {"Min", std::int64_t{-5}},
                                {"Increment", std::string("abc")}});

  MessageBoxWatcher watcher;
  host.LoadProperties(stored);
  const std::vector<SeenMessageBox> boxes = watcher.Stop();

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].title, toolkit.ProgramTitle());
  EXPECT_EQ(boxes[0].texts, std::vector<std::wstring>{L"Property Load Error"});
  EXPECT_EQ(boxes[0].buttons, std::vector<std::wstring>{L"OK"});
  EXPECT_TRUE(boxes[0].exclamationIcon);
  EXPECT_EQ(spinner.Max(), 32767);
  EXPECT_EQ(spinner.Min(), -5);
  EXPECT_EQ(spinner.Increment(), 1);
  EXPECT_EQ(spinner.TextBoxChild().Text(), "0");
  window->Unload();
}

}  // namespace
}  // namespace tolvane::testing
