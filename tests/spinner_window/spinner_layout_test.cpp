// The class-made spinner in its dialog follows the layout rule at the
// screen's DPI (scripts/run-win32-tests.sh runs these at 96 and at 144 DPI)
// and wherever its host places it.
#include <gtest/gtest.h>

#include "tests/spinner_window/spinner_dialog.h"
#include "tolvane/spinner_window.h"

namespace tolvane::testing {
namespace {

RECT PlaceIn(HWND parent, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

int DigitHeight(HFONT font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, font);
  SIZE size{};
  GetTextExtentPoint32W(screen, L"1", 1, &size);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  return size.cy;
}

int ScrollBarWidthAt(UINT dpi) {
  using ForDpi = int(WINAPI*)(int, UINT);
  const auto forDpi = reinterpret_cast<ForDpi>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
  return forDpi ? forDpi(SM_CXVSCROLL, dpi) : GetSystemMetrics(SM_CXVSCROLL);
}

TEST(SpinnerWindowDpi, TheDialogsSpinnerIsOneLineOfItsFontHighWithTheScrollBarOfItsDpi) {
  SpinnerDialog dialog;
  dialog.Show();
  HDC screen = GetDC(nullptr);
  const auto dpi = static_cast<UINT>(GetDeviceCaps(screen, LOGPIXELSY));
  ReleaseDC(nullptr, screen);
  SCOPED_TRACE(std::to_string(dpi) + " DPI");

  // The dialog's font, at this DPI, is the text box's.
  LOGFONTW font{};
  const auto shown = reinterpret_cast<HFONT>(dialog.Send(WM_GETFONT));
  ASSERT_TRUE(GetObjectW(shown, sizeof font, &font));
  LOGFONTW dialogFont{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(dialog.Dialog(), WM_GETFONT, 0, 0)),
             sizeof dialogFont, &dialogFont);
  EXPECT_EQ(font.lfHeight, dialogFont.lfHeight);

  RECT client{};
  GetClientRect(dialog.Spinner(), &client);
  const int height = DigitHeight(shown) + 8;
  const int bar = ScrollBarWidthAt(dpi);
  EXPECT_EQ(client.bottom, height);
  RECT templateSize{0, 0, 50, 12};
  MapDialogRect(dialog.Dialog(), &templateSize);
  EXPECT_EQ(client.right, templateSize.right) << "the template's width, in pixels of this DPI";

  const RECT barPlace = PlaceIn(dialog.Spinner(), dialog.Bar());
  EXPECT_EQ(barPlace.right - barPlace.left, bar);
  EXPECT_EQ(barPlace.right, client.right);
  EXPECT_EQ(barPlace.bottom - barPlace.top, height);
  const RECT textPlace = PlaceIn(dialog.Spinner(), dialog.Text());
  EXPECT_EQ(textPlace.left, 1);
  EXPECT_EQ(textPlace.top, 1);
  EXPECT_EQ(textPlace.right, client.right - bar - 2);
  EXPECT_EQ(textPlace.bottom, height - 1);
}

TEST(SpinnerWindowDpi, AHostsMoveWindowPlacesAndWidensItAndTheRuleKeepsItsHeight) {
  SpinnerDialog dialog;
  dialog.Show();
  RECT before{};
  GetClientRect(dialog.Spinner(), &before);
  MoveWindow(dialog.Spinner(), 20, 30, before.right + 60, 3 * before.bottom, TRUE);
  RedrawWindow(dialog.Spinner(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  dialog.Settle();

  const RECT place = PlaceIn(dialog.Dialog(), dialog.Spinner());
  EXPECT_EQ(place.left, 20);
  EXPECT_EQ(place.top, 30);
  EXPECT_EQ(place.right - place.left, before.right + 60) << "the host's width stays";
  EXPECT_EQ(place.bottom - place.top, before.bottom) << "one line of text, whatever the host gave";
  const RECT bar = PlaceIn(dialog.Spinner(), dialog.Bar());
  EXPECT_EQ(bar.right, before.right + 60);
  const RECT text = PlaceIn(dialog.Spinner(), dialog.Text());
  EXPECT_EQ(text.right, bar.left - 2);
}

}  // namespace
}  // namespace tolvane::testing
