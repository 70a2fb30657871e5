#include "toolkit/win32/text_box.h"

#include <algorithm>
#include <utility>

#include "toolkit/error.h"
#include "toolkit/insertion.h"
#include "toolkit/win32/child_windows.h"
#include "toolkit/win32/clipboard.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/drop_target.h"
#include "toolkit/win32/gdi_font.h"
#include "toolkit/win32/input_method.h"
#include "toolkit/win32/keyboard_state.h"
#include "toolkit/win32/procedure_boundary.h"
#include "toolkit/win32/wide_text.h"

namespace tk::win32 {

namespace {

// The character Ctrl+A types.
constexpr int kSelectAllCode = 1;

}  // namespace

TextBox::TextBox(HWND parent, int controlId, std::function<void(HWND)> focusLeft)
    : hwnd_(CreateChild(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, 0, parent, controlId)),
      focusLeft_(std::move(focusLeft)),
      dpi_(WindowDpi(parent)) {
  HookControl(hwnd_.get(), *this);
  dropTarget_.Attach(new DropTarget(
      [this] { return TakesDrops(); },
      [this](std::wstring_view text, POINT screen) { return DropAt(text, screen); }));
  RegisterDropTarget(hwnd_.get(), *dropTarget_.Get());
}

TextBox::~TextBox() {
  // OLE may hold the target longer than the box lives.
  dropTarget_->Detach();
  if (hwnd_) RevokeDragDrop(hwnd_.get());
  UnhookControl<TextBox>(hwnd_.get());
}

LRESULT TextBox::Route(const Message& m) {
  // OLE's registration goes with the window, silenced or not.
  if (m.id == WM_DESTROY) return OnDestroy(m);
  if (silenced_) return m.Default();
  static constexpr auto routes = std::to_array<tk::win32::Route<TextBox>>({
      {WM_KEYDOWN, &TextBox::OnKeyDown},
      {WM_SYSKEYDOWN, &TextBox::OnKeyDown},
      {WM_CHAR, &TextBox::OnChar},
      {WM_PASTE, &TextBox::OnPaste},
      {WM_IME_STARTCOMPOSITION, &TextBox::OnComposition},
      {WM_IME_COMPOSITION, &TextBox::OnComposition},
      {WM_IME_ENDCOMPOSITION, &TextBox::OnComposition},
      {WM_IME_CHAR, &TextBox::OnImeChar},
      {WM_MOUSEWHEEL, &TextBox::OnMouseWheel},
      {WM_SETFOCUS, &TextBox::OnSetFocus},
      {WM_KILLFOCUS, &TextBox::OnKillFocus},
  });
  return Dispatch(*this, routes, m);
}

LRESULT TextBox::OnKeyDown(const Message& m) {
  int keyCode = static_cast<int>(m.wParam);
  const Watch alive(Life());
  Notify(events.KeyDown, keyCode, CurrentShiftState());
  // A handler that destroyed or disabled the box ends the keystroke.
  if (!alive || !IsWindowEnabled(m.hwnd)) return 0;
  if (keyCode == 0) {
    // A swallowed key types nothing either: drop the character that
    // TranslateMessage has already queued for it. Only a key that types has
    // one, and looking costs a server round trip, so the arrows skip it.
    if (MapVirtualKeyW(static_cast<UINT>(m.wParam), MAPVK_VK_TO_CHAR) != 0)
      DropQueuedCharacter(m.hwnd);
    return 0;
  }
  // The control pastes Shift+Insert itself, past WM_PASTE.
  const bool shiftInsert = m.wParam == VK_INSERT && (GetKeyState(VK_SHIFT) & 0x8000) &&
                           !(GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000);
  if (shiftInsert) return OnPaste(m);
  // Wine's control selects all on Ctrl+A itself; its character (code 1)
  // decides instead, through KeyPress, as on the other backends.
  const bool ctrlA =
      m.wParam == 'A' && (GetKeyState(VK_CONTROL) & 0x8000) && !(GetKeyState(VK_MENU) & 0x8000);
  if (ctrlA) return 0;
  // Only 0 means something: any other code leaves the key as pressed.
  return m.Default();
}

LRESULT TextBox::OnChar(const Message& m) {
  int charCode = static_cast<int>(m.wParam);
  const Watch alive(Life());
  Notify(events.KeyPress, charCode);
  if (!alive || charCode == 0 || !IsWindowEnabled(m.hwnd)) return 0;
  if (charCode == kSelectAllCode) {
    Select(0, -1);
    return 0;
  }
  return m.DefaultWith(static_cast<WPARAM>(charCode));
}

LRESULT TextBox::OnPaste(const Message& m) {
  // Ctrl+V, Shift+Insert and the context menu all paste through here.
  Insert(ClipboardText(m.hwnd));
  return 0;
}

LRESULT TextBox::OnComposition(const Message& m) {
  // What is being composed shows in the input method's own window, not in
  // the text (the control would put it there past KeyPress): only a commit
  // edits, as one insertion. Without its commit flags the default procedure
  // sends no WM_IME_CHAR after it.
  if (m.id == WM_IME_COMPOSITION && CompositionOnly(m.lParam) != m.lParam) {
    const Watch alive(Life());
    Insert(CommittedText(m.hwnd));
    if (!alive) return 0;
  }
  const LPARAM rest = m.id == WM_IME_COMPOSITION ? CompositionOnly(m.lParam) : m.lParam;
  return DefWindowProcW(m.hwnd, m.id, m.wParam, rest);
}

LRESULT TextBox::OnImeChar(const Message& m) {
  // A character an input method commits on its own is an insertion too.
  const wchar_t c = static_cast<wchar_t>(m.wParam);
  Insert(std::wstring_view(&c, 1));
  return 0;
}

bool TextBox::Insert(std::wstring_view text) {
  if (GetWindowLongPtrW(hwnd_.get(), GWL_STYLE) & ES_READONLY) return false;
  // A handler that ends the box drops the rest of the insertion.
  const Watch alive(Life());
  const std::u32string kept = FilterInsertion(*this, CodePoints(text), [&](int& charCode) {
    if (alive) Notify(events.KeyPress, charCode);
    if (!alive) charCode = 0;
  });
  if (!alive || kept.empty()) return false;
  // One edit, cut at the EM_LIMITTEXT cap as a paste is, with one EN_CHANGE.
  const std::wstring wide = FromCodePoints(kept);
  SendMessageW(hwnd_.get(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
  return true;
}

bool TextBox::TakesDrops() const {
  const HWND hwnd = hwnd_.get();
  return hwnd && IsWindowEnabled(hwnd) && IsWindowVisible(hwnd) &&
         !(GetWindowLongPtrW(hwnd, GWL_STYLE) & ES_READONLY);
}

bool TextBox::DropAt(std::wstring_view text, POINT screen) {
  POINT client = screen;
  ScreenToClient(hwnd_.get(), &client);
  // A single-line control's character index is the low word.
  const LRESULT where =
      SendMessageW(hwnd_.get(), EM_CHARFROMPOS, 0, MAKELPARAM(client.x, client.y));
  const int at = LOWORD(where);
  const auto [start, end] = Selection();
  Select(at, at);
  const Watch alive(Life());
  if (Insert(text)) return true;
  if (alive) Select(start, end);
  return false;
}

LRESULT TextBox::OnDestroy(const Message& m) {
  // Before the window goes: OLE keeps the target by its window.
  RevokeDragDrop(m.hwnd);
  return m.Default();
}

LRESULT TextBox::OnMouseWheel(const Message& m) {
  // Unhandled, the control's default sends the turn on to the parent.
  if (!hasLogicalFocus_ || !events.MouseWheel) return m.Default();
  wheelRemainder_ += GET_WHEEL_DELTA_WPARAM(m.wParam);
  const int notches = wheelRemainder_ / WHEEL_DELTA;
  wheelRemainder_ %= WHEEL_DELTA;
  bool handled = false;
  const Watch alive(Life());
  Notify(events.MouseWheel, notches, handled);
  if (!alive) return 0;
  return handled ? 0 : m.Default();
}

LRESULT TextBox::OnSetFocus(const Message& m) {
  const LRESULT result = m.Default();
  if (!hasLogicalFocus_) {
    hasLogicalFocus_ = true;
    Notify(events.GotFocus);
  }
  return result;
}

LRESULT TextBox::OnKillFocus(const Message& m) {
  const LRESULT result = m.Default();
  const auto next = reinterpret_cast<HWND>(m.wParam);
  if (hasLogicalFocus_ && FocusLeftForGood(m.hwnd, next)) LoseFocus(next);
  return result;
}

void TextBox::LoseFocus(HWND next) {
  hasLogicalFocus_ = false;
  wheelRemainder_ = 0;
  const Watch alive(Life());
  Notify(events.LostFocus);
  if (alive) Notify(focusLeft_, next);
}

void TextBox::DropFocus() {
  ParkFocus(hwnd_.get());
  // Still held while another top-level window is active: no native focus
  // move will tell us, so the loss is delivered here.
  if (hasLogicalFocus_) LoseFocus(nullptr);
}

void TextBox::TextChanged() {
  // The control also reports edits that changed nothing (a character the
  // length cap refused); only a different text is a change.
  std::wstring now = WideText();
  if (now == shownText_) return;
  shownText_ = std::move(now);
  // Text set by code leaves the caret at the start before anyone hears of
  // the change, whatever the control did with it. Wine's control has put it
  // there already; moving the caret again would cost two server requests.
  if (settingText_ && Selection() != std::pair{0, 0}) Select(0, 0);
  Notify(events.Change);
}

LRESULT TextBox::PaintColours(HDC dc, bool enabled) const {
  SetTextColor(dc, enabled ? ToColorRef(fore_) : GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(dc, ToColorRef(back_.colour()));
  return reinterpret_cast<LRESULT>(back_.get());
}

std::wstring TextBox::WideText() const {
  const int length = GetWindowTextLengthW(hwnd_.get());
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(hwnd_.get(), text.data(), length + 1);
  text.resize(static_cast<std::size_t>(std::max(copied, 0)));
  return text;
}

std::string TextBox::Text() const { return Narrow(WideText()); }

void TextBox::SetText(std::string_view text) {
  const std::wstring wanted = Widen(text);
  if (!hwnd_) return;
  if (wanted == WideText()) {
    // No change to report, but the caret still goes to the start.
    Select(0, 0);
    return;
  }
  // WM_SETTEXT ignores the length cap and sends EN_CHANGE before returning.
  settingText_ = true;
  SetWindowTextW(hwnd_.get(), wanted.c_str());
  settingText_ = false;
  // What the Change handler threw reaches the caller, as on every backend.
  RethrowEscaped();
}

std::pair<int, int> TextBox::Selection() const {
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(hwnd_.get(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  return {static_cast<int>(start), static_cast<int>(end)};
}

void TextBox::Select(int start, int end) {
  SendMessageW(hwnd_.get(), EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
}

int TextBox::SelStart() const { return Selection().first; }

int TextBox::SelLength() const {
  const auto [start, end] = Selection();
  return end - start;
}

void TextBox::SetSelStart(int start) {
  const int length = GetWindowTextLengthW(hwnd_.get());
  const int caret = std::clamp(start, 0, length);
  Select(caret, caret);
}

void TextBox::SetSelLength(int length) {
  const int start = SelStart();
  const int total = GetWindowTextLengthW(hwnd_.get());
  Select(start, std::clamp(start + std::max(length, 0), start, total));
}

void TextBox::SetMaxLength(int length) {
  if (length < 0) throw InvalidPropertyValueError();
  maxLength_ = length;
  // 0 lifts the cap to the control's largest.
  SendMessageW(hwnd_.get(), EM_SETLIMITTEXT, static_cast<WPARAM>(maxLength_), 0);
}

bool TextBox::Enabled() const { return hwnd_ && IsWindowEnabled(hwnd_.get()); }

void TextBox::SetEnabled(bool enabled) {
  // Disabled first, so LostFocus already reads Enabled() as false.
  EnableWindow(hwnd_.get(), enabled ? TRUE : FALSE);
  if (!enabled) DropFocus();
}

void TextBox::SetForeColor(Colour colour) {
  fore_ = colour;
  InvalidateRect(hwnd_.get(), nullptr, TRUE);
}

void TextBox::SetBackColor(Colour colour) {
  back_ = ColourBrush(colour);
  InvalidateRect(hwnd_.get(), nullptr, TRUE);
}

void TextBox::SetFont(FontRef font) {
  if (!font) throw InvalidPropertyValueError();
  font_ = std::move(font);
  ShowFont();
}

void TextBox::SetDpi(UINT dpi) {
  dpi_ = dpi;
  if (font_) ShowFont();
}

void TextBox::ShowFont() {
  UniqueFont created = CreateGdiFont(*font_, static_cast<int>(dpi_));
  SendMessageW(hwnd_.get(), WM_SETFONT, reinterpret_cast<WPARAM>(created.get()), TRUE);
  // The control has switched; the old font may go now.
  gdiFont_ = std::move(created);
}

void TextBox::SetFocus() {
  ::SetFocus(hwnd_.get());
  RethrowEscaped();
}

bool TextBox::HasFocus() const { return hwnd_ && hasLogicalFocus_; }

void TextBox::Move(float left, float top, float width, float height) {
  MoveChild(hwnd_.get(), left, top, width, height);
}

Rect TextBox::Bounds() const { return ChildBounds(hwnd_.get()); }

}  // namespace tk::win32
