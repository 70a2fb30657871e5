#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/demo_set.h"
#include "spinner/tolvane.h"
#include "toolkit/property_bag.h"
#include "toolkit/win32/scroll_bar.h"
#include "toolkit/win32/text_box.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/window.h"
#include "toolkit/win32/windows_api.h"

#include <commctrl.h>

// The Win32 row of the benchmark table: a Down key through our subclassed
// edit against VK_UP into an EDIT with an up-down buddy, and the floor
// SetScrollInfo + SetWindowTextW with the messages they leave. Keys are real
// input (SendInput), pumped until their key-up is delivered. The three take
// turns, one repetition each, so that all see the same Wine. Writes medians
// in Google Benchmark's JSON shape.
//   tolvane_bench_win32 OUT.json [SECONDS_PER_REPETITION]

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRepetitions = 9;
constexpr int kWarmUpSteps = 8;
// Form1's client area and the spinner's place on it, in twips.
constexpr float kWindowWidthTwips = 3480;
constexpr float kWindowHeightTwips = 2115;
constexpr tk::Rect kSpinnerTwips{1260, 870, 1305, 315};
constexpr int kEditId = 1;
constexpr int kUpDownId = 2;
constexpr int kScrollId = 3;

bool Forward(std::uint64_t i) { return (i & 1) == 0; }

void SendKey(WORD vk) {
  INPUT keys[2] = {};
  for (INPUT& k : keys) {
    k.type = INPUT_KEYBOARD;
    k.ki.wVk = vk;
    k.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    k.ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
  }
  keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
  SendInput(2, keys, sizeof(INPUT));
}

// Delivers messages until the key-up of vk has been delivered.
void PumpUntilKeyUp(WORD vk, const std::function<void(MSG&)>& deliver) {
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

void Dispatch(MSG& msg) {
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void PumpAll() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) Dispatch(msg);
}

void ActivateWindow(HWND window, HWND focus) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetFocus(focus);
  PumpAll();
}

int Pixels(float twips) { return static_cast<int>(twips / 15.0f + 0.5f); }

class Loop {
 public:
  virtual ~Loop() = default;
  // Brings its window to the front with focus where its keys go.
  virtual void Activate() = 0;
  virtual void Step(std::uint64_t i) = 0;
};

// Form1's size with our spinner loaded from the demonstration set.
class OurSpinner final : public Loop {
 public:
  explicit OurSpinner(tk::win32::Toolkit& kit)
      : kit_(kit),
        window_(kit.NewWindow({"Bench", kWindowWidthTwips, kWindowHeightTwips, true})),
        host_(window_->AddContainer({kSpinnerTwips, 0})),
        spinner_(std::make_unique<tolvane::Tolvane>(host_)) {
    tk::MemoryPropertyBag stored = tolvane::bench::DemoSet();
    host_.LoadProperties(stored);
    window_->Show();
    spinner_->Value(100);
    edit_ = dynamic_cast<const tk::win32::TextBox&>(spinner_->TextBoxChild()).Native();
    Activate();
  }
  void Activate() override {
    ActivateWindow(dynamic_cast<tk::win32::Window&>(*window_).Native(), edit_);
    kit_.PumpMessages();
  }
  ~OurSpinner() override {
    spinner_.reset();
    window_->Unload();
    kit_.PumpMessages();
  }
  void Step(std::uint64_t i) override {
    const WORD vk = Forward(i) ? VK_DOWN : VK_UP;
    SendKey(vk);
    PumpUntilKeyUp(vk, [this](MSG& msg) { kit_.Deliver(msg); });
  }

 private:
  tk::win32::Toolkit& kit_;
  std::unique_ptr<tk::Window> window_;
  tk::Container& host_;
  std::unique_ptr<tolvane::Tolvane> spinner_;
  HWND edit_ = nullptr;
};

LRESULT CALLBACK PlainWindowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcW(hwnd, message, w, l);
}

HWND PlainWindow() {
  static const ATOM cls = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"TolvaneBenchPeer";
    return RegisterClassW(&wc);
  }();
  RECT r{0, 0, Pixels(kWindowWidthTwips), Pixels(kWindowHeightTwips)};
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  return CreateWindowExW(0, reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(cls)), L"Peer",
                         WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, r.right - r.left,
                         r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

