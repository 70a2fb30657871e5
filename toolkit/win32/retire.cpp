#include "toolkit/win32/retire.h"

#include <vector>

#include "toolkit/win32/procedure_boundary.h"
#include "toolkit/win32/windows_api.h"

namespace tk::win32 {

namespace {

constexpr const wchar_t* kWakeClass = L"TolvaneRetire";
constexpr UINT kWake = WM_APP + 0x52;

// The GUI thread's retired things and what is owed once back in the loop.
struct Pending {
  std::vector<std::unique_ptr<detail::Retiree>> retired;
  bool endPress = false;
  bool posted = false;
  HWND wake = nullptr;

  bool Owed() const { return !retired.empty() || endPress; }
};

Pending& State() {
  static Pending pending;
  return pending;
}

bool BackInLoop() { return !InsideNotification() && !InsideProcedure(); }

bool AnyButtonDown() {
  return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0;
}

void Settle() {
  Pending& pending = State();
  if (pending.endPress) {
    pending.endPress = false;
    if (GetCapture() != nullptr && !AnyButtonDown()) ReleaseCapture();
  }
  // Freeing may destroy windows whose last messages come back here: take
  // the list first.
  std::vector<std::unique_ptr<detail::Retiree>> going = std::move(pending.retired);
  pending.retired.clear();
  going.clear();
}

LRESULT CALLBACK WakeProc(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  if (id != kWake) return DefWindowProcW(hwnd, id, wParam, lParam);
  State().posted = false;
  // Dispatched by a loop nested in a procedure of ours or a handler: the
  // outermost procedure asks again when it returns.
  if (BackInLoop()) Settle();
  return 0;
}

HWND WakeWindow() {
  Pending& pending = State();
  if (pending.wake != nullptr) return pending.wake;
  static const ATOM atom = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &WakeProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kWakeClass;
    return RegisterClassExW(&wc);
  }();
  (void)atom;
  pending.wake = CreateWindowExW(0, kWakeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
  return pending.wake;
}

void PostWake() {
  Pending& pending = State();
  if (pending.posted) return;
  if (HWND wake = WakeWindow(); wake != nullptr && PostMessageW(wake, kWake, 0, 0)) {
    pending.posted = true;
  }
}

}  // namespace

void ProceduresReturned() {
  if (State().Owed() && !InsideNotification()) PostWake();
}

void detail::Keep(std::unique_ptr<Retiree> retiree) {
  State().retired.push_back(std::move(retiree));
  PostWake();
}

void EndPressAfterMessage() {
  State().endPress = true;
  PostWake();
}

void PrepareRetiring() { State(); }

void FreeRetired() {
  Pending& pending = State();
  Settle();
  if (pending.wake != nullptr) {
    DestroyWindow(pending.wake);
    pending.wake = nullptr;
  }
  pending.posted = false;
}

}  // namespace tk::win32
