#include "toolkit/win32/window.h"

#include <algorithm>
#include <cmath>

#include "toolkit/win32/child_windows.h"
#include "toolkit/win32/gdi_font.h"
#include "toolkit/win32/procedure_boundary.h"
#include "toolkit/win32/retire.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/wide_text.h"

namespace tk::win32 {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT | WS_EX_WINDOWEDGE;
constexpr int kFirstButtonId = 1000;

// Whether a control and every container up to the window are enabled.
bool EnabledWithin(HWND window, HWND control) {
  for (HWND h = control; h && h != window; h = GetParent(h)) {
    if (!IsWindowEnabled(h)) return false;
  }
  return true;
}

}  // namespace

void Window::RegisterWindowClass() {
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &OwnedWindowProc<Window>;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = kWindowClass;
    return RegisterClassExW(&wc);
  }();
  (void)atom;
}

Window::Window(Toolkit& services, const WindowSettings& settings)
    : services_(services),
      caption_(settings.caption),
      clientWidth_(settings.clientWidth),
      clientHeight_(settings.clientHeight),
      centred_(settings.centred),
      scale_(SystemDpi()),
      font_(MakeFont()),
      gdiFont_(CreateGdiFont(*font_, static_cast<int>(scale_.Dpi()))) {
  RegisterWindowClass();
  const SIZE outer = OuterSize();
  hwnd_.reset(CreateWindowExW(kExStyle, kWindowClass, Widen(caption_).c_str(), kStyle,
                              CW_USEDEFAULT, CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr,
                              GetModuleHandleW(nullptr), this));
  services_.WindowOpened();
  // A per-monitor aware window takes the DPI of the monitor it opens on.
  if (const UINT dpi = WindowDpi(hwnd_.get()); dpi != scale_.Dpi()) {
    RECT r{};
    GetWindowRect(hwnd_.get(), &r);
    Rescale(dpi, {r.left, r.top});
  }
}

namespace {

// A window let go from a handler disappears at once and its press ends (a
// scroll bar's tracking loop ends with the capture); its native windows go
// once the procedures below the handler have returned.
void Withdraw(HWND hwnd) {
  if (IsInside(hwnd, GetCapture())) ReleaseCapture();
  ShowWindow(hwnd, SW_HIDE);
}

// What a window owns natively, destroyed in reverse order: the controls
// first, then the window, then the font they were drawn in.
struct Remains {
  UniqueFont font;
  UniqueWindow hwnd;
  std::vector<std::unique_ptr<Label>> labels;
  std::vector<std::unique_ptr<Button>> buttons;
  std::vector<std::unique_ptr<Container>> containers;
};

}  // namespace

SIZE Window::OuterSize() const {
  return OuterSizeForDpi({scale_.Pixels(clientWidth_), scale_.Pixels(clientHeight_)}, kStyle,
                         kExStyle, scale_.Dpi());
}

Window::~Window() {
  // The window's own messages must not reach a half-destroyed object, nor
  // its controls' notifications anyone.
  const bool wasLoaded = IsLoaded();
  for (const auto& container : containers_) container->Silence();
  ForgetOwner(hwnd_.get());
  if (hwnd_ && InsideNotification()) Withdraw(hwnd_.get());
  if (wasLoaded) services_.WindowClosed();
  Retire(Remains{std::move(gdiFont_), std::move(hwnd_), std::move(labels_), std::move(buttons_),
                 std::move(containers_)});
}

LRESULT Window::Route(const Message& m) {
  static constexpr auto routes = std::to_array<tk::win32::Route<Window>>({
      {WM_COMMAND, &Window::OnCommand},
      {DM_GETDEFID, &Window::OnGetDefaultId},
      {WM_NEXTDLGCTL, &Window::OnNextControl},
      {WM_ACTIVATE, &Window::OnActivate},
      {WM_CLOSE, &Window::OnClose},
      {kDpiChanged, &Window::OnDpiChanged},
  });
  return Dispatch(*this, routes, m);
}

void Window::WindowDestroyed() {
  // Windows has destroyed every child already.
  hwnd_.release();
  for (const auto& label : labels_) label->WindowDestroyed();
  for (const auto& button : buttons_) button->WindowDestroyed();
  services_.WindowClosed();
}

Button* Window::ButtonWithId(int id) const {
  for (const auto& button : buttons_) {
    if (button->ControlId() == id) return button.get();
  }
  return nullptr;
}

Button* Window::DefaultButton() const {
  for (const auto& button : buttons_) {
    if (button->IsDefault()) return button.get();
  }
  return nullptr;
}

Button* Window::CancelButton() const {
  for (const auto& button : buttons_) {
    if (button->IsCancel()) return button.get();
  }
  return nullptr;
}

LRESULT Window::OnCommand(const Message& m) {
  const int id = LOWORD(m.wParam);
  // The dialog manager sends Escape as IDCANCEL and, with no default
  // button, Enter as IDOK.
  Button* target = id == IDCANCEL ? CancelButton()
                   : id == IDOK   ? DefaultButton()
                                  : ButtonWithId(id);
  if (target && HIWORD(m.wParam) == BN_CLICKED) target->Clicked();
  return 0;
}

LRESULT Window::OnGetDefaultId(const Message&) {
  const Button* button = DefaultButton();
  if (!button) return 0;
  return MAKELRESULT(button->ControlId(), DC_HASDEFID);
}

