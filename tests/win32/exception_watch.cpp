#include "tests/win32/exception_watch.h"

#include <atomic>
#include <cstdio>

#include "toolkit/win32/windows_api.h"

namespace tolvane::testing {

namespace {

constexpr int kKept = 16;
struct Record {
  DWORD code;
  void* address;
};
Record kept[kKept];
std::atomic<int> count{0};

bool IsNotice(DWORD code) {
  // Informational codes (debug strings, thread names) are not faults.
  return (code & 0xC0000000u) == 0x40000000u;
}

LONG CALLBACK Note(EXCEPTION_POINTERS* info) {
  const DWORD code = info->ExceptionRecord->ExceptionCode;
  if (!IsNotice(code)) {
    const int at = count.fetch_add(1);
    if (at < kKept) kept[at] = {code, info->ExceptionRecord->ExceptionAddress};
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

ExceptionWatch::ExceptionWatch() {
  count = 0;
  handler_ = AddVectoredExceptionHandler(1, &Note);
}

ExceptionWatch::~ExceptionWatch() { RemoveVectoredExceptionHandler(handler_); }

std::vector<std::string> ExceptionWatch::Seen() const {
  std::vector<std::string> lines;
  const int total = count.load();
  for (int i = 0; i < total && i < kKept; ++i) {
    char line[64];
    std::snprintf(line, sizeof line, "exception 0x%08lx at %p",
                  static_cast<unsigned long>(kept[i].code), kept[i].address);
    lines.emplace_back(line);
  }
  if (total > kKept) lines.push_back("and " + std::to_string(total - kKept) + " more");
  return lines;
}

}  // namespace tolvane::testing
