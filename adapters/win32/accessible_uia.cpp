#include "adapters/win32/accessible_uia.h"

#include <cmath>
#include <string>

#include "adapters/win32/accessible_label.h"

namespace tolvane::win32 {

namespace {

// UIA_E_ELEMENTNOTAVAILABLE and UIA_E_ELEMENTNOTENABLED, as HRESULTs.
constexpr HRESULT kElementGone = static_cast<HRESULT>(0x80040201UL);
constexpr HRESULT kElementDisabled = static_cast<HRESULT>(0x80040200UL);

template <class Function>
Function Export(HMODULE module, const char* name) {
  if (!module) return nullptr;
  void* found = reinterpret_cast<void*>(GetProcAddress(module, name));
  return reinterpret_cast<Function>(found);
}

void SetBool(VARIANT* out, bool value) {
  out->vt = VT_BOOL;
  out->boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

void SetText(VARIANT* out, const std::wstring& text) {
  out->vt = VT_BSTR;
  out->bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

bool HasFocusInside(HWND hwnd) {
  HWND focus = GetFocus();
  return focus && (focus == hwnd || IsChild(hwnd, focus));
}

}  // namespace

const UiaCore& UiaCore::Get() {
  static const UiaCore core = [] {
    // Kept loaded for the process: clients may hold providers to the end.
    HMODULE module = LoadLibraryW(L"uiautomationcore.dll");
    UiaCore c;
    c.returnProvider = Export<ReturnProvider>(module, "UiaReturnRawElementProvider");
    c.hostProvider = Export<HostProvider>(module, "UiaHostProviderFromHwnd");
    c.raisePropertyChanged =
        Export<RaisePropertyChanged>(module, "UiaRaiseAutomationPropertyChangedEvent");
    c.clientsListening = Export<ClientsListening>(module, "UiaClientsAreListening");
    c.disconnect = Export<Disconnect>(module, "UiaDisconnectProvider");
    return c;
  }();
  return core;
}

HRESULT UiaSpinner::QueryInterface(REFIID riid, void** object) {
  if (!object) return E_POINTER;
  if (riid == __uuidof(IUnknown) || riid == __uuidof(IRawElementProviderSimple)) {
    *object = static_cast<IRawElementProviderSimple*>(this);
  } else if (riid == __uuidof(IRangeValueProvider)) {
    *object = static_cast<IRangeValueProvider*>(this);
  } else {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

ULONG UiaSpinner::AddRef() { return ++references_; }

ULONG UiaSpinner::Release() {
  const ULONG left = --references_;
  if (left == 0) delete this;
  return left;
}

HWND UiaSpinner::Self() const { return source_->WindowOf(part_); }

HRESULT UiaSpinner::get_ProviderOptions(ProviderOptions* options) {
  if (!options) return E_POINTER;
  *options = ProviderOptions_ServerSideProvider;
  return S_OK;
}

HRESULT UiaSpinner::GetPatternProvider(PATTERNID pattern, IUnknown** provider) {
  if (!provider) return E_POINTER;
  *provider = nullptr;
  if (!source_) return kElementGone;
  if (pattern == UIA_RangeValuePatternId) {
    *provider = static_cast<IRangeValueProvider*>(this);
    AddRef();
  }
  return S_OK;
}

HRESULT UiaSpinner::GetPropertyValue(PROPERTYID property, VARIANT* value) {
  if (!value) return E_POINTER;
  VariantInit(value);
  if (!source_) return kElementGone;
  const HWND hwnd = Self();
  switch (property) {
    case UIA_ControlTypePropertyId:
      value->vt = VT_I4;
      value->lVal =
          part_ == AccessiblePart::Spinner ? kUiaSpinnerControlTypeId : kUiaScrollBarControlTypeId;
      break;
    case UIA_NamePropertyId:
      SetText(value, LabelBefore(source_->Window()).name);
      break;
    case UIA_AccessKeyPropertyId:
      SetText(value, LabelBefore(source_->Window()).shortcut);
      break;
    case UIA_IsKeyboardFocusablePropertyId:
      SetBool(value, true);
      break;
    case UIA_HasKeyboardFocusPropertyId:
      SetBool(value, HasFocusInside(hwnd));
      break;
    case UIA_IsEnabledPropertyId:
      SetBool(value, IsWindowEnabled(hwnd) != FALSE);
      break;
    case UIA_AutomationIdPropertyId:
      SetText(value, std::to_wstring(GetDlgCtrlID(hwnd)));
      break;
    case UIA_IsRangeValuePatternAvailablePropertyId:
      SetBool(value, true);
      break;
    default:
      break;  // VT_EMPTY: the host window's provider answers
  }
  return S_OK;
}

HRESULT UiaSpinner::get_HostRawElementProvider(IRawElementProviderSimple** host) {
  if (!host) return E_POINTER;
  *host = nullptr;
  if (!source_) return kElementGone;
  const UiaCore& core = UiaCore::Get();
  return core.hostProvider ? core.hostProvider(Self(), host) : E_NOTIMPL;
}

HRESULT UiaSpinner::SetValue(double value) {
  if (!source_) return kElementGone;
  if (!IsWindowEnabled(source_->Window())) return kElementDisabled;
  // Whole numbers only, within 16 bits; the spinner refuses what is out of range.
  if (!std::isfinite(value) || value != std::trunc(value) || std::fabs(value) > 65536.0)
    return E_INVALIDARG;
  return source_->SetValue(static_cast<int>(value)) ? S_OK : E_INVALIDARG;
}

template <class Read>
HRESULT UiaSpinner::Number(double* out, Read read) const {
  if (!out) return E_POINTER;
  *out = 0;
  if (!source_) return kElementGone;
  *out = static_cast<double>(read(*source_));
  return S_OK;
}

HRESULT UiaSpinner::get_Value(double* value) {
  return Number(value, [](const AccessibleSource& s) { return s.Value(); });
}

HRESULT UiaSpinner::get_IsReadOnly(BOOL* readOnly) {
  if (!readOnly) return E_POINTER;
  *readOnly = FALSE;
  if (!source_) return kElementGone;
  *readOnly = IsWindowEnabled(source_->Window()) ? FALSE : TRUE;
  return S_OK;
}

HRESULT UiaSpinner::get_Maximum(double* maximum) {
  return Number(maximum, [](const AccessibleSource& s) { return s.Max(); });
}

HRESULT UiaSpinner::get_Minimum(double* minimum) {
  return Number(minimum, [](const AccessibleSource& s) { return s.Min(); });
}

HRESULT UiaSpinner::get_LargeChange(double* change) {
  // One step is all the spinner knows; there is no page step.
  return Number(change, [](const AccessibleSource& s) { return s.Increment(); });
}

HRESULT UiaSpinner::get_SmallChange(double* change) {
  return Number(change, [](const AccessibleSource& s) { return s.Increment(); });
}

}  // namespace tolvane::win32
