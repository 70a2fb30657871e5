#pragma once

#include <string>
#include <vector>

namespace tolvane::testing {

// Records every window destroyed while a procedure of its own, or of one of
// its children, is still running on this thread: the control would go on
// with freed state once the call it is in returns (Wine's EDIT does), which
// crashes only sometimes. Sees the messages sent to a procedure, not those a
// loop dispatches.
class DestroyWatch {
 public:
  DestroyWatch();
  ~DestroyWatch();
  DestroyWatch(const DestroyWatch&) = delete;
  DestroyWatch& operator=(const DestroyWatch&) = delete;

  // One line per such window: its class and the message it was handling.
  std::vector<std::string> Seen() const;

 private:
  void* calls_;
  void* returns_;
  void* destroys_;
};

}  // namespace tolvane::testing
