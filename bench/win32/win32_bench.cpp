#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
// SetScrollInfo + SetWindowTextW. Keys are real input (SendInput), pumped
// until their key-up is delivered. Writes medians in Google Benchmark's
// JSON shape.
//   tolvane_bench_win32 OUT.json [SECONDS_PER_REPETITION]

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRepetitions = 5;
constexpr int kWarmUpSteps = 20;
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

void Activate(HWND window, HWND focus) {
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetActiveWindow(window);
  SetFocus(focus);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) Dispatch(msg);
}

int Pixels(float twips) { return static_cast<int>(twips / 15.0f + 0.5f); }

class Loop {
 public:
  virtual ~Loop() = default;
  virtual void Step(std::uint64_t i) = 0;
};

// Form1's size with our spinner loaded at the demonstration's bounds.
class OurSpinner final : public Loop {
 public:
  explicit OurSpinner(tk::win32::Toolkit& kit)
      : kit_(kit),
        window_(kit.NewWindow({"Bench", kWindowWidthTwips, kWindowHeightTwips, true})),
        host_(window_->AddContainer({kSpinnerTwips, 0})),
        spinner_(std::make_unique<tolvane::Tolvane>(host_)) {
    tk::MemoryPropertyBag stored;
    host_.LoadProperties(stored);
    window_->Show();
    spinner_->Value(100);
    edit_ = dynamic_cast<const tk::win32::TextBox&>(spinner_->TextBoxChild()).Native();
    Activate(dynamic_cast<tk::win32::Window&>(*window_).Native(), edit_);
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
    Activate(window_, edit_);
  }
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
    Activate(window_, edit_);
  }
  ~Floor() override { DestroyWindow(window_); }
  void Step(std::uint64_t i) override {
    const int v = Forward(i) ? 101 : 100;
    SCROLLINFO pos{sizeof pos, SIF_POS, 0, 0, 0, v, 0};
    SetScrollInfo(bar_, SB_CTL, &pos, TRUE);
    SetWindowTextW(edit_, std::to_wstring(v).c_str());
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

// Median over repetitions of the time per step, each repetition running
// whole steps for at least the given time.
double NanosecondsPerStep(Loop& loop, double seconds) {
  std::uint64_t i = 0;
  for (; i < kWarmUpSteps; ++i) loop.Step(i);
  std::vector<double> perStep;
  for (int r = 0; r < kRepetitions; ++r) {
    const auto start = Clock::now();
    std::uint64_t steps = 0;
    std::chrono::duration<double> spent{};
    do {
      loop.Step(i++);
      ++steps;
      spent = Clock::now() - start;
    } while (spent.count() < seconds || (steps & 1) != 0);
    perStep.push_back(std::chrono::duration<double, std::nano>(spent).count() /
                      static_cast<double>(steps));
  }
  std::sort(perStep.begin(), perStep.end());
  return perStep[perStep.size() / 2];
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
      {"floor", "SetScrollInfo + SetWindowTextW", [] { return std::make_unique<Floor>(); }},
  };
  std::FILE* out = std::fopen(argv[1], "w");
  if (!out) return 1;
  std::fprintf(out, "{\n  \"benchmarks\": [\n");
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const auto loop = cases[c].make();
    const double ns = NanosecondsPerStep(*loop, seconds);
    std::fprintf(
        out,
        "    {\"name\": \"win32/Down key step/%s\", \"label\": \"%s\", \"real_time\": %.0f, "
        "\"time_unit\": \"ns\"}%s\n",
        cases[c].subject, cases[c].label, ns, c + 1 < cases.size() ? "," : "");
  }
  std::fprintf(out, "  ]\n}\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
