#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "tolvane/spinner_window.h"
#include "toolkit/win32/windows_api.h"

// The spinner's window class beside the up-down control, under Wine: a Down
// key into the class-made spinner against VK_UP into an EDIT with an up-down
// buddy, and CreateWindowExW + DestroyWindow of one spinner against those of
// an EDIT and its up-down, each with what is queued after it pumped. Keys
// are real input (SendInput), pumped until their key-up is delivered, as in
// the toolkit's row; the cases take turns, one repetition each. Writes
// medians in Google Benchmark's JSON shape.
//   tolvane_bench_spinner_window OUT.json [SECONDS_PER_REPETITION]

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRepetitions = 9;
constexpr int kWarmUpSteps = 8;
constexpr int kLeft = 84;
constexpr int kTop = 58;
constexpr int kWidth = 87;
constexpr int kHeight = 21;
constexpr int kUpDownWidth = 16;
constexpr int kSpinnerId = 1;
constexpr int kEditId = 2;
constexpr int kUpDownId = 3;

bool Forward(std::uint64_t i) { return (i & 1) == 0; }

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

void Deliver(MSG& msg) {
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void PumpAll() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) Deliver(msg);
}

void PumpUntilKeyUp(WORD vk) {
  for (;;) {
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjectsEx(0, nullptr, 1000, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
      continue;
    }
    const bool last = msg.message == WM_KEYUP && msg.wParam == vk;
    Deliver(msg);
    if (last) return;
  }
}

LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcW(hwnd, message, w, l);
}

HWND PlainWindow(const wchar_t* title) {
  static const ATOM cls = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"TolvaneBenchWindowClassHost";
    return RegisterClassW(&wc);
  }();
  return CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(cls)), title,
                         WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 240, 160, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

HWND Child(HWND parent, const wchar_t* cls, DWORD style, int id, int x, int width) {
  return CreateWindowExW(0, cls, L"100", WS_CHILD | WS_VISIBLE | style, x, kTop, width, kHeight,
                         parent, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)),
                         GetModuleHandleW(nullptr), nullptr);
}

HWND Spinner(HWND parent) {
  HWND spinner = Child(parent, TOLVANE_SPINNER_CLASS, WS_TABSTOP, kSpinnerId, kLeft, kWidth);
  SendMessageW(spinner, TSM_SETRANGE32, 0, 32767);
  SendMessageW(spinner, TSM_SETPOS32, 0, 100);
  return spinner;
}

std::pair<HWND, HWND> EditWithUpDown(HWND parent) {
  HWND edit =
      Child(parent, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, kEditId, kLeft, kWidth - kUpDownWidth);
  HWND upDown = Child(parent, UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                      kUpDownId, kLeft + kWidth - kUpDownWidth, kUpDownWidth);
  SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
  SendMessageW(upDown, UDM_SETRANGE32, 0, 32767);
  SendMessageW(upDown, UDM_SETPOS32, 0, 100);
  return {edit, upDown};
}

class Loop {
 public:
  virtual ~Loop() = default;
  virtual void Activate() {}
  virtual void Step(std::uint64_t i) = 0;
};

void Activate(HWND window, HWND focus) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetFocus(focus);
  PumpAll();
}

// A Down key, then an Up, into the text box of a spinner made by its class.
class ClassMadeKeys final : public Loop {
 public:
  ClassMadeKeys() : window_(PlainWindow(L"Spinner")) {
    text_ = GetWindow(Spinner(window_), GW_CHILD);
    Activate();
  }
  ~ClassMadeKeys() override { DestroyWindow(window_); }
  void Activate() override { ::Activate(window_, text_); }
  void Step(std::uint64_t i) override {
    const WORD vk = Forward(i) ? VK_DOWN : VK_UP;
    SendKey(vk);
    PumpUntilKeyUp(vk);
  }

 private:
  HWND window_;
  HWND text_ = nullptr;
};

class UpDownKeys final : public Loop {
 public:
  UpDownKeys() : window_(PlainWindow(L"Up-down")) {
    edit_ = EditWithUpDown(window_).first;
    Activate();
  }
  ~UpDownKeys() override { DestroyWindow(window_); }
  void Activate() override { ::Activate(window_, edit_); }
  void Step(std::uint64_t i) override {
    const WORD vk = Forward(i) ? VK_UP : VK_DOWN;
    SendKey(vk);
    PumpUntilKeyUp(vk);
  }

 private:
  HWND window_;
  HWND edit_ = nullptr;
};

// Made, set to a range and a value, and destroyed, on a shown window.
class Creation final : public Loop {
 public:
  explicit Creation(bool spinner)
      : spinner_(spinner), window_(PlainWindow(spinner ? L"Made" : L"Made up-down")) {
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    PumpAll();
  }
  ~Creation() override { DestroyWindow(window_); }
  void Step(std::uint64_t) override {
    if (spinner_) {
      DestroyWindow(Spinner(window_));
    } else {
      const auto [edit, upDown] = EditWithUpDown(window_);
      DestroyWindow(upDown);
      DestroyWindow(edit);
    }
    PumpAll();
  }

 private:
  bool spinner_;
  HWND window_;
};

struct Case {
  const char* title;
  const char* subject;
  const char* label;
  std::function<std::unique_ptr<Loop>()> make;
};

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

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tolvane_bench_spinner_window OUT.json [SECONDS_PER_REPETITION]\n");
    return 2;
  }
  const double seconds = argc > 2 ? std::atof(argv[2]) : 0.2;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  if (!TolvaneRegisterSpinnerClass(GetModuleHandleW(nullptr))) return 1;

  const std::vector<Case> cases = {
      {"window class, Down key step", "ours", "SendInput Down then Up into TolvaneSpinner",
       [] { return std::make_unique<ClassMadeKeys>(); }},
      {"window class, Down key step", "peer",
       "EDIT + msctls_updown32 0..32767, SendInput Up then Down",
       [] { return std::make_unique<UpDownKeys>(); }},
      {"window class, CreateWindowExW + DestroyWindow", "ours",
       "TolvaneSpinner, range and value by message",
       [] { return std::make_unique<Creation>(true); }},
      {"window class, CreateWindowExW + DestroyWindow", "peer",
       "EDIT + msctls_updown32 buddy, range and value",
       [] { return std::make_unique<Creation>(false); }},
  };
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

  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) return 1;
  std::fprintf(out, "{\n  \"benchmarks\": [\n");
  for (std::size_t c = 0; c < cases.size(); ++c) {
    std::fprintf(out,
                 "    {\"name\": \"win32/%s/%s\", \"label\": \"%s\", \"real_time\": %.0f, "
                 "\"time_unit\": \"ns\", \"repetitions\": %d}%s\n",
                 cases[c].title, cases[c].subject, cases[c].label, Median(perStep[c]), kRepetitions,
                 c + 1 < cases.size() ? "," : "");
  }
  std::fprintf(out, "  ]\n}\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
