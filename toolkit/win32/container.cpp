#include "toolkit/win32/container.h"

#include <cmath>
#include <utility>

#include "toolkit/win32/child_windows.h"
#include "toolkit/win32/gdi_font.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/wide_text.h"

namespace tk::win32 {

namespace {
constexpr int kFirstChildId = 100;
}  // namespace

void Container::RegisterWindowClass() {
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &OwnedWindowProc<Container>;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kContainerClass;
    return RegisterClassExW(&wc);
  }();
  (void)atom;
}

Container::Container(Toolkit& services, HWND parent, const ContainerSettings& settings,
                     FontRef ambientFont)
    : services_(services),
      scale_(WindowDpi(parent)),
      font_(MakeFont()),
      ambientFont_(ambientFont ? std::move(ambientFont) : MakeFont()),
      leftTwips_(settings.twips.left),
      topTwips_(settings.twips.top),
      widthTwips_(settings.twips.width),
      heightTwips_(settings.twips.height),
      userMode_(settings.userMode) {
  RegisterWindowClass();
  hwnd_ = CreateChild(kContainerClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, parent,
                      settings.tabIndex + kFirstChildId, L"", this);
  scale_ = DpiScale(WindowDpi(hwnd_.get()));
  placesItself_ = true;
  Place();
  Resize();
}

Container::Container(Toolkit& services, UniqueWindow adopted, FontRef ambientFont)
    : services_(services),
      scale_(WindowDpi(adopted.get())),
      hwnd_(std::move(adopted)),
      font_(MakeFont()),
      ambientFont_(ambientFont ? std::move(ambientFont) : MakeFont()),
      userMode_(true) {
  TakeGeometryFromWindow();
}

void Container::TakeGeometryFromWindow() {
  const Rect place = ChildBounds(hwnd_.get());
  const float twips = scale_.TwipsPerPixel();
  leftTwips_ = place.left * twips;
  topTwips_ = place.top * twips;
  widthTwips_ = place.width * twips;
  heightTwips_ = place.height * twips;
}

Container::~Container() {
  // A child destroyed with focus passes it on to a sibling: that must reach
  // no one, as must anything after, while the owner may already be gone.
  Silence();
  textBoxes_.clear();
  scrollBars_.clear();
  ForgetOwner(hwnd_.get());
}

void Container::Silence() {
  silenced_ = true;
  for (const auto& box : textBoxes_) box->Silence();
  for (const auto& bar : scrollBars_) bar->Silence();
}

LRESULT Container::Route(const Message& m) {
  if (silenced_) return m.Default();
  static constexpr auto routes = std::to_array<tk::win32::Route<Container>>({
      {WM_PAINT, &Container::OnPaint},
      {WM_ERASEBKGND, &Container::OnEraseBackground},
      {WM_COMMAND, &Container::OnCommand},
      {WM_CTLCOLOREDIT, &Container::OnEditColours},
      {WM_CTLCOLORSTATIC, &Container::OnEditColours},
      {WM_VSCROLL, &Container::OnVerticalScroll},
      {WM_SETFOCUS, &Container::OnSetFocus},
      {kDpiChangedAfterParent, &Container::OnDpiChangedAfterParent},
      {WM_WINDOWPOSCHANGED, &Container::OnWindowPosChanged},
  });
  return Dispatch(*this, routes, m);
}

LRESULT Container::OnPaint(const Message& m) {
  PAINTSTRUCT paint;
  BeginPaint(m.hwnd, &paint);
  EndPaint(m.hwnd, &paint);
  // Outside BeginPaint: the handler may resize the container, which the
  // window answers with a further WM_PAINT.
  DeliverPaint();
  return 0;
}

LRESULT Container::OnEraseBackground(const Message& m) {
  RECT client;
  GetClientRect(m.hwnd, &client);
  FillRect(reinterpret_cast<HDC>(m.wParam), &client, back_.get());
  return 1;
}

LRESULT Container::OnCommand(const Message& m) {
  if (HIWORD(m.wParam) == EN_CHANGE) {
    if (TextBox* box = TextBoxOf(reinterpret_cast<HWND>(m.lParam))) box->TextChanged();
    return 0;
  }
  return m.Default();
}

LRESULT Container::OnEditColours(const Message& m) {
  const auto child = reinterpret_cast<HWND>(m.lParam);
  TextBox* box = TextBoxOf(child);
  if (!box) return m.Default();
  return box->PaintColours(reinterpret_cast<HDC>(m.wParam), IsWindowEnabled(child) != FALSE);
}

LRESULT Container::OnVerticalScroll(const Message& m) {
  const auto bar = reinterpret_cast<HWND>(m.lParam);
  for (const auto& scrollBar : scrollBars_) {
    if (scrollBar->Native() == bar) scrollBar->Scrolled(LOWORD(m.wParam));
  }
  return 0;
}

LRESULT Container::OnSetFocus(const Message& m) {
  // The container never keeps focus itself: pass it to the first child
  // that takes it.
  for (HWND child : tabOrder_) {
    if (IsWindowVisible(child) && IsWindowEnabled(child) &&
        (GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP)) {
      ::SetFocus(child);
      return 0;
    }
  }
  return m.Default();
}

LRESULT Container::OnDpiChangedAfterParent(const Message& m) {
  DpiChanged(WindowDpi(m.hwnd));
  return m.Default();
}