HWND Child(HWND parent, const wchar_t* cls, DWORD style, int id, int x, int width) {
  return CreateWindowExW(
      0, cls, L"100", WS_CHILD | WS_VISIBLE | style, Pixels(kSpinnerTwips.left) + x,
      Pixels(kSpinnerTwips.top), width, Pixels(kSpinnerTwips.height), parent,
      reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), GetModuleHandleW(nullptr), nullptr);
}

// An EDIT with an up-down control as its buddy, range 0..32767.
class UpDownPeer final : public Loop {
 public:
  UpDownPeer() : window_(PlainWindow()) {
    const int width = Pixels(kSpinnerTwips.width);
    edit_ = Child(window_, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, kEditId, 0, width - 16);
    upDown_ = Child(window_, UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                    kUpDownId, width - 16, 16);
    SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0);
    SendMessageW(upDown_, UDM_SETRANGE32, 0, 32767);
    SendMessageW(upDown_, UDM_SETPOS32, 0, 100);
    Activate();
  }
  void Activate() override { ActivateWindow(window_, edit_); }
  ~UpDownPeer() override { DestroyWindow(window_); }
  void Step(std::uint64_t i) override {
    const WORD vk = Forward(i) ? VK_UP : VK_DOWN;
    SendKey(vk);
    PumpUntilKeyUp(vk, Dispatch);
  }

 private:
  HWND window_;
  HWND edit_ = nullptr;
  HWND upDown_ = nullptr;
};

// The least a spinner of these two controls does for one step.
class Floor final : public Loop {
 public:
  Floor() : window_(PlainWindow()) {
    const int width = Pixels(kSpinnerTwips.width);
    edit_ = Child(window_, L"EDIT", ES_AUTOHSCROLL, kEditId, 0, width - 16);
    bar_ = Child(window_, L"SCROLLBAR", SBS_VERT, kScrollId, width - 16, 16);
    SCROLLINFO range{sizeof range, SIF_RANGE | SIF_POS, 0, 32767, 0, 100, 0};
    SetScrollInfo(bar_, SB_CTL, &range, TRUE);
    Activate();
  }
  void Activate() override { ActivateWindow(window_, edit_); }
  ~Floor() override { DestroyWindow(window_); }
  void Step(std::uint64_t i) override {
    const int v = Forward(i) ? 101 : 100;
    SCROLLINFO pos{sizeof pos, SIF_POS, 0, 0, 0, v, 0};
    SetScrollInfo(bar_, SB_CTL, &pos, TRUE);
    SetWindowTextW(edit_, std::to_wstring(v).c_str());
    // The repaints they leave, as the keyed loops pay theirs.
    PumpAll();
  }

 private:
  HWND window_;
  HWND edit_ = nullptr;
  HWND bar_ = nullptr;
};

struct Case {
  const char* subject;
  const char* label;
  std::function<std::unique_ptr<Loop>()> make;
};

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

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: tolvane_bench_win32 OUT.json [SECONDS_PER_REPETITION]\n");
    return 2;
  }
  const double seconds = argc > 2 ? std::atof(argv[2]) : 0.2;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  tk::win32::Toolkit kit;

  const std::vector<Case> cases = {
      {"ours", "SendInput Down then Up into txtValue",
       [&] { return std::make_unique<OurSpinner>(kit); }},
      {"peer", "EDIT + msctls_updown32 0..32767, SendInput Up then Down",
       [] { return std::make_unique<UpDownPeer>(); }},
      {"floor", "SetScrollInfo + SetWindowTextW, messages pumped",
       [] { return std::make_unique<Floor>(); }},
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
    std::fprintf(
        out,
        "    {\"name\": \"win32/Down key step/%s\", \"label\": \"%s\", \"real_time\": %.0f, "
        "\"time_unit\": \"ns\", \"repetitions\": %d}%s\n",
        cases[c].subject, cases[c].label, Median(perStep[c]), kRepetitions,
        c + 1 < cases.size() ? "," : "");
  }
  std::fprintf(out,
               "  ],\n  \"goals\": [{\"case\": \"win32/Down key step\", \"against\": \"peer\", "
               "\"at_most\": 1.0}]\n}\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
