#include "adapters/win32/accessible_msaa.h"

#include <cwchar>
#include <string>

#include "adapters/win32/accessible_label.h"
#include "spinner/rules.h"
#include "toolkit/win32/wide_text.h"

namespace tolvane::win32 {

namespace {

// A BSTR for the caller, or S_FALSE with none when the text is empty.
HRESULT Give(const std::wstring& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (text.empty()) return S_FALSE;
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT GiveNothing(BSTR* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  return S_FALSE;
}

void SetInt(VARIANT* out, long value) {
  VariantInit(out);
  out->vt = VT_I4;
  out->lVal = value;
}

bool HasFocusInside(HWND hwnd) {
  HWND focus = GetFocus();
  return focus && (focus == hwnd || IsChild(hwnd, focus));
}

}  // namespace

HRESULT MsaaSpinner::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) || riid == __uuidof(IAccessible)) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG MsaaSpinner::AddRef() { return ++references_; }

ULONG MsaaSpinner::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HRESULT MsaaSpinner::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT MsaaSpinner::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

HRESULT MsaaSpinner::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }

HRESULT MsaaSpinner::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return E_NOTIMPL;
}

HWND MsaaSpinner::Self() const { return source_->WindowOf(part_); }

HRESULT MsaaSpinner::Check(const VARIANT& child) const {
  if (!source_) return RPC_E_DISCONNECTED;
  if (child.vt != VT_I4 || child.lVal != CHILDID_SELF) return E_INVALIDARG;
  return S_OK;
}

HRESULT MsaaSpinner::get_accParent(IDispatch** parent) {
  if (!parent) return E_POINTER;
  *parent = nullptr;
  if (!source_) return RPC_E_DISCONNECTED;
  // The window's own frame object, which the system makes.
  return AccessibleObjectFromWindow(Self(), static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                    reinterpret_cast<void**>(parent));
}

HRESULT MsaaSpinner::get_accChildCount(long* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return source_ ? S_OK : RPC_E_DISCONNECTED;
}

HRESULT MsaaSpinner::get_accChild(VARIANT, IDispatch** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  return source_ ? E_INVALIDARG : RPC_E_DISCONNECTED;
}

HRESULT MsaaSpinner::get_accName(VARIANT child, BSTR* name) {
  if (const HRESULT checked = Check(child); checked != S_OK) return checked;
  return Give(LabelBefore(source_->Window()).name, name);
}

HRESULT MsaaSpinner::get_accValue(VARIANT child, BSTR* value) {
  if (const HRESULT checked = Check(child); checked != S_OK) return checked;
  return Give(tk::win32::Widen(ValueText(source_->Value())), value);
}

HRESULT MsaaSpinner::get_accDescription(VARIANT child, BSTR* description) {
  if (const HRESULT checked = Check(child); checked != S_OK) return checked;
  return GiveNothing(description);
}

HRESULT MsaaSpinner::get_accRole(VARIANT child, VARIANT* role) {
  if (!role) return E_POINTER;
  if (const HRESULT checked = Check(child); checked != S_OK) return checked;
  SetInt(role, part_ == AccessiblePart::Spinner ? ROLE_SYSTEM_SPINBUTTON : ROLE_SYSTEM_SCROLLBAR);
  return S_OK;
}

HRESULT MsaaSpinner::get_accState(VARIANT child, VARIANT* state) {
  if (!state) return E_POINTER;
  if (const HRESULT checked = Check(child); checked != S_OK) return checked;
  const HWND hwnd = Self();
  long bits = STATE_SYSTEM_FOCUSABLE;
  if (HasFocusInside(hwnd)) bits |= STATE_SYSTEM_FOCUSED;
  if (!IsWindowEnabled(hwnd)) bits |= STATE_SYSTEM_UNAVAILABLE;
  if (!IsWindowVisible(hwnd)) bits |= STATE_SYSTEM_INVISIBLE;
  SetInt(state, bits);
  return S_OK;
}

HRESULT MsaaSpinner::get_accHelp(VARIANT child, BSTR* help) {
  if (const HRESULT checked = Check(child); checked != S_OK) return checked;
  return GiveNothing(help);
}

HRESULT MsaaSpinner::get_accHelpTopic(BSTR* file, VARIANT, long* topic) {
  if (file) *file = nullptr;
  if (topic) *topic = 0;
  return source_ ? DISP_E_MEMBERNOTFOUND : RPC_E_DISCONNECTED;
}

HRESULT MsaaSpinner::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  if (const HRESULT checked = Check(child); checked != S_OK) return checked;
  return Give(LabelBefore(source_->Window()).shortcut, shortcut);
}

HRESULT MsaaSpinner::get_accFocus(VARIANT* focused) {
  if (!focused) return E_POINTER;
  VariantInit(focused);
  if (!source_) return RPC_E_DISCONNECTED;
  if (!HasFocusInside(Self())) return S_FALSE;
  SetInt(focused, CHILDID_SELF);
  return S_OK;
}

HRESULT MsaaSpinner::get_accSelection(VARIANT* selected) {
  if (!selected) return E_POINTER;
  VariantInit(selected);
  return source_ ? S_FALSE : RPC_E_DISCONNECTED;
}

HRESULT MsaaSpinner::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (const HRESULT checked = Check(child); checked != S_OK) return checked;
  return GiveNothing(action);
}

HRESULT MsaaSpinner::accSelect(long flags, VARIANT child) {
  if (const HRESULT checked = Check(child); checked != S_OK) return checked;
  if (flags != SELFLAG_TAKEFOCUS) return DISP_E_MEMBERNOTFOUND;
  // The window passes focus on to its text box.
  SetFocus(Self());
  return S_OK;
}

HRESULT MsaaSpinner::accLocation(long* left, long* top, long* width, long* height, VARIANT child) {
  if (!left || !top || !width || !height) return E_POINTER;
  if (const HRESULT checked = Check(child); checked != S_OK) return checked;
  RECT r{};
  GetWindowRect(Self(), &r);
  *left = r.left;
  *top = r.top;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
  return S_OK;
}

HRESULT MsaaSpinner::accNavigate(long, VARIANT start, VARIANT* end) {
  if (!end) return E_POINTER;
  VariantInit(end);
  if (const HRESULT checked = Check(start); checked != S_OK) return checked;
  // No children; siblings are the frame object's to find.
  return S_FALSE;
}

HRESULT MsaaSpinner::accHitTest(long x, long y, VARIANT* child) {
  if (!child) return E_POINTER;
  VariantInit(child);
  if (!source_) return RPC_E_DISCONNECTED;
  RECT r{};
  GetWindowRect(Self(), &r);
  if (!PtInRect(&r, POINT{x, y})) return S_FALSE;
  SetInt(child, CHILDID_SELF);
  return S_OK;
}

HRESULT MsaaSpinner::accDoDefaultAction(VARIANT child) {
  if (const HRESULT checked = Check(child); checked != S_OK) return checked;
  return DISP_E_MEMBERNOTFOUND;
}

HRESULT MsaaSpinner::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }

HRESULT MsaaSpinner::put_accValue(VARIANT child, BSTR value) {
  if (const HRESULT checked = Check(child); checked != S_OK) return checked;
  // Whole decimal numbers only: this is a program setting the value, not a
  // person typing.
  if (!value || !*value) return E_INVALIDARG;
  wchar_t* end = nullptr;
  const long number = std::wcstol(value, &end, 10);
  if (*end != L'\0') return E_INVALIDARG;
  return source_->SetValue(static_cast<int>(number)) ? S_OK : E_INVALIDARG;
}

}  // namespace tolvane::win32
