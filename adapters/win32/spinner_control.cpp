#include "adapters/win32/spinner_control.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

#include "adapters/win32/spinner_class.h"
#include "tolvane/spinner_window.h"
#include "toolkit/error.h"
#include "toolkit/property_text.h"
#include "toolkit/win32/child_windows.h"
#include "toolkit/win32/gdi_font.h"
#include "toolkit/win32/procedure_boundary.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/wide_text.h"

namespace tolvane::win32 {

namespace {

// The spinner's own hook on each child, over the toolkit's, found without
// a window property (comctl32's subclassing costs Wine a server round trip
// on every message).
struct ChildHook {
  SpinnerControl* control;
  WNDPROC next;
};

std::unordered_map<HWND, ChildHook>& ChildHooks() {
  static std::unordered_map<HWND, ChildHook> hooks;
  return hooks;
}

// Whatever styles its creator gave, dialog navigation must walk into the
// spinner's children, and they paint over its background.
tk::win32::UniqueWindow Adopt(HWND hwnd) {
  tk::win32::SetStyleBit(hwnd, WS_CLIPCHILDREN, true);
  SetWindowLongPtrW(hwnd, GWL_EXSTYLE, GetWindowLongPtrW(hwnd, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  return tk::win32::UniqueWindow(hwnd);
}

HWND NativeOf(tk::WindowHandle handle) { return reinterpret_cast<HWND>(handle); }

// A message's number as a spinner value: beyond 16 bits is an overflow.
tk::Int16 ToValue(INT_PTR number) {
  if (number < std::numeric_limits<tk::Int16>::min() ||
      number > std::numeric_limits<tk::Int16>::max())
    throw tk::OverflowError();
  return static_cast<tk::Int16>(number);
}

}  // namespace

SpinnerControl::SpinnerControl(HWND hwnd)
    : hwnd_(hwnd), container_(Services(), Adopt(hwnd), nullptr), spinner_(container_) {
  HookChild(Text());
  HookChild(NativeOf(spinner_.ScrollBarChild().Handle()));
}

SpinnerControl::~SpinnerControl() {
  spinner_.OnChange(nullptr);
  // Windows destroys the window; the container must not do it again.
  container_.WindowDestroyed();
}

void SpinnerControl::Load() {
  tk::MemoryPropertyBag empty;
  container_.LoadProperties(empty);
  lastValue_ = spinner_.ScrollBarChild().Value();
  spinner_.OnChange([this] { SpinnerChanged(); });
}

void SpinnerControl::WindowDestroyed() {
  destroyed_ = true;
  quiet_ = true;
  container_.Silence();
  container_.WindowDestroyed();
}

LRESULT SpinnerControl::Route(const Message& m) {
  if (destroyed_) return m.Default();
  static constexpr auto routes = std::to_array<tk::win32::Route<SpinnerControl>>({
      {WM_GETDLGCODE, &SpinnerControl::OnGetDialogCode},
      {WM_SETFONT, &SpinnerControl::OnSetFont},
      {WM_GETFONT, &SpinnerControl::OnGetFont},
      {WM_SETTEXT, &SpinnerControl::OnSetText},
      {WM_GETTEXT, &SpinnerControl::OnGetText},
      {WM_GETTEXTLENGTH, &SpinnerControl::OnGetText},
      {WM_ENABLE, &SpinnerControl::OnEnable},
      {WM_DESTROY, &SpinnerControl::OnDestroy},
      {WM_GETOBJECT, &SpinnerControl::OnGetObject},
      {TSM_SETRANGE32, &SpinnerControl::OnSetRange},
      {TSM_GETRANGE32, &SpinnerControl::OnGetRange},
      {TSM_SETPOS32, &SpinnerControl::OnSetPosition},
      {TSM_GETPOS32, &SpinnerControl::OnGetPosition},
      {TSM_SETINCREMENT, &SpinnerControl::OnSetIncrement},
      {TSM_GETINCREMENT, &SpinnerControl::OnGetIncrement},
      {TSM_SETPROPERTIES, &SpinnerControl::OnSetProperties},
      {TSM_GETPROPERTIES, &SpinnerControl::OnGetProperties},
      {TSM_SETACCELERATE, &SpinnerControl::OnSetAccelerate},
      {TSM_GETACCELERATE, &SpinnerControl::OnGetAccelerate},
      {TSM_SETLARGECHANGE, &SpinnerControl::OnSetLargeChange},
      {TSM_GETLARGECHANGE, &SpinnerControl::OnGetLargeChange},
      {TSM_SETOPTIONS, &SpinnerControl::OnSetOptions},
      {TSM_GETOPTIONS, &SpinnerControl::OnGetOptions},
  });
  for (const auto& route : routes) {
    if (route.id == m.id) return (this->*route.handle)(m);
  }
  return container_.Route(m);
}

HWND SpinnerControl::Text() const {
  return dynamic_cast<const tk::win32::TextBox&>(spinner_.TextBoxChild()).Native();
}

template <class Assignment>
LRESULT SpinnerControl::Assign(Assignment&& assignment) {
  ++assigning_;
  LRESULT result = TRUE;
  DWORD error = ERROR_SUCCESS;
  try {
    assignment();
  } catch (const tk::Error& e) {
    error = e.Number() == tk::err::Overflow ? ERROR_ARITHMETIC_OVERFLOW : ERROR_INVALID_PARAMETER;
    result = 0;
  } catch (const std::exception&) {
    error = ERROR_INVALID_PARAMETER;
    result = 0;
  }
  if (--assigning_ == 0) CheckValue();
  // Last, so no notification's handler overwrites it.
  if (result == 0) SetLastError(error);
  return result;
}

LRESULT SpinnerControl::OnGetDialogCode(const Message&) {
  // The window itself never keeps focus (it passes it to the text box),
  // so it wants no keys: Tab, Enter and Escape stay with the dialog.
  return 0;
}

LRESULT SpinnerControl::OnSetFont(const Message& m) {
  const auto gdi = reinterpret_cast<HFONT>(m.wParam);
  // The dialog made its font at the window's DPI, its monitor's.
  const tk::Font font = tk::win32::FromGdiFont(gdi, static_cast<int>(container_.Dpi()));
  container_.SetAmbientFont(tk::MakeFont(font));
  // A stored set's own font wins over the dialog's.
  if (!storedFont_) Assign([&] { spinner_.Font(tk::MakeFont(font)); });
  return 0;
}

LRESULT SpinnerControl::OnGetFont(const Message&) { return SendMessageW(Text(), WM_GETFONT, 0, 0); }

LRESULT SpinnerControl::OnSetText(const Message& m) {
  const auto* text = reinterpret_cast<const wchar_t*>(m.lParam);
  auto& box = const_cast<tk::TextBox&>(spinner_.TextBoxChild());
  return Assign([&] { box.SetText(tk::win32::Narrow(text ? text : L"")); });
}

LRESULT SpinnerControl::OnGetText(const Message& m) {
  return SendMessageW(Text(), m.id, m.wParam, m.lParam);
}

LRESULT SpinnerControl::OnEnable(const Message& m) {
  // EnableWindow has already set the window's own state; the children follow.
  Assign([&] { spinner_.Enabled(m.wParam != 0); });
  return 0;
}

LRESULT SpinnerControl::OnDestroy(const Message& m) {
  // The children go next, the focused one perhaps with a focus change:
  // neither the spinner nor the parent hears of it.
  quiet_ = true;
  container_.Silence();
  accessibility_.WindowDestroying();
  return m.Default();
}

LRESULT SpinnerControl::OnSetRange(const Message& m) {
  return Assign([&] {
    const tk::Int16 min = ToValue(static_cast<INT_PTR>(static_cast<int>(m.wParam)));
    const tk::Int16 max = ToValue(static_cast<INT_PTR>(static_cast<int>(m.lParam)));
    spinner_.Min(min);
    spinner_.Max(max);
  });
}

LRESULT SpinnerControl::OnGetRange(const Message& m) {
  if (auto* min = reinterpret_cast<int*>(m.wParam)) *min = spinner_.Min();
  if (auto* max = reinterpret_cast<int*>(m.lParam)) *max = spinner_.Max();
  return 0;
}

LRESULT SpinnerControl::OnSetPosition(const Message& m) {
  return Assign([&] { spinner_.Value(ToValue(static_cast<int>(m.lParam))); });
}

LRESULT SpinnerControl::OnGetPosition(const Message& m) {
  // Like the up-down control's: lParam may point at an error flag.
  if (auto* failed = reinterpret_cast<BOOL*>(m.lParam)) *failed = FALSE;
  return spinner_.ScrollBarChild().Value();
}

LRESULT SpinnerControl::OnSetIncrement(const Message& m) {
  return Assign([&] { spinner_.Increment(ToValue(static_cast<int>(m.wParam))); });
}

LRESULT SpinnerControl::OnGetIncrement(const Message&) { return spinner_.Increment(); }

LRESULT SpinnerControl::OnSetAccelerate(const Message& m) {
  return Assign([&] { spinner_.Accelerate(m.wParam != 0); });
}

LRESULT SpinnerControl::OnGetAccelerate(const Message&) { return spinner_.Accelerate(); }
LRESULT SpinnerControl::OnSetLargeChange(const Message& m) {
  return Assign([&] { spinner_.LargeChange(ToValue(static_cast<int>(m.wParam))); });
}

LRESULT SpinnerControl::OnGetLargeChange(const Message&) { return spinner_.LargeChange(); }

LRESULT SpinnerControl::OnSetOptions(const Message& m) {
  const auto change = static_cast<unsigned>(m.wParam);
  const auto on = static_cast<unsigned>(m.lParam);
  Assign([&] {
    if (change & TSO_WHEELSTEPS) spinner_.WheelSteps((on & TSO_WHEELSTEPS) != 0);
    if (change & TSO_SELECTONSTEP) spinner_.SelectOnStep((on & TSO_SELECTONSTEP) != 0);
    if (change & TSO_EDITKEYS) spinner_.EditKeys((on & TSO_EDITKEYS) != 0);
    if (change & TSO_SIGNEDENTRY) spinner_.SignedEntry((on & TSO_SIGNEDENTRY) != 0);
  });
  return OnGetOptions(m);
}

LRESULT SpinnerControl::OnGetOptions(const Message&) {
  return (spinner_.WheelSteps() ? TSO_WHEELSTEPS : 0) |
         (spinner_.SelectOnStep() ? TSO_SELECTONSTEP : 0) |
         (spinner_.EditKeys() ? TSO_EDITKEYS : 0) | (spinner_.SignedEntry() ? TSO_SIGNEDENTRY : 0);
}

LRESULT SpinnerControl::OnSetProperties(const Message& m) {
  const auto* text = reinterpret_cast<const char*>(m.lParam);
  return Assign([&] {
    tk::MemoryPropertyBag stored = tk::ParsePropertySet(text ? text : "");
    if (stored.Contains("Font")) storedFont_ = true;
    container_.LoadProperties(stored);
  });
}

LRESULT SpinnerControl::OnGetProperties(const Message& m) {
  tk::MemoryPropertyBag saved;
  container_.SaveProperties(saved);
  const std::string text = tk::FormatPropertySet(saved);
  auto* buffer = reinterpret_cast<char*>(m.lParam);
  const auto size = static_cast<std::size_t>(m.wParam);
  if (buffer && size > 0) {
    const std::size_t copied = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
  }
  return static_cast<LRESULT>(text.size());
}

void SpinnerControl::SpinnerChanged() {
  if (!SendCommand(TSN_CHANGE)) return;
  if (assigning_ == 0) CheckValue();
}

bool SpinnerControl::SendToParent(UINT message, WPARAM wParam, LPARAM lParam) {
  if (quiet_) return false;
  const tk::Watch alive(life_);
  SendMessageW(GetParent(hwnd_), message, wParam, lParam);
  return alive && !quiet_;
}

bool SpinnerControl::CheckValue() {
  if (quiet_) return false;
  const int now = spinner_.ScrollBarChild().Value();
  if (now == lastValue_) return true;
  NMTOLVANEVALUE notice{};
  notice.hdr.hwndFrom = hwnd_;
  notice.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(hwnd_));
  notice.hdr.code = TSN_VALUECHANGED;
  notice.oldValue = lastValue_;
  notice.newValue = now;
  accessibility_.ValueChanged(lastValue_, now);
  lastValue_ = now;
  return SendToParent(WM_NOTIFY, notice.hdr.idFrom, reinterpret_cast<LPARAM>(&notice));
}

bool SpinnerControl::SendCommand(WORD code) {
  const int id = GetDlgCtrlID(hwnd_);
  return SendToParent(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(hwnd_));
}

void SpinnerControl::ChildFocusGained() {
  if (focusInside_) return;
  focusInside_ = true;
  accessibility_.FocusEntered();
  SendCommand(TSN_SETFOCUS);
}

void SpinnerControl::ChildFocusLost(HWND next) {
  if (!focusInside_ || tk::win32::IsInside(hwnd_, next)) return;
  focusInside_ = false;
  SendCommand(TSN_KILLFOCUS);
}

void SpinnerControl::HookChild(HWND child) {
  const auto next = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(child, GWLP_WNDPROC));
  ChildHooks()[child] = ChildHook{this, next};
  SetWindowLongPtrW(child, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SpinnerControl::ChildProc));
}

