#pragma once

#include <array>
#include <cstddef>

#include "toolkit/win32/procedure_boundary.h"
#include "toolkit/win32/windows_api.h"

namespace tk::win32 {

using DefaultProcedure = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

// One native message, with the procedure that handles it by default.
struct Message {
  HWND hwnd;
  UINT id;
  WPARAM wParam;
  LPARAM lParam;
  DefaultProcedure fallback;

  LRESULT Default() const { return fallback(hwnd, id, wParam, lParam); }
  LRESULT DefaultWith(WPARAM changed) const { return fallback(hwnd, id, changed, lParam); }
};

// A message and the member function that handles it.
template <class Owner>
struct Route {
  UINT id;
  LRESULT (Owner::*handle)(const Message&);
};

// Calls the owner's handler for the message, or the default procedure.
template <class Owner, std::size_t N>
LRESULT Dispatch(Owner& owner, const std::array<Route<Owner>, N>& routes, const Message& m) {
  for (const Route<Owner>& route : routes) {
    if (route.id == m.id) return (owner.*route.handle)(m);
  }
  return m.Default();
}

// Window procedure of a registered class whose windows are created with
// their owner as the creation parameter. The owner's Route(Message) handles
// messages; WindowDestroyed() is its last notice.
template <class Owner>
LRESULT CALLBACK OwnedWindowProc(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  if (id == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!owner) return DefWindowProcW(hwnd, id, wParam, lParam);
  if (id == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    Guarded([&] {
      owner->WindowDestroyed();
      return LRESULT{0};
    });
    return DefWindowProcW(hwnd, id, wParam, lParam);
  }
  return Guarded([&] { return owner->Route(Message{hwnd, id, wParam, lParam, &DefWindowProcW}); });
}

// The procedure a hooked control had before, per owner type: the backend
// hooks each control as it creates it, so all of a kind share their class's.
template <class Owner>
inline WNDPROC hookedClassProc = nullptr;

template <class Owner>
LRESULT CALLBACK HookedDefault(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(hookedClassProc<Owner>, hwnd, id, wParam, lParam);
}

// Procedure of a system control (EDIT, SCROLLBAR, ...) that an owner has
// hooked with HookControl; the owner is in GWLP_USERDATA. Not comctl32's
// SetWindowSubclass: it finds its data in a window property on every
// message, which under Wine is a round trip to the server each time.
template <class Owner>
LRESULT CALLBACK OwnedControlProc(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!owner) return HookedDefault<Owner>(hwnd, id, wParam, lParam);
  if (id == WM_NCDESTROY) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    Guarded([&] {
      owner->WindowDestroyed();
      return LRESULT{0};
    });
    return HookedDefault<Owner>(hwnd, id, wParam, lParam);
  }
  return Guarded([&] {
    return owner->Route(Message{hwnd, id, wParam, lParam, &HookedDefault<Owner>});
  });
}

constexpr UINT_PTR kSubclassId = 1;

// The same through SetWindowSubclass, for a control whose procedure is not
// its class's.
template <class Owner>
LRESULT CALLBACK OwnedSubclassProc(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                   DWORD_PTR ref) {
  auto* owner = reinterpret_cast<Owner*>(ref);
  if (id == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, &OwnedSubclassProc<Owner>, kSubclassId);
    Guarded([&] {
      owner->WindowDestroyed();
      return LRESULT{0};
    });
    return DefSubclassProc(hwnd, id, wParam, lParam);
  }
  return Guarded([&] { return owner->Route(Message{hwnd, id, wParam, lParam, &DefSubclassProc}); });
}

// Sends the control's messages through owner.Route before the control's own
// procedure sees them.
template <class Owner>
void HookControl(HWND hwnd, Owner& owner) {
  const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
  if (hookedClassProc<Owner> == nullptr) hookedClassProc<Owner> = current;
  if (current != hookedClassProc<Owner>) {
    SetWindowSubclass(hwnd, &OwnedSubclassProc<Owner>, kSubclassId,
                      reinterpret_cast<DWORD_PTR>(&owner));
    return;
  }
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&owner));
  SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OwnedControlProc<Owner>));
}

// Stops the routing, before the owner goes away. A procedure put over ours
// since keeps calling it; ours then passes everything on.
template <class Owner>
void UnhookControl(HWND hwnd) {
  if (!hwnd) return;
  RemoveWindowSubclass(hwnd, &OwnedSubclassProc<Owner>, kSubclassId);
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  const auto ours = reinterpret_cast<LONG_PTR>(&OwnedControlProc<Owner>);
  if (GetWindowLongPtrW(hwnd, GWLP_WNDPROC) == ours) {
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hookedClassProc<Owner>));
  }
}

// Stops the routing of a registered class's window, before its owner goes.
inline void ForgetOwner(HWND hwnd) {
  if (hwnd) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
}

}  // namespace tk::win32
