// Windows, labels, buttons and the toolkit services on user32: dialog
// navigation through IsDialogMessageW, the message loop, measures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/win32/win32_input_driver.h"
#include "toolkit/win32/gdi_font.h"
#include "toolkit/win32/window.h"

namespace tolvane::testing {
namespace {

HWND NativeOf(tk::Window& window) { return dynamic_cast<tk::win32::Window&>(window).Native(); }

class WindowTest : public ::testing::Test {
 protected:
  // Created out of tab order on purpose: OK (2), a label (0), Cancel (1),
  // a second label (3).
  WindowTest() {
    window = driver.Toolkit().NewWindow({"Navigation", 4200, 1500, true});
    ok = &window->AddButton({"OK", {2400, 900, 1200, 405}, 2, true, false});
    window->AddLabel({"&Name:", {120, 200, 800, 200}, 0, true});
    cancel = &window->AddButton({"Cancel", {1050, 900, 1200, 405}, 1, false, true});
    window->AddLabel({"&Second:", {120, 600, 800, 200}, 3, true});
    ok->events.Click = [&] { clicks.push_back("OK"); };
    cancel->events.Click = [&] { clicks.push_back("Cancel"); };
    window->Show();
    driver.Settle();
  }
  ~WindowTest() override {
    window->Unload();
    driver.Settle();
  }

  Win32InputDriver driver;
  std::unique_ptr<tk::Window> window;
  tk::Button* ok = nullptr;
  tk::Button* cancel = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(WindowTest, ShowFocusesTheFirstControlInTabOrderAndTabFollowsIt) {
  EXPECT_TRUE(cancel->HasFocus());
  driver.PressKey(*window, VK_TAB);
  EXPECT_TRUE(ok->HasFocus());
  driver.PressKey(*window, VK_TAB);
  EXPECT_TRUE(cancel->HasFocus()) << "labels take no focus; the order wraps";
}

TEST_F(WindowTest, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
  driver.PressKey(*window, VK_ESCAPE);
  driver.PressKey(*window, VK_RETURN);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Cancel", "OK"}));
}

TEST_F(WindowTest, LabelAccessKeyFocusesTheNextControlInTabOrder) {
  ok->SetFocus();
  driver.PressKey(*window, 'N', tk::shift::Alt);
  EXPECT_TRUE(cancel->HasFocus());
  driver.PressKey(*window, 'S', tk::shift::Alt);
  EXPECT_TRUE(cancel->HasFocus()) << "after the last label the order wraps to the first";
  EXPECT_TRUE(clicks.empty());
}

TEST_F(WindowTest, ClosingByTheFrameUnloadsAndEndsTheMessageLoop) {
  PostMessageW(NativeOf(*window), WM_CLOSE, 0, 0);
  EXPECT_EQ(driver.Toolkit().Run(), 0);
  EXPECT_FALSE(window->IsLoaded());
}

TEST_F(WindowTest, ClientAreaAndLabelSizesAreInTwips) {
  RECT client;
  GetClientRect(NativeOf(*window), &client);
  EXPECT_EQ(client.right * driver.Toolkit().TwipsPerPixelX(), 4200);
  EXPECT_EQ(client.bottom * driver.Toolkit().TwipsPerPixelY(), 1500);
  EXPECT_EQ(ok->Bounds(), (tk::Rect{2400, 900, 1200, 405}));
}

TEST(Win32Services, MeasuresComeFromTheScreen) {
  tk::win32::Toolkit toolkit;
  EXPECT_FLOAT_EQ(toolkit.TwipsPerPixelX(), 1440.0f / tk::win32::ScreenDpiX());
  EXPECT_FLOAT_EQ(toolkit.TwipsPerPixelY(), 1440.0f / tk::win32::ScreenDpiY());
  EXPECT_EQ(toolkit.GetSystemMetrics(tk::SystemMetric::CxVScroll), GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(toolkit.GetCapture(), 0u);
}

TEST(Win32Font, PointsBecomeALogicalHeightAtTheDpi) {
  tk::Font font;
  font.Name = "Arial";
  font.Size = 120000;
  font.SetBold(true);
  font.Italic = true;
  const LOGFONTW at96 = tk::win32::ToLogFont(font, 96);
  EXPECT_EQ(at96.lfHeight, -16);
  EXPECT_EQ(at96.lfWeight, FW_BOLD);
  EXPECT_TRUE(at96.lfItalic);
  EXPECT_FALSE(at96.lfUnderline);
  EXPECT_EQ(std::wstring(at96.lfFaceName), L"Arial");
  EXPECT_EQ(tk::win32::ToLogFont(tk::Font{}, 96).lfHeight, -11) << "8.25 points";
  EXPECT_EQ(tk::win32::ToLogFont(tk::Font{}, 120).lfHeight, -14);
}

}  // namespace
}  // namespace tolvane::testing