LRESULT Window::OnNextControl(const Message& m) {
  // As the dialog procedure does: lParam set means wParam is the control;
  // otherwise wParam chooses the next (0) or previous one. A label's access
  // key asks for the label and then for the next control: the label itself
  // never takes focus, so the control that has it does not lose it for a
  // moment when it is the one chosen.
  if (m.lParam) {
    const auto target = reinterpret_cast<HWND>(m.wParam);
    if (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) {
      accessKeyLabel_ = target;
    } else {
      ::SetFocus(target);
    }
    return 0;
  }
  HWND from = accessKeyLabel_ ? accessKeyLabel_ : GetFocus();
  accessKeyLabel_ = nullptr;
  HWND target = GetNextDlgTabItem(m.hwnd, from, m.wParam ? TRUE : FALSE);
  if (target) ::SetFocus(target);
  return 0;
}

LRESULT Window::OnActivate(const Message& m) {
  // Focus comes back to where it was: a control, or the frame itself when
  // no control held it.
  if (LOWORD(m.wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (IsInside(m.hwnd, focus)) focusWhenInactive_ = focus;
    return 0;
  }
  HWND target =
      focusWhenInactive_ && IsWindow(focusWhenInactive_) ? focusWhenInactive_ : FirstTabStop();
  if (target && !EnabledWithin(m.hwnd, target)) target = m.hwnd;
  if (target && !IsInside(target, GetFocus())) ::SetFocus(target);
  return 0;
}

LRESULT Window::OnClose(const Message&) {
  Unload();
  return 0;
}

LRESULT Window::OnDpiChanged(const Message& m) {
  // Both halves carry the same DPI; Windows suggests where the window goes.
  const auto* suggested = reinterpret_cast<const RECT*>(m.lParam);
  Rescale(HIWORD(m.wParam), {suggested->left, suggested->top});
  return 0;
}

void Window::Rescale(UINT dpi, POINT topLeft) {
  scale_ = DpiScale(dpi);
  UniqueFont created = CreateGdiFont(*font_, static_cast<int>(dpi));
  for (const auto& label : labels_) label->Rescale(created.get());
  for (const auto& button : buttons_) button->Rescale(created.get());
  // Every control has switched; the old font may go now.
  gdiFont_ = std::move(created);
  const SIZE outer = OuterSize();
  SetWindowPos(hwnd_.get(), nullptr, topLeft.x, topLeft.y, outer.cx, outer.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  // The frame may not be drawn at the new DPI yet (or ever, on systems
  // without per-monitor frames): make up the difference.
  RECT client{};
  GetClientRect(hwnd_.get(), &client);
  const int extraWidth = scale_.Pixels(clientWidth_) - client.right;
  const int extraHeight = scale_.Pixels(clientHeight_) - client.bottom;
  if (extraWidth != 0 || extraHeight != 0) {
    SetWindowPos(hwnd_.get(), nullptr, 0, 0, outer.cx + extraWidth, outer.cy + extraHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (const auto& container : containers_) container->DpiChanged(dpi);
}

void Window::AddToTabOrder(int tabIndex, HWND hwnd) {
  const auto place =
      std::upper_bound(tabOrder_.begin(), tabOrder_.end(), tabIndex,
                       [](int index, const auto& entry) { return index < entry.first; });
  tabOrder_.insert(place, {tabIndex, hwnd});
  std::vector<HWND> order;
  for (const auto& entry : tabOrder_) order.push_back(entry.second);
  ChainTabOrder(order);
}

HWND Window::FirstTabStop() const { return GetNextDlgTabItem(hwnd_.get(), nullptr, FALSE); }

tk::Label& Window::AddLabel(const LabelSettings& settings) {
  labels_.push_back(std::make_unique<Label>(scale_, hwnd_.get(), settings, gdiFont_.get()));
  AddToTabOrder(settings.tabIndex, labels_.back()->Native());
  return *labels_.back();
}

tk::Button& Window::AddButton(const ButtonSettings& settings) {
  const int id = kFirstButtonId + static_cast<int>(buttons_.size());
  buttons_.push_back(std::make_unique<Button>(scale_, hwnd_.get(), settings, id, gdiFont_.get()));
  AddToTabOrder(settings.tabIndex, buttons_.back()->Native());
  return *buttons_.back();
}

tk::Container& Window::AddContainer(const ContainerSettings& settings) {
  containers_.push_back(std::make_unique<Container>(services_, hwnd_.get(), settings, font_));
  AddToTabOrder(settings.tabIndex, containers_.back()->Native());
  return *containers_.back();
}

void Window::Show() {
  if (!hwnd_) return;
  if (centred_) {
    RECT r;
    GetWindowRect(hwnd_.get(), &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(hwnd_.get(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(hwnd_.get(), SW_SHOW);
  SetForegroundWindow(hwnd_.get());
  UpdateWindow(hwnd_.get());
  if (HWND first = FirstTabStop(); first && !IsInside(first, GetFocus())) ::SetFocus(first);
  RethrowEscaped();
}

void Window::Unload() {
  if (!hwnd_) return;
  // Closing notifies no control, as focus leaves them one by one.
  for (const auto& container : containers_) container->Silence();
  if (!InsideNotification()) {
    DestroyWindow(hwnd_.get());
    return;
  }
  // The window takes its labels and buttons along when it goes; containers
  // hear of it themselves.
  for (const auto& label : labels_) label->WindowDestroyed();
  for (const auto& button : buttons_) button->WindowDestroyed();
  ForgetOwner(hwnd_.get());
  Withdraw(hwnd_.get());
  Retire(std::move(hwnd_));
  services_.WindowClosed();
}

}  // namespace tk::win32
