#include "tests/win32/procedure_watch.h"

#include <cstdio>
#include <iterator>

#include "toolkit/win32/windows_api.h"

namespace tolvane::testing {

namespace {

struct Running {
  HWND hwnd;
  UINT message;
};
// The procedures running now, innermost last.
std::vector<Running> running;
std::vector<std::string> seen;

std::string ClassNameOf(HWND hwnd) {
  char name[64] = {};
  GetClassNameA(hwnd, name, static_cast<int>(std::size(name)));
  return name;
}

LRESULT CALLBACK OnCall(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    running.push_back({call->hwnd, call->message});
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK OnReturn(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && !running.empty()) running.pop_back();
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK OnDestroy(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_DESTROYWND) {
    const auto going = reinterpret_cast<HWND>(wParam);
    for (const Running& call : running) {
      if (call.hwnd != going && !IsChild(going, call.hwnd)) continue;
      char line[128];
      std::snprintf(line, sizeof line, "a %s window was destroyed inside its message 0x%04x",
                    ClassNameOf(call.hwnd).c_str(), call.message);
      seen.emplace_back(line);
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

HHOOK Hook(int kind, HOOKPROC procedure) {
  return SetWindowsHookExW(kind, procedure, nullptr, GetCurrentThreadId());
}

}  // namespace

ProcedureWatch::ProcedureWatch()
    : calls_(Hook(WH_CALLWNDPROC, &OnCall)),
      returns_(Hook(WH_CALLWNDPROCRET, &OnReturn)),
      destroys_(Hook(WH_CBT, &OnDestroy)) {
  running.clear();
  seen.clear();
}

ProcedureWatch::~ProcedureWatch() {
  UnhookWindowsHookEx(static_cast<HHOOK>(destroys_));
  UnhookWindowsHookEx(static_cast<HHOOK>(returns_));
  UnhookWindowsHookEx(static_cast<HHOOK>(calls_));
}

std::vector<std::string> ProcedureWatch::Seen() const {
  std::vector<std::string> faults = seen;
  for (const Running& call : running) {
    char line[128];
    std::snprintf(line, sizeof line, "an exception unwound through a %s window's message 0x%04x",
                  ClassNameOf(call.hwnd).c_str(), call.message);
    faults.emplace_back(line);
  }
  return faults;
}

}  // namespace tolvane::testing
