#include "demo/tests/form1_end_to_end.h"

#include <cmath>

namespace tolvane::demo::testing {

void Form1EndToEnd::SetUp() {
  driver = GetParam().makeDriver();
  form.emplace(LoadForm1(driver->Toolkit()));
  Window().Show();
  driver->Settle();
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& info) { return info.param.name; }

namespace {

TEST_P(Form1EndToEnd, OpensWithZeroSelectedInTheSpinner) {
  const tk::TextBox& text = Tolvane1().TextBoxChild();
  EXPECT_EQ(text.Text(), "0");
  EXPECT_TRUE(text.HasFocus());
  EXPECT_EQ(text.SelStart(), 0);
  EXPECT_EQ(text.SelLength(), 1);
}

TEST_P(Form1EndToEnd, UpStaysAtMinAndDownShowsOne) {
  driver->PressKey(Window(), tk::key::Up);
  EXPECT_EQ(Tolvane1().TextBoxChild().Text(), "0");
  driver->PressKey(Window(), tk::key::Down);
  EXPECT_EQ(Tolvane1().TextBoxChild().Text(), "1");
  EXPECT_EQ(Tolvane1().ScrollBarChild().Value(), 1);
}

TEST_P(Form1EndToEnd, TypedNumberAboveMaxShowsUntilFocusMovesToClose) {
  for (char c : std::string("40000")) driver->TypeChar(Window(), c);
  EXPECT_EQ(Tolvane1().ScrollBarChild().Value(), 32767);
  EXPECT_EQ(Tolvane1().TextBoxChild().Text(), "40000");
  driver->PressKey(Window(), tk::key::Tab);
  EXPECT_TRUE(Command1().HasFocus());
  EXPECT_EQ(Tolvane1().TextBoxChild().Text(), "32767");
}

TEST_P(Form1EndToEnd, EnterInTheSpinnerClosesTheWindow) {
  ASSERT_TRUE(Tolvane1().TextBoxChild().HasFocus());
  driver->PressKey(Window(), tk::key::Enter);
  EXPECT_FALSE(Window().IsLoaded());
}

TEST_P(Form1EndToEnd, EscapeClosesTheWindow) {
  driver->PressKey(Window(), tk::key::Escape);
  EXPECT_FALSE(Window().IsLoaded());
}

TEST_P(Form1EndToEnd, CloseButtonClosesTheWindow) {
  driver->ClickButton(Command1());
  EXPECT_FALSE(Window().IsLoaded());
}

TEST_P(Form1EndToEnd, AltVMovesFocusIntoTheSpinner) {
  driver->PressKey(Window(), tk::key::Tab);
  ASSERT_TRUE(Command1().HasFocus());
  driver->PressKey(Window(), 'V', tk::shift::Alt);
  EXPECT_TRUE(Tolvane1().TextBoxChild().HasFocus());
  EXPECT_EQ(Tolvane1().TextBoxChild().SelLength(), 1);
}

TEST_P(Form1EndToEnd, ClientAreaIsTheDescribedSizeAtTheScreensDpi) {
  const tk::Toolkit& toolkit = driver->Toolkit();
  const float pixelsWide = Window().ClientWidth() / toolkit.TwipsPerPixelX();
  const float pixelsHigh = Window().ClientHeight() / toolkit.TwipsPerPixelY();
  EXPECT_FLOAT_EQ(pixelsWide, std::round(3480 / toolkit.TwipsPerPixelX()));
  EXPECT_FLOAT_EQ(pixelsHigh, std::round(2115 / toolkit.TwipsPerPixelY()));
  EXPECT_EQ(Window().Caption(), "Form1");
}

}  // namespace
}  // namespace tolvane::demo::testing

namespace tolvane::demo::testing {
namespace {

TEST_P(Form1EndToEnd, ProgramEndsWhenForm1Closes) {
  GetParam().whileRunning(driver->Toolkit(),
                          [this] { driver->PressKey(Window(), tk::key::Escape); });
  EXPECT_EQ(driver->Toolkit().Run(), 0);
  EXPECT_FALSE(Window().IsLoaded());
}

}  // namespace
}  // namespace tolvane::demo::testing
