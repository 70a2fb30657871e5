#pragma once

#include <oleacc.h>
#include <wrl/client.h>

#include <string>

// What the tests read as an MSAA client reads it.
namespace tolvane::testing {

// The object itself as a child id (CHILDID_SELF).
inline VARIANT Self() {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = CHILDID_SELF;
  return v;
}

// The text of a BSTR handed to the caller, which it frees.
inline std::wstring Take(BSTR text) {
  std::wstring taken = text ? std::wstring(text, SysStringLen(text)) : L"";
  SysFreeString(text);
  return taken;
}

// A window's OBJID_CLIENT object through AccessibleObjectFromWindow.
inline HRESULT ClientObject(HWND window, Microsoft::WRL::ComPtr<IAccessible>& object) {
  // __uuidof: mingw-w64's oleacc import library has IID_IAccessible as code.
  return AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                    reinterpret_cast<void**>(object.GetAddressOf()));
}

}  // namespace tolvane::testing
