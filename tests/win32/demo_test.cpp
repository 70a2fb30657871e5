// Form1 end to end on the Win32 backend, driven by real input.
#include <gtest/gtest.h>

#include "demo/form1.h"
#include "tests/win32/win32_input_driver.h"

namespace tolvane::testing {
namespace {

class Form1Test : public ::testing::Test {
 protected:
  Form1Test() : form(demo::LoadForm1(driver.Toolkit())) {
    form.Window().Show();
    driver.Settle();
  }
  ~Form1Test() override {
    form.Window().Unload();
    driver.Settle();
  }

  tk::Window& window() { return form.Window(); }
  const Tolvane& spinner() { return form.Spinner("Tolvane1"); }
  std::string Text() { return spinner().TextBoxChild().Text(); }

  Win32InputDriver driver;
  demo::LoadedForm form;
};

TEST_F(Form1Test, StartsAtZeroWithTheWholeTextSelected) {
  EXPECT_EQ(window().Caption(), "Form1");
  EXPECT_TRUE(spinner().TextBoxChild().HasFocus());
  EXPECT_EQ(Text(), "0");
  EXPECT_EQ(spinner().TextBoxChild().SelStart(), 0);
  EXPECT_EQ(spinner().TextBoxChild().SelLength(), 1);
  EXPECT_EQ(spinner().TextBoxChild().MaxLength(), 6);
}

TEST_F(Form1Test, UpStaysAtZeroAndDownShowsOne) {
  driver.PressKey(window(), tk::key::Up);
  EXPECT_EQ(Text(), "0");
  driver.PressKey(window(), tk::key::Down);
  EXPECT_EQ(Text(), "1");
  EXPECT_EQ(spinner().ScrollBarChild().Value(), 1);
}

TEST_F(Form1Test, TypedFortyThousandShowsMaxWhenFocusMovesToClose) {
  for (char c : std::string("40000")) driver.TypeChar(window(), c);
  EXPECT_EQ(Text(), "40000");
  EXPECT_EQ(spinner().ScrollBarChild().Value(), 32767);
  driver.PressKey(window(), tk::key::Tab);
  EXPECT_TRUE(form.Button("Command1").HasFocus());
  EXPECT_EQ(Text(), "32767");
}

TEST_F(Form1Test, EnterInTheSpinnerCloses) {
  driver.PressKey(window(), tk::key::Enter);
  EXPECT_FALSE(window().IsLoaded());
  EXPECT_EQ(driver.Native().LoadedWindows(), 0);
}

TEST_F(Form1Test, EscapeCloses) {
  driver.PressKey(window(), tk::key::Escape);
  EXPECT_FALSE(window().IsLoaded());
}

TEST_F(Form1Test, AltVMovesFocusIntoTheSpinner) {
  driver.PressKey(window(), tk::key::Tab);
  ASSERT_TRUE(form.Button("Command1").HasFocus());
  driver.PressKey(window(), 'V', tk::shift::Alt);
  EXPECT_TRUE(spinner().TextBoxChild().HasFocus());
  EXPECT_EQ(spinner().TextBoxChild().SelLength(), 1);
}

TEST_F(Form1Test, AltVInsideTheSpinnerLeavesTheTypingAlone) {
  for (char c : std::string("40000")) driver.TypeChar(window(), c);
  driver.PressKey(window(), 'V', tk::shift::Alt);
  EXPECT_TRUE(spinner().TextBoxChild().HasFocus());
  EXPECT_EQ(Text(), "40000") << "focus never left, so nothing rewrote the text";
}

TEST_F(Form1Test, SpinnerIsOneLineHighBesideItsLabel) {
  const float ty = driver.Toolkit().TwipsPerPixelY();
  const tk::Container& host = spinner().ContainerOf();
  EXPECT_EQ(host.Height(), (host.TextHeight("1") + 8) * ty);
  const tk::Rect bar = spinner().ScrollBarChild().Bounds();
  EXPECT_EQ(bar.left + bar.width, host.ScaleWidth());
  EXPECT_EQ(bar.width, GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_GT(form.Label("Label2").Bounds().width, 0);
}

}  // namespace
}  // namespace tolvane::testing
