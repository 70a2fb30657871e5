#pragma once

#include <string>
#include <vector>

namespace tolvane::testing {

// Records every exception raised on any thread while it lives, before any
// handler sees it: a fault the message loop would swallow (an access
// violation inside a window procedure) and a C++ throw alike. Debug output
// and thread naming, which Wine raises as exceptions, are not counted.
class ExceptionWatch {
 public:
  ExceptionWatch();
  ~ExceptionWatch();
  ExceptionWatch(const ExceptionWatch&) = delete;
  ExceptionWatch& operator=(const ExceptionWatch&) = delete;

  // One line per exception seen so far: its code and address.
  std::vector<std::string> Seen() const;

 private:
  void* handler_;
};

}  // namespace tolvane::testing
