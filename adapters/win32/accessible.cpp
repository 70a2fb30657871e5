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
  for (const auto& object : msaa_) {
    if (object) object->Disconnect();
  }
  for (const auto& object : uia_) {
    if (object) object->Disconnect();
  }
}

LRESULT SpinnerAccessibility::Answer(AccessiblePart part, WPARAM wParam, LPARAM lParam,
                                     bool& answered) {
  // The object id is a DWORD, whichever way the sender widened it.
  const auto object = static_cast<LONG>(static_cast<DWORD>(lParam));
  const auto index = static_cast<std::size_t>(part);
  answered = true;
  if (object == OBJID_CLIENT) {
    auto& msaa = msaa_[index];
    if (!msaa) msaa.Attach(new MsaaSpinner(source_, part));
    LRESULT result = LresultFromObject(__uuidof(IAccessible), wParam, msaa.Get());
    // A host that never initialized COM on its window thread cannot hand
    // out an object; a screen reader is asking, so the thread joins a
    // single-threaded apartment, as every GUI thread that uses COM must,
    // and stays in it: the object lives on in the client's hands.
    if (result == static_cast<LRESULT>(CO_E_NOTINITIALIZED) &&
        SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
      result = LresultFromObject(__uuidof(IAccessible), wParam, msaa.Get());
    }
    return result;
  }
  const UiaCore& core = UiaCore::Get();
  if (object == kUiaRoot && core.Available()) {
    auto& uia = uia_[index];
    if (!uia) uia.Attach(new UiaSpinner(source_, part));
    return core.returnProvider(source_.WindowOf(part), wParam, lParam, uia.Get());
  }
  answered = false;
  return 0;
}

void SpinnerAccessibility::ValueChanged(int oldValue, int newValue) {
  // The scroll bar control announces its own changes of position.
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, source_.Window(), OBJID_CLIENT, CHILDID_SELF);
  const UiaCore& core = UiaCore::Get();
  if (!core.raisePropertyChanged) return;
  if (core.clientsListening && !core.clientsListening()) return;
  for (const auto& provider : uia_) {
    if (provider) {
      core.raisePropertyChanged(provider.Get(), UIA_RangeValueValuePropertyId, Number(oldValue),
                                Number(newValue));
    }
  }
}

void SpinnerAccessibility::FocusEntered() {
  NotifyWinEvent(EVENT_OBJECT_FOCUS, source_.Window(), OBJID_CLIENT, CHILDID_SELF);
}

void SpinnerAccessibility::WindowDestroying() {
  const UiaCore& core = UiaCore::Get();
  for (const AccessiblePart part : {AccessiblePart::Spinner, AccessiblePart::ScrollBar}) {
    const auto& provider = uia_[static_cast<std::size_t>(part)];
    if (!provider) continue;
    // Tells UI Automation the window's provider is gone, then cuts off any
    // client still holding it.
    if (core.returnProvider) core.returnProvider(source_.WindowOf(part), 0, 0, nullptr);
    if (core.disconnect) core.disconnect(provider.Get());
    provider->Disconnect();
  }
}

}  // namespace tolvane::win32
