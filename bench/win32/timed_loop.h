#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/win32/windows_api.h"

// What the Win32 benchmark programs share: real keys pumped until their
// key-up is delivered, a plain host window, and cases that take turns, one
// repetition each, so that all see the same Wine.
namespace tolvane::bench {

// Even steps go one way, odd steps back.
inline bool Forward(std::uint64_t i) { return (i & 1) == 0; }

void Dispatch(MSG& msg);
void PumpAll();
// SendInput of vk's press and release, then delivers messages until the
// key-up has been delivered.
void KeyStep(WORD vk, const std::function<void(MSG&)>& deliver = Dispatch);
// Shows the window in front with focus on focus, its messages pumped.
void ActivateWindow(HWND window, HWND focus);
// An overlapped window of that outer size whose procedure does nothing.
HWND PlainWindow(const wchar_t* title, int width, int height);

class Loop {
 public:
  virtual ~Loop() = default;
  // Brings its window to the front with focus where its keys go.
  virtual void Activate() {}
  virtual void Step(std::uint64_t i) = 0;
};

struct Case {
  std::string name;
  std::string label;
  std::function<std::unique_ptr<Loop>()> make;
};

// The seconds per repetition of the command line, or a negative number
// after printing the usage.
double SecondsPerRepetition(int argc, char** argv, const char* program);
// Times the cases, taking turns, and writes their medians to path in
// Google Benchmark's JSON shape, with goals (a JSON array) when given.
int Run(const char* path, double seconds, const std::vector<Case>& cases,
        const char* goals = nullptr);

}  // namespace tolvane::bench