void Container::DpiChanged(UINT dpi) {
  if (dpi == scale_.Dpi()) return;
  scale_ = DpiScale(dpi);
  for (const auto& box : textBoxes_) box->SetDpi(dpi);
  if (placesItself_) {
    Place();
    Resize();
  } else {
    TakeGeometryFromWindow();
  }
  Refresh();
}

LRESULT Container::OnWindowPosChanged(const Message& m) {
  // A place or size given from outside (the host's MoveWindow, a dialog's
  // own scaling) becomes the one in twips; those this container gave
  // itself keep their exact twips.
  const auto& pos = *reinterpret_cast<const WINDOWPOS*>(m.lParam);
  const float twips = scale_.TwipsPerPixel();
  if (!(pos.flags & SWP_NOSIZE)) {
    if (pos.cx != scale_.Pixels(widthTwips_)) widthTwips_ = static_cast<float>(pos.cx) * twips;
    if (pos.cy != scale_.Pixels(heightTwips_)) heightTwips_ = static_cast<float>(pos.cy) * twips;
  }
  if (!(pos.flags & SWP_NOMOVE)) {
    if (pos.x != scale_.Pixels(leftTwips_)) leftTwips_ = static_cast<float>(pos.x) * twips;
    if (pos.y != scale_.Pixels(topTwips_)) topTwips_ = static_cast<float>(pos.y) * twips;
  }
  return m.Default();
}

void Container::ChildLostFocus(HWND next) {
  if (!IsInside(hwnd_.get(), next)) Notify(events.ExitFocus);
}

int Container::NextControlId() const {
  return kFirstChildId + static_cast<int>(textBoxes_.size() + scrollBars_.size());
}

TextBox* Container::TextBoxOf(HWND hwnd) const {
  for (const auto& box : textBoxes_) {
    if (box->Native() == hwnd) return box.get();
  }
  return nullptr;
}

tk::TextBox& Container::AddTextBox() {
  auto box = std::make_unique<TextBox>(hwnd_.get(), NextControlId(),
                                       [this](HWND n) { ChildLostFocus(n); });
  box->SetFont(MakeFont(*font_));
  tabOrder_.push_back(box->Native());
  ChainTabOrder(tabOrder_);
  textBoxes_.push_back(std::move(box));
  return *textBoxes_.back();
}

tk::ScrollBar& Container::AddScrollBar() {
  auto bar = std::make_unique<ScrollBar>(hwnd_.get(), NextControlId(),
                                         [this](HWND n) { ChildLostFocus(n); });
  tabOrder_.push_back(bar->Native());
  ChainTabOrder(tabOrder_);
  scrollBars_.push_back(std::move(bar));
  return *scrollBars_.back();
}

void Container::SetBackColor(Colour colour) {
  back_ = ColourBrush(colour);
  InvalidateRect(hwnd_.get(), nullptr, TRUE);
}

bool Container::Enabled() const { return hwnd_ && IsWindowEnabled(hwnd_.get()); }

void Container::SetEnabled(bool enabled) {
  EnableWindow(hwnd_.get(), enabled ? TRUE : FALSE);
  // Windows leaves the focus on a child of a disabled parent.
  if (enabled) return;
  for (const auto& box : textBoxes_) box->DropFocus();
  for (const auto& bar : scrollBars_) bar->DropFocus();
}

void Container::Place() {
  SetWindowPos(hwnd_.get(), nullptr, scale_.Pixels(leftTwips_), scale_.Pixels(topTwips_), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Container::Resize() {
  SetWindowPos(hwnd_.get(), nullptr, 0, 0, scale_.Pixels(widthTwips_), scale_.Pixels(heightTwips_),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Container::SetWidth(float twips) {
  widthTwips_ = twips;
  Resize();
}

void Container::SetHeight(float twips) {
  heightTwips_ = twips;
  Resize();
}

float Container::ScaleWidth() const {
  RECT client{};
  GetClientRect(hwnd_.get(), &client);
  return static_cast<float>(client.right - client.left);
}

float Container::ScaleHeight() const {
  RECT client{};
  GetClientRect(hwnd_.get(), &client);
  return static_cast<float>(client.bottom - client.top);
}

float Container::TextHeight(std::string_view text) const {
  WindowDc dc(hwnd_.get());
  UniqueFont measured = CreateGdiFont(*font_, static_cast<int>(scale_.Dpi()));
  SelectedObject selected(dc.get(), measured.get());
  const std::wstring wide = Widen(text);
  if (wide.empty()) {
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc.get(), &metrics);
    return static_cast<float>(metrics.tmHeight);
  }
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return static_cast<float>(size.cy);
}

WindowHandle Container::Handle() const { return ToHandle(hwnd_.get()); }

void Container::DeliverPaint() { Notify(events.Paint); }

void Container::Refresh() {
  // A hidden window gets no WM_PAINT, yet Refresh must paint before it
  // returns.
  if (!IsWindowVisible(hwnd_.get())) {
    DeliverPaint();
    return;
  }
  RedrawWindow(hwnd_.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void Container::PropertyChanged(std::string_view name) { changed_.emplace_back(name); }

FontRef Container::AmbientFont() const { return ambientFont_; }

tk::Toolkit& Container::Services() const { return dpiServices_; }

}  // namespace tk::win32
