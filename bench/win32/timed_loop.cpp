#include "bench/win32/timed_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace tolvane::bench {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRepetitions = 9;
constexpr int kWarmUpSteps = 8;

void SendKey(WORD vk) {
  INPUT keys[2] = {};
  for (INPUT& key : keys) {
    key.type = INPUT_KEYBOARD;
    key.ki.wVk = vk;
    key.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    key.ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
  }
  keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcW(hwnd, message, w, l);
}

// The time per step of one repetition: whole steps for at least the given
// time, after a few to warm up.
double NanosecondsPerStep(Loop& loop, std::uint64_t& i, double seconds) {
  loop.Activate();
  for (int w = 0; w < kWarmUpSteps; ++w) loop.Step(i++);
  const auto start = Clock::now();
  std::uint64_t steps = 0;
  std::chrono::duration<double> spent{};
  do {
    loop.Step(i++);
    ++steps;
    spent = Clock::now() - start;
  } while (spent.count() < seconds || (steps & 1) != 0);
  return std::chrono::duration<double, std::nano>(spent).count() / static_cast<double>(steps);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

void Dispatch(MSG& msg) {
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void PumpAll() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) Dispatch(msg);
}

void KeyStep(WORD vk, const std::function<void(MSG&)>& deliver) {
  SendKey(vk);
  for (;;) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjectsEx(0, nullptr, 1000, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      continue;
    }
    const bool last = msg.message == WM_KEYUP && msg.wParam == vk;
    deliver(msg);
    if (last) return;
  }
}

void ActivateWindow(HWND window, HWND focus) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetFocus(focus);
  PumpAll();
}

HWND PlainWindow(const wchar_t* title, int width, int height) {
  static const ATOM cls = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"TolvaneBenchPlainWindow";
    return RegisterClassW(&wc);
  }();
  return CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(cls)), title,
                         WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, width, height, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

double SecondsPerRepetition(int argc, char** argv, const char* program) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT.json [SECONDS_PER_REPETITION]\n", program);
    return -1;
  }
  return argc > 2 ? std::atof(argv[2]) : 0.2;
}

int Run(const char* path, double seconds, const std::vector<Case>& cases, const char* goals) {
  std::vector<std::unique_ptr<Loop>> loops;
  for (const Case& c : cases) loops.push_back(c.make());
  std::vector<std::vector<double>> perStep(cases.size());
  std::vector<std::uint64_t> steps(cases.size(), 0);
  for (int r = 0; r < kRepetitions; ++r) {
    for (std::size_t c = 0; c < cases.size(); ++c) {
      perStep[c].push_back(NanosecondsPerStep(*loops[c], steps[c], seconds));
    }
  }
  loops.clear();

  std::FILE* out = std::fopen(path, "w");
  if (!out) return 1;
  std::fprintf(out, "{\n  \"benchmarks\": [\n");
  for (std::size_t c = 0; c < cases.size(); ++c) {
    std::fprintf(out,
                 "    {\"name\": \"%s\", \"label\": \"%s\", \"real_time\": %.0f, "
                 "\"time_unit\": \"ns\", \"repetitions\": %d}%s\n",
                 cases[c].name.c_str(), cases[c].label.c_str(), Median(perStep[c]), kRepetitions,
                 c + 1 < cases.size() ? "," : "");
  }
  if (goals) {
    std::fprintf(out, "  ],\n  \"goals\": %s\n}\n", goals);
  } else {
    std::fprintf(out, "  ]\n}\n");
  }
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace tolvane::bench
