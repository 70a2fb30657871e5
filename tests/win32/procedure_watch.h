#pragma once

#include <string>
#include <vector>

namespace tolvane::testing {

// Watches the window procedures that messages sent on this thread run, and
// records two faults that only sometimes crash: a window destroyed while a
// procedure of its own, or of one of its children, is still running (the
// control goes on with freed state once the call it is in returns, as
// Wine's EDIT does), and a procedure that never returned because an
// exception unwound through it and the system's frames around it. Sees the
// messages sent to a procedure, not those a loop dispatches.
class ProcedureWatch {
 public:
  ProcedureWatch();
  ~ProcedureWatch();
  ProcedureWatch(const ProcedureWatch&) = delete;
  ProcedureWatch& operator=(const ProcedureWatch&) = delete;

  // One line per fault: the window's class and the message it was
  // handling. Asked once the procedures have returned.
  std::vector<std::string> Seen() const;

 private:
  void* calls_;
  void* returns_;
  void* destroys_;
};

}  // namespace tolvane::testing
