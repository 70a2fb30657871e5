#include <cstdint>
#include <memory>
#include <utility>

#include "bench/win32/timed_loop.h"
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

using tolvane::bench::ActivateWindow;
using tolvane::bench::Forward;
using tolvane::bench::KeyStep;
using tolvane::bench::Loop;
using tolvane::bench::PlainWindow;
using tolvane::bench::PumpAll;

constexpr int kLeft = 84;
constexpr int kTop = 58;
constexpr int kWidth = 87;
constexpr int kHeight = 21;
constexpr int kUpDownWidth = 16;
constexpr int kSpinnerId = 1;
constexpr int kEditId = 2;
constexpr int kUpDownId = 3;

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

HWND HostWindow(const wchar_t* title) { return PlainWindow(title, 240, 160); }

// Key steps, forward then back, into the text box where the control made
// on its window takes focus.
class Keys final : public Loop {
 public:
  Keys(const wchar_t* title, HWND (*make)(HWND window), WORD forward, WORD back)
      : window_(HostWindow(title)), focus_(make(window_)), forward_(forward), back_(back) {
    Activate();
  }
  ~Keys() override { DestroyWindow(window_); }
  void Activate() override { ActivateWindow(window_, focus_); }
  void Step(std::uint64_t i) override { KeyStep(Forward(i) ? forward_ : back_); }

 private:
  HWND window_;
  HWND focus_;
  WORD forward_;
  WORD back_;
};

// The text box of a spinner made by its class.
HWND ClassMadeText(HWND window) { return GetWindow(Spinner(window), GW_CHILD); }
HWND BuddyEdit(HWND window) { return EditWithUpDown(window).first; }

// Made, set to a range and a value, and destroyed, on a shown window.
class Creation final : public Loop {
 public:
  explicit Creation(bool spinner)
      : spinner_(spinner), window_(HostWindow(spinner ? L"Made" : L"Made up-down")) {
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

}  // namespace

int main(int argc, char** argv) {
  const double seconds =
      tolvane::bench::SecondsPerRepetition(argc, argv, "tolvane_bench_spinner_window");
  if (seconds < 0) return 2;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  if (!TolvaneRegisterSpinnerClass(GetModuleHandleW(nullptr))) return 1;

  return tolvane::bench::Run(
      argv[1], seconds,
      {
          {"win32/window class, Down key step/ours", "SendInput Down then Up into TolvaneSpinner",
           [] { return std::make_unique<Keys>(L"Spinner", ClassMadeText, VK_DOWN, VK_UP); }},
          {"win32/window class, Down key step/peer",
           "EDIT + msctls_updown32 0..32767, SendInput Up then Down",
           [] { return std::make_unique<Keys>(L"Up-down", BuddyEdit, VK_UP, VK_DOWN); }},
          {"win32/window class, CreateWindowExW + DestroyWindow/ours",
           "TolvaneSpinner, range and value by message",
           [] { return std::make_unique<Creation>(true); }},
          {"win32/window class, CreateWindowExW + DestroyWindow/peer",
           "EDIT + msctls_updown32 buddy, range and value",
           [] { return std::make_unique<Creation>(false); }},
      });
}