LRESULT CALLBACK SpinnerControl::ChildProc(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = tk::win32::Guarded([&] { return HandleChild(hwnd, id, wParam, lParam); });
  // The host's loop is below: there is no caller of ours to throw to.
  tk::win32::ReportEscaped();
  return result;
}

LRESULT SpinnerControl::HandleChild(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  auto& hooks = ChildHooks();
  const auto found = hooks.find(hwnd);
  if (found == hooks.end()) return DefWindowProcW(hwnd, id, wParam, lParam);
  const ChildHook hook = found->second;
  if (id == WM_NCDESTROY) {
    hooks.erase(found);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook.next));
    return CallWindowProcW(hook.next, hwnd, id, wParam, lParam);
  }
  Hold hold(*hook.control);
  if (id == WM_GETOBJECT && hwnd == hook.control->ScrollBarWindow()) {
    bool answered = false;
    const LRESULT object =
        hook.control->accessibility_.GetScrollBarObject(wParam, lParam, answered);
    if (answered) return object;
  }
  // The child and the spinner react first, as an EDIT sends EN_KILLFOCUS
  // after its own handling.
  const LRESULT result = CallWindowProcW(hook.next, hwnd, id, wParam, lParam);
  if (id == WM_SETFOCUS) hook.control->ChildFocusGained();
  if (id == WM_KILLFOCUS) hook.control->ChildFocusLost(reinterpret_cast<HWND>(wParam));
  return result;
}

}  // namespace tolvane::win32
