#pragma once

#include <atomic>

#include "adapters/win32/accessible.h"
#include "adapters/win32/range_value_provider.h"

namespace tolvane::win32 {

// uiautomationcore.dll's server functions, looked up at run time: the
// library is not on every system, and mingw-w64 has no import library.
struct UiaCore {
  using ReturnProvider = LRESULT(WINAPI*)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
  using HostProvider = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
  using RaisePropertyChanged = HRESULT(WINAPI*)(IRawElementProviderSimple*, PROPERTYID, VARIANT,
                                                VARIANT);
  using ClientsListening = BOOL(WINAPI*)();
  using Disconnect = HRESULT(WINAPI*)(IRawElementProviderSimple*);

  ReturnProvider returnProvider = nullptr;
  HostProvider hostProvider = nullptr;
  RaisePropertyChanged raisePropertyChanged = nullptr;
  ClientsListening clientsListening = nullptr;
  Disconnect disconnect = nullptr;  // Windows 8 and later

  // Loaded once; every member is null where the library is missing.
  static const UiaCore& Get();
  bool Available() const { return returnProvider && hostProvider; }
};

constexpr long kUiaSpinnerControlTypeId = 50016;    // UIA_SpinnerControlTypeId
constexpr long kUiaScrollBarControlTypeId = 50014;  // UIA_ScrollBarControlTypeId

// COM objects go through Release, never a delete of an interface pointer:
// their interfaces have no virtual destructors.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
#endif
// The spinner (or its scroll bar) for UI Automation clients: control type
// Spinner (ScrollBar), its name from the label, and the RangeValue pattern over Min, Max, Value and
// Increment. Once disconnected, every call fails with UIA_E_ELEMENTNOTAVAILABLE.
class UiaSpinner final : public IRawElementProviderSimple, public IRangeValueProvider {
 public:
  UiaSpinner(AccessibleSource& source, AccessiblePart part) : source_(&source), part_(part) {}
  UiaSpinner(const UiaSpinner&) = delete;
  UiaSpinner& operator=(const UiaSpinner&) = delete;

  void Disconnect() { source_ = nullptr; }

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IRawElementProviderSimple
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override;
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override;
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override;
  HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override;

  // IRangeValueProvider
  HRESULT STDMETHODCALLTYPE SetValue(double value) override;
  HRESULT STDMETHODCALLTYPE get_Value(double* value) override;
  HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) override;
  HRESULT STDMETHODCALLTYPE get_Maximum(double* maximum) override;
  HRESULT STDMETHODCALLTYPE get_Minimum(double* minimum) override;
  HRESULT STDMETHODCALLTYPE get_LargeChange(double* change) override;
  HRESULT STDMETHODCALLTYPE get_SmallChange(double* change) override;

 private:
  ~UiaSpinner() = default;
  // Writes one number read from the source, if the spinner is still there.
  template <class Read>
  HRESULT Number(double* out, Read read) const;
  // The window this provider stands for.
  HWND Self() const;

  std::atomic<ULONG> references_{1};
  AccessibleSource* source_;
  AccessiblePart part_;
};
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

}  // namespace tolvane::win32
