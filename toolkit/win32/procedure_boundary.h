#pragma once

#include <exception>
#include <utility>

#include "toolkit/win32/windows_api.h"

namespace tk::win32 {

// No C++ exception crosses a window procedure: Windows' own frames (and
// Wine's) between a procedure and the code that sent or dispatched its
// message cannot be unwound. What a host's handler, or our own code, throws
// into a procedure of ours is kept (the first one; others while it waits
// are dropped) and the message returns as handled. The kept exception is
// thrown again as soon as control is back in code of ours with no window
// procedure of ours below it: from the message loop (Toolkit::Deliver, and
// so Run and PumpMessages) once the message has returned, or from a member
// that called into Windows (a text assignment, a focus move, showing a
// window) once that call has returned. A window class running in a host's
// loop has nowhere to throw it: it writes it to the debugger's output
// (ReportEscaped) and goes on.

// Marks a window procedure of ours as running, for its lifetime.
class ProcedureScope {
 public:
  ProcedureScope() noexcept;
  ~ProcedureScope();
  ProcedureScope(const ProcedureScope&) = delete;
  ProcedureScope& operator=(const ProcedureScope&) = delete;
};

// Whether a window procedure of ours is running on this thread.
bool InsideProcedure() noexcept;

// Keeps an exception that reached a procedure, unless one is kept already.
void KeepEscaped(std::exception_ptr escaped) noexcept;

// One procedure's work, as a procedure of ours: what it throws is kept and
// `fallback` returned in place of its result.
template <class Work>
LRESULT Guarded(Work&& work, LRESULT fallback = 0) noexcept {
  const ProcedureScope running;
  try {
    return std::forward<Work>(work)();
  } catch (...) {
    KeepEscaped(std::current_exception());
    return fallback;
  }
}

// Throws the kept exception, if any, unless a procedure of ours is running.
void RethrowEscaped();

// Takes the kept exception, if any and no procedure of ours is running, and
// writes what it says to the debugger's output.
void ReportEscaped() noexcept;

}  // namespace tk::win32
