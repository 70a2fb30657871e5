#include "toolkit/win32/toolkit.h"

#include <filesystem>
#include <iterator>

#include "toolkit/win32/child_windows.h"
#include "toolkit/win32/gdi_font.h"
#include "toolkit/win32/procedure_boundary.h"
#include "toolkit/win32/retire.h"
#include "toolkit/win32/wide_text.h"
#include "toolkit/win32/window.h"

namespace tk::win32 {

namespace {

constexpr float kTwipsPerInch = 1440.0f;

std::wstring ExecutableStem() {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length);
  return std::filesystem::path(path).stem().wstring();
}

// A toolkit window, or a dialog (#32770) the program opened beside them.
bool TakesDialogKeys(HWND hwnd) {
  wchar_t name[64] = {};
  GetClassNameW(hwnd, name, static_cast<int>(std::size(name)));
  const std::wstring_view kind(name);
  return kind == Window::kWindowClass || kind == L"#32770";
}

}  // namespace

Toolkit::Toolkit() : title_(ExecutableStem()), dpiX_(ScreenDpiX()), dpiY_(ScreenDpiY()) {
  PrepareRetiring();
  Window::RegisterWindowClass();
  Container::RegisterWindowClass();
}

Toolkit::~Toolkit() { FreeRetired(); }

float Toolkit::TwipsPerPixelX() const { return kTwipsPerInch / static_cast<float>(dpiX_); }

float Toolkit::TwipsPerPixelY() const { return kTwipsPerInch / static_cast<float>(dpiY_); }

WindowHandle Toolkit::GetCapture() const { return ToHandle(::GetCapture()); }

int Toolkit::GetSystemMetrics(SystemMetric metric) const {
  switch (metric) {
    case SystemMetric::CxVScroll:
      return ::GetSystemMetrics(SM_CXVSCROLL);
  }
  return 0;
}

void Toolkit::MsgBoxExclamation(std::string_view text) {
  // A modal box ends any press in progress: a control holding the capture
  // would never see its button come up.
  ReleaseCapture();
  MessageBoxW(GetActiveWindow(), Widen(text).c_str(), title_.c_str(), MB_ICONEXCLAMATION | MB_OK);
  // From a handler, the native control below may take the capture again for
  // the press whose release the box took.
  if (InsideNotification()) EndPressAfterMessage();
  RethrowEscaped();
}

std::unique_ptr<tk::Window> Toolkit::NewWindow(const WindowSettings& settings) {
  return std::make_unique<Window>(*this, settings);
}

void Toolkit::Deliver(MSG& msg) const {
  // Keys for one of our windows go through the dialog manager first: Tab,
  // Enter, Escape and access keys.
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (!root || !TakesDialogKeys(root) || !IsDialogMessageW(root, &msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // What a handler threw while the message was handled.
  RethrowEscaped();
}

int Toolkit::Run() {
  MSG msg{};
  while (loadedWindows_ > 0) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) return static_cast<int>(msg.wParam);
    if (got < 0) return 1;
    Deliver(msg);
  }
  return 0;
}

void Toolkit::PumpMessages() {
  MSG msg{};
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    Deliver(msg);
  }
}

}  // namespace tk::win32
