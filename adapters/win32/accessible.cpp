#include "adapters/win32/accessible.h"

#include "adapters/win32/accessible_msaa.h"
#include "adapters/win32/accessible_uia.h"

namespace tolvane::win32 {

namespace {

// UiaRootObjectId: the object id UI Automation asks for.
constexpr LONG kUiaRoot = -25;

VARIANT Number(int value) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_R8;
  v.dblVal = value;
  return v;
}

}  // namespace

SpinnerAccessibility::SpinnerAccessibility(AccessibleSource& source) : source_(source) {}

SpinnerAccessibility::~SpinnerAccessibility() {
  if (msaa_) msaa_->Disconnect();
  if (uia_) uia_->Disconnect();
}

LRESULT SpinnerAccessibility::GetObject(WPARAM wParam, LPARAM lParam, bool& answered) {
  // The object id is a DWORD, whichever way the sender widened it.
  const auto object = static_cast<LONG>(static_cast<DWORD>(lParam));
  answered = true;
  if (object == OBJID_CLIENT) {
    if (!msaa_) msaa_.Attach(new MsaaSpinner(source_));
    LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, msaa_.Get());
    // A host that never initialized COM on its window thread cannot hand
    // out an object; a screen reader is asking, so the thread joins a
    // single-threaded apartment, as every GUI thread that uses COM must,
    // and stays in it: the object lives on in the client's hands.
    if (result == static_cast<LRESULT>(CO_E_NOTINITIALIZED) &&
        SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
      result = LresultFromObject(__uuidof(IAccessible), wParam, msaa_.Get());
    }
    return result;
  }
  const UiaCore& core = UiaCore::Get();
  if (object == kUiaRoot && core.Available()) {
    if (!uia_) uia_.Attach(new UiaSpinner(source_));
    return core.returnProvider(source_.Window(), wParam, lParam, uia_.Get());
  }
  answered = false;
  return 0;
}

void SpinnerAccessibility::ValueChanged(int oldValue, int newValue) {
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, source_.Window(), OBJID_CLIENT, CHILDID_SELF);
  const UiaCore& core = UiaCore::Get();
  if (!uia_ || !core.raisePropertyChanged) return;
  if (core.clientsListening && !core.clientsListening()) return;
  core.raisePropertyChanged(uia_.Get(), UIA_RangeValueValuePropertyId, Number(oldValue),
                            Number(newValue));
}

void SpinnerAccessibility::FocusEntered() {
  NotifyWinEvent(EVENT_OBJECT_FOCUS, source_.Window(), OBJID_CLIENT, CHILDID_SELF);
}

void SpinnerAccessibility::WindowDestroying() {
  if (!uia_) return;
  const UiaCore& core = UiaCore::Get();
  // Tells UI Automation the window's provider is gone, then cuts off any
  // client still holding it.
  if (core.returnProvider) core.returnProvider(source_.Window(), 0, 0, nullptr);
  if (core.disconnect) core.disconnect(uia_.Get());
  uia_->Disconnect();
}

}  // namespace tolvane::win32
