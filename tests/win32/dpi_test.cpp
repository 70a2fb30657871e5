// The programs' manifest, and the spinner's layout at the screen's DPI and
// after WM_DPICHANGED. scripts/run-win32-tests.sh runs these at 96 DPI and
// again at 144 (Wine's LogPixels), naming the DPI in TOLVANE_EXPECT_DPI.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "spinner/tolvane.h"
#include "tests/win32/win32_input_driver.h"
#include "toolkit/win32/child_windows.h"
#include "toolkit/win32/container.h"
#include "toolkit/win32/gdi_font.h"
#include "toolkit/win32/text_box.h"
#include "toolkit/win32/window.h"

namespace tolvane::testing {
namespace {

constexpr UINT kDpiChanged = 0x02E0;
constexpr UINT kDpiChangedAfterParent = 0x02E3;

HWND Hwnd(tk::WindowHandle handle) { return reinterpret_cast<HWND>(handle); }

// A user32 export of Windows 10, looked up as a program for Windows 7 must.
template <class Function>
Function User32(const char* name) {
  void* found = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), name));
  return reinterpret_cast<Function>(found);
}

// The scroll bar width Windows gives a window at `dpi`.
int ScrollBarWidthAt(UINT dpi) {
  const auto forDpi = User32<int(WINAPI*)(int, UINT)>("GetSystemMetricsForDpi");
  if (!forDpi) return MulDiv(GetSystemMetrics(SM_CXVSCROLL), static_cast<int>(dpi), 96);
  return forDpi(SM_CXVSCROLL, dpi);
}

// The height of "1" in a font at `dpi`, measured on the screen.
int DigitHeightAt(const tk::Font& font, UINT dpi) {
  const LOGFONTW log = tk::win32::ToLogFont(font, static_cast<int>(dpi));
  HFONT gdi = CreateFontIndirectW(&log);
  HDC screen = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(screen, gdi);
  SIZE size{};
  GetTextExtentPoint32W(screen, L"1", 1, &size);
  SelectObject(screen, previous);
  ReleaseDC(nullptr, screen);
  DeleteObject(gdi);
  return size.cy;
}

LONG FontHeightOf(HWND control) {
  LOGFONTW log{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof log, &log);
  return log.lfHeight;
}

RECT ClientOf(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  return r;
}

// The DPI the harness set for this run, or 0 when run by hand.
UINT HarnessDpi() {
  const char* named = std::getenv("TOLVANE_EXPECT_DPI");
  return named ? static_cast<UINT>(std::atoi(named)) : 0;
}

UINT ScreenDpi() { return static_cast<UINT>(tk::win32::ScreenDpiY()); }

TEST(Win32Dpi, TheScreenIsAtTheDpiTheRunAskedFor) {
  if (HarnessDpi() == 0) GTEST_SKIP() << "TOLVANE_EXPECT_DPI is not set";
  EXPECT_EQ(ScreenDpi(), HarnessDpi()) << "Wine's LogPixels did not take";
}

// A window with a label, the spinner and a button, shown.
class SpinnerDpiTest : public ::testing::Test {
 protected:
  SpinnerDpiTest() {
    window = driver.Toolkit().NewWindow({"Dpi", 4200, 1200, true});
    label = &window->AddLabel({"&Value", {120, 160, 1100, 300}, 0});
    host = &window->AddContainer({{1400, 160, 1305, 315}, 1});
    spinner = std::make_unique<Tolvane>(*host);
    button = &window->AddButton({"Close", {2900, 120, 1100, 400}, 2});
    window->Show();
    driver.Settle();
    initialLabel = label->Bounds();
    initialButton = button->Bounds();
  }
  ~SpinnerDpiTest() override {
    window->Unload();
    driver.Settle();
  }

  HWND Top() const { return dynamic_cast<tk::win32::Window&>(*window).Native(); }
  HWND Host() const { return Hwnd(host->Handle()); }
  HWND Text() const {
    return dynamic_cast<const tk::win32::TextBox&>(spinner->TextBoxChild()).Native();
  }
  HWND Bar() const { return Hwnd(spinner->ScrollBarChild().Handle()); }

