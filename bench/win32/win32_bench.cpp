#include <cstdint>
#include <memory>
#include <string>

#include "bench/demo_set.h"
#include "bench/win32/timed_loop.h"
#include "spinner/tolvane.h"
#include "toolkit/property_bag.h"
#include "toolkit/win32/scroll_bar.h"
#include "toolkit/win32/text_box.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/window.h"
#include "toolkit/win32/windows_api.h"

#include <commctrl.h>

// The Win32 row of the benchmark table: a Down key through our subclassed
// edit against VK_UP into an EDIT with an up-down buddy, in the middle of the
// range and at Min, and the floor SetScrollInfo + SetWindowTextW with the
// messages they leave. Keys are real input (SendInput), pumped until their
// key-up is delivered. The cases take turns, one repetition each, so that all
// see the same Wine. Writes medians in Google Benchmark's JSON shape.
//   tolvane_bench_win32 OUT.json [SECONDS_PER_REPETITION]

namespace {

using tolvane::bench::ActivateWindow;
using tolvane::bench::Forward;
using tolvane::bench::KeyStep;
using tolvane::bench::Loop;
using tolvane::bench::PlainWindow;
using tolvane::bench::PumpAll;

// Form1's client area and the spinner's place on it, in twips.
constexpr float kWindowWidthTwips = 3480;
constexpr float kWindowHeightTwips = 2115;
constexpr tk::Rect kSpinnerTwips{1260, 870, 1305, 315};
constexpr int kEditId = 1;
constexpr int kUpDownId = 2;
constexpr int kScrollId = 3;

int Pixels(float twips) { return static_cast<int>(twips / 15.0f + 0.5f); }

// Form1's size with our spinner loaded from the demonstration set, at
// value and one step toward Max by turns.
class OurSpinner final : public Loop {
 public:
  OurSpinner(tk::win32::Toolkit& kit, tk::Int16 value)
      : kit_(kit),
        window_(kit.NewWindow({"Bench", kWindowWidthTwips, kWindowHeightTwips, true})),
        host_(window_->AddContainer({kSpinnerTwips, 0})),
        spinner_(std::make_unique<tolvane::Tolvane>(host_)) {
    tk::MemoryPropertyBag stored = tolvane::bench::DemoSet();
    host_.LoadProperties(stored);
    window_->Show();
    spinner_->Value(value);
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
    KeyStep(Forward(i) ? VK_DOWN : VK_UP, [this](MSG& msg) { kit_.Deliver(msg); });
  }

 private:
  tk::win32::Toolkit& kit_;
  std::unique_ptr<tk::Window> window_;
  tk::Container& host_;
  std::unique_ptr<tolvane::Tolvane> spinner_;
  HWND edit_ = nullptr;
};

// A plain window of Form1's client size.
HWND PeerWindow() {
  RECT r{0, 0, Pixels(kWindowWidthTwips), Pixels(kWindowHeightTwips)};
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  return PlainWindow(L"Peer", r.right - r.left, r.bottom - r.top);
}

HWND Child(HWND parent, const wchar_t* cls, DWORD style, int id, int x, int width) {
  return CreateWindowExW(
      0, cls, L"100", WS_CHILD | WS_VISIBLE | style, Pixels(kSpinnerTwips.left) + x,
      Pixels(kSpinnerTwips.top), width, Pixels(kSpinnerTwips.height), parent,
      reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), GetModuleHandleW(nullptr), nullptr);
}

// An EDIT with an up-down control as its buddy, range 0..32767, at
// position and one step up by turns.
class UpDownPeer final : public Loop {
 public:
  explicit UpDownPeer(int position) : window_(PeerWindow()) {
    const int width = Pixels(kSpinnerTwips.width);
    edit_ = Child(window_, L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, kEditId, 0, width - 16);
    upDown_ = Child(window_, UPDOWN_CLASSW, UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                    kUpDownId, width - 16, 16);
    SendMessageW(upDown_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit_), 0);
    SendMessageW(upDown_, UDM_SETRANGE32, 0, 32767);
    SendMessageW(upDown_, UDM_SETPOS32, 0, position);
    Activate();
  }
  void Activate() override { ActivateWindow(window_, edit_); }
  ~UpDownPeer() override { DestroyWindow(window_); }
  void Step(std::uint64_t i) override { KeyStep(Forward(i) ? VK_UP : VK_DOWN); }

 private:
  HWND window_;
  HWND edit_ = nullptr;
  HWND upDown_ = nullptr;
};

// The least a spinner of these two controls does for one step.
class Floor final : public Loop {
 public:
  Floor() : window_(PeerWindow()) {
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

}  // namespace

int main(int argc, char** argv) {
  const double seconds = tolvane::bench::SecondsPerRepetition(argc, argv, "tolvane_bench_win32");
  if (seconds < 0) return 2;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  tk::win32::Toolkit kit;

  return tolvane::bench::Run(
      argv[1], seconds,
      {
          {"win32/Down key step/ours", "SendInput Down then Up into txtValue",
           [&] { return std::make_unique<OurSpinner>(kit, 100); }},
          {"win32/Down key step/peer", "EDIT + msctls_updown32 0..32767, SendInput Up then Down",
           [] { return std::make_unique<UpDownPeer>(100); }},
          // Every step leaves or reaches Min, so the top arrow's look changes.
          {"win32/Down key step at Min/ours", "SendInput Down then Up into txtValue, 0 <-> 1",
           [&] { return std::make_unique<OurSpinner>(kit, 0); }},
          {"win32/Down key step at Min/peer",
           "EDIT + msctls_updown32 0..32767, Up then Down, 0 <-> 1",
           [] { return std::make_unique<UpDownPeer>(0); }},
          {"win32/Down key step/floor", "SetScrollInfo + SetWindowTextW, messages pumped",
           [] { return std::make_unique<Floor>(); }},
      },
      R"([{"case": "win32/Down key step", "against": "peer", "at_most": 1.0}])");
}
