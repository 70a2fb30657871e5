#pragma once

#include <functional>
#include <utility>

#include "toolkit/handler.h"

namespace tk {

// What a host may do from a handler, and what every notification path
// honours so that it is safe.
//
// A host's handler (the spinner's Change, a button's Click, anything the
// toolkit or a control calls back) may assign any member, show a modal
// box, replace or clear its own handler, hide or disable the control,
// destroy the control, or destroy the window holding it. Nothing runs on
// freed memory and the rest of the gesture is dropped: the press, its
// auto-repeat and the mouse capture end, and later steps of the same
// notification are not delivered.
//
// Every object a handler may destroy (a window, a container, a control, the
// spinner) owns a Lifeline. Code that calls out to a notification and then
// carries on watches the lifelines of what it will touch afterwards:
//
//   const tk::Watch alive(life_);
//   tk::Notify(events.Change);
//   if (!alive) return;  // destroyed by the handler: touch nothing of ours
//
// Notifications are called through Notify, on a copy of the handler, so a
// handler that replaces or clears the very handler running it leaves the
// running copy (and what it captured) intact until it returns. A
// tk::Handler's copy shares its callable, so keeping it costs no copy.
//
// A backend whose native widgets run code of their own after calling us
// back (Qt's line edit and scroll bar, Win32's EDIT and BUTTON) does not
// free them while InsideNotification(): a window destroyed or unloaded then
// is hidden at once, ends its press, tells nobody anything more, and is
// freed once the native event being handled has returned
// (QObject::deleteLater; on Win32 a message posted to the loop).
//
// A handler may throw. The exception reaches the host's code that led to
// the notification: the member it called (a Value assignment, a focus move)
// or the toolkit's message loop. Headless lets it through at once. Win32
// lets no exception unwind through a window procedure (Windows' frames
// cannot be unwound): the first one is kept, the rest of the message is
// handled as if the handler had returned, and the exception is thrown again
// from the member or the loop once the message has returned; a window
// class running in a host's own loop, with no code of ours to throw to,
// writes it to the debugger's output and goes on
// (toolkit/win32/procedure_boundary.h). Qt, like Qt itself, must not be
// thrown through: a handler called from Qt's event loop catches what it
// throws.

class Watch;

// Owned by an object that a handler may destroy. Ends every Watch on it
// when the object goes. Not copied or moved with its object: a copy is a
// new life.
class Lifeline {
 public:
  Lifeline() = default;
  Lifeline(const Lifeline&) noexcept {}
  Lifeline& operator=(const Lifeline&) noexcept { return *this; }
  ~Lifeline();

 private:
  friend class Watch;
  Watch* watches_ = nullptr;
};

// Says whether a Lifeline still exists. On the stack around a call out, or
// as a member of something that may outlive what it watches. No heap.
class Watch {
 public:
  explicit Watch(const Lifeline& life) noexcept;
  ~Watch() { Detach(); }
  Watch(const Watch&) = delete;
  Watch& operator=(const Watch&) = delete;

  // Whether the watched object still exists.
  explicit operator bool() const noexcept { return life_ != nullptr; }

 private:
  friend class Lifeline;
  void Detach() noexcept;

  Lifeline* life_;
  Watch* previous_ = nullptr;
  Watch* next_ = nullptr;
};

// A stack Watch linked into a longer-lived Lifeline is what GCC's dangling
// pointer check sees here; it cannot tell that the destructor unlinks it.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
inline Watch::Watch(const Lifeline& life) noexcept : life_(&const_cast<Lifeline&>(life)) {
  next_ = life_->watches_;
  if (next_ != nullptr) next_->previous_ = this;
  life_->watches_ = this;
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

inline void Watch::Detach() noexcept {
  if (life_ == nullptr) return;
  if (previous_ != nullptr) {
    previous_->next_ = next_;
  } else {
    life_->watches_ = next_;
  }
  if (next_ != nullptr) next_->previous_ = previous_;
  life_ = nullptr;
  previous_ = next_ = nullptr;
}

namespace detail {
inline thread_local int notificationDepth = 0;
}  // namespace detail

// Whether a notification is running on this (the GUI) thread, however deep.
// A backend that must not free native widgets from inside one defers it.
inline bool InsideNotification() noexcept { return detail::notificationDepth > 0; }

// Marks a notification as running for its lifetime.
class NotificationScope {
 public:
  NotificationScope() noexcept { ++detail::notificationDepth; }
  ~NotificationScope() { --detail::notificationDepth; }
  NotificationScope(const NotificationScope&) = delete;
  NotificationScope& operator=(const NotificationScope&) = delete;
};

// Calls a notification, if set, through a copy of it.
template <class Signature, class... Args>
void Notify(const Handler<Signature>& notification, Args&&... args) {
  if (!notification) return;
  const Handler<Signature> running = notification;
  const NotificationScope scope;
  running(std::forward<Args>(args)...);
}
template <class Signature, class... Args>
void Notify(const std::function<Signature>& notification, Args&&... args) {
  if (!notification) return;
  const std::function<Signature> running = notification;
  const NotificationScope scope;
  running(std::forward<Args>(args)...);
}

}  // namespace tk