  // Tells the window it is now on a monitor of `dpi`, as Windows does.
  void MoveToMonitorOf(UINT dpi) {
    RECT suggested{};
    GetWindowRect(Top(), &suggested);
    SendMessageW(Top(), kDpiChanged, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    driver.Settle();
  }

  // Everything the window and the spinner measure follows `dpi`.
  void ExpectLaidOutAt(UINT dpi) {
    SCOPED_TRACE(std::to_string(dpi) + " DPI");
    const float twipsPerPixel = 1440.0f / static_cast<float>(dpi);
    const auto pixels = [&](float twips) { return std::lround(twips / twipsPerPixel); };

    EXPECT_FLOAT_EQ(host->Services().TwipsPerPixelX(), twipsPerPixel);
    EXPECT_FLOAT_EQ(host->Services().TwipsPerPixelY(), twipsPerPixel);
    const RECT client = ClientOf(Top());
    EXPECT_EQ(client.right, pixels(4200));
    EXPECT_EQ(client.bottom, pixels(1200));

    // One line of the text box's font plus 8 pixels; the width in twips kept.
    const int height = DigitHeightAt(*spinner->TextBoxChild().Font(), dpi) + 8;
    const int bar = ScrollBarWidthAt(dpi);
    const int width = static_cast<int>(pixels(1305));
    EXPECT_EQ(host->ScaleHeight(), height);
    EXPECT_EQ(host->ScaleWidth(), width);
    EXPECT_FLOAT_EQ(host->Height(), static_cast<float>(height) * twipsPerPixel);
    EXPECT_EQ(tk::win32::ChildBounds(Host()).left, pixels(1400));
    EXPECT_EQ(spinner->ScrollBarChild().Bounds(),
              (tk::Rect{static_cast<float>(width - bar), 0, static_cast<float>(bar),
                        static_cast<float>(height)}));
    EXPECT_EQ(spinner->TextBoxChild().Bounds(), (tk::Rect{1, 1, static_cast<float>(width - bar - 3),
                                                          static_cast<float>(height - 2)}));

    const LONG em = -std::lround(spinner->TextBoxChild().Font()->Points() * dpi / 72.0);
    EXPECT_EQ(FontHeightOf(Text()), em) << "the text box draws at the DPI";
    EXPECT_EQ(FontHeightOf(dynamic_cast<tk::win32::Label&>(*label).Native()),
              -std::lround(tk::Font{}.Points() * dpi / 72.0));

    // Labels and buttons keep their places in twips, to a pixel.
    for (const auto& [now, before] :
         {std::pair{label->Bounds(), initialLabel}, std::pair{button->Bounds(), initialButton}}) {
      EXPECT_NEAR(now.left, before.left, twipsPerPixel);
      EXPECT_NEAR(now.width, before.width, twipsPerPixel);
    }
  }

  Win32InputDriver driver;
  std::unique_ptr<tk::Window> window;
  tk::Label* label = nullptr;
  tk::Container* host = nullptr;
  std::unique_ptr<Tolvane> spinner;
  tk::Button* button = nullptr;
  tk::Rect initialLabel;
  tk::Rect initialButton;
};

TEST_F(SpinnerDpiTest, HeightAndScrollBarFollowTheScreensDpi) { ExpectLaidOutAt(ScreenDpi()); }

TEST_F(SpinnerDpiTest, AMoveToAMonitorOfAnotherDpiLaysEverythingOutAgain) {
  const UINT screen = ScreenDpi();
  const RECT before = ClientOf(Host());
  for (const UINT dpi : {screen * 2, screen * 3 / 2}) {
    MoveToMonitorOf(dpi);
    ExpectLaidOutAt(dpi);
  }
  MoveToMonitorOf(screen);
  ExpectLaidOutAt(screen);
  const RECT after = ClientOf(Host());
  EXPECT_EQ(after.right, before.right) << "no drift after the round trip";
  EXPECT_EQ(after.bottom, before.bottom);
}

TEST_F(SpinnerDpiTest, AHostedSpinnerFollowsItsOwnWindowsDpiAfterTheParents) {
  // A spinner inside another program's window hears of the change only
  // through WM_DPICHANGED_AFTERPARENT, and takes its window's DPI then.
  MoveToMonitorOf(ScreenDpi() * 2);
  SendMessageW(Host(), kDpiChangedAfterParent, 0, 0);
  driver.Settle();
  EXPECT_FLOAT_EQ(host->Services().TwipsPerPixelY(), 1440.0f / static_cast<float>(ScreenDpi()));
  EXPECT_EQ(host->ScaleHeight(), DigitHeightAt(*spinner->TextBoxChild().Font(), ScreenDpi()) + 8);
  EXPECT_EQ(spinner->ScrollBarChild().Width(), ScrollBarWidthAt(ScreenDpi()));
}

// The manifest embedded in a program file, empty if it has none.
std::string ManifestOf(const std::filesystem::path& program) {
  HMODULE module = LoadLibraryExW(program.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return {};
  std::string manifest;
  if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, found)));
    if (bytes) manifest.assign(bytes, SizeofResource(module, found));
  }
  FreeLibrary(module);
  return manifest;
}

TEST(Win32Programs, TheTestsAndTheDemoAskForCommonControlsSixAndPerMonitorDpi) {
  std::wstring self(MAX_PATH, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
  const std::filesystem::path tests(self);
  const auto demo = tests.parent_path() / "../../demo/win32/tolvane-demo.exe";
  ASSERT_TRUE(std::filesystem::exists(demo)) << demo;
  constexpr std::string_view kDeclared[] = {
      "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
      "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">"
      "PerMonitorV2, PerMonitor<",
      "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm<"};
  for (const auto& program : {tests, demo}) {
    const std::string manifest = ManifestOf(program);
    for (const std::string_view declared : kDeclared) {
      EXPECT_NE(manifest.find(declared), std::string::npos) << program << " lacks " << declared;
    }
  }
}

TEST(Win32Programs, RunWithTheSideBySideCommonControlsAndPerMonitorAware) {
  // The version 6 library lives in the side-by-side store, not in system32.
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(GetModuleHandleW(L"comctl32.dll"), path.data(), MAX_PATH));
  for (wchar_t& c : path) c = static_cast<wchar_t>(towlower(c));
  EXPECT_NE(path.find(L"microsoft.windows.common-controls"), std::wstring::npos)
      << std::filesystem::path(path);

  EXPECT_TRUE(IsProcessDPIAware()) << "Windows would stretch the windows as a bitmap";
  using Context = HANDLE;
  const auto current = User32<Context(WINAPI*)()>("GetThreadDpiAwarenessContext");
  const auto awareness = User32<int(WINAPI*)(Context)>("GetAwarenessFromDpiAwarenessContext");
  if (!current || !awareness) GTEST_SKIP() << "no per-monitor DPI on this system";
  constexpr int kPerMonitorAware = 2;
  EXPECT_EQ(awareness(current()), kPerMonitorAware);
}

}  // namespace
}  // namespace tolvane::testing
