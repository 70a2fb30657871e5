#pragma once

#include <memory>
#include <utility>

#include "toolkit/lifeline.h"

namespace tk::win32 {

// Native windows that a handler lets go of are not destroyed under the
// window procedures still running below it: Wine's EDIT carries on after
// the EN_CHANGE whose handler closed its window, and a button goes on to
// take the capture once the focus change it caused has returned. So what is
// retired inside a notification (InsideNotification) waits until the
// message being handled has returned to its loop: a message posted to a
// message-only window frees it once no notification and no procedure of
// ours (ProcedureScope) is running. Failing any loop, the toolkit frees it
// as it goes.

namespace detail {
struct Retiree {
  virtual ~Retiree() = default;
};
template <class Thing>
struct Held final : Retiree {
  explicit Held(Thing&& held) : thing(std::move(held)) {}
  Thing thing;
};
void Keep(std::unique_ptr<Retiree> retiree);
}  // namespace detail

// Frees what its owner let go: at once outside a notification, otherwise
// once back in the message loop.
template <class Thing>
void Retire(Thing thing) {
  if (!InsideNotification()) return;  // goes with the argument
  detail::Keep(std::make_unique<detail::Held<Thing>>(std::move(thing)));
}

// A modal box shown from a handler has taken the mouse's release: once back
// in the message loop, any capture a native control has taken up again
// meanwhile is let go, unless a button is held down by then.
void EndPressAfterMessage();

// Makes the retired list now: a toolkit makes it before its own work, so
// even a toolkit of static lifetime is destroyed before the list it frees.
void PrepareRetiring();

// Frees everything retired, now (the toolkit is going).
void FreeRetired();

// The outermost procedure of ours has returned (ProcedureScope): what is
// owed is asked for again from the loop.
void ProceduresReturned();

}  // namespace tk::win32
