#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/spinner_window/dialog_ids.h"
#include "tolvane/spinner_window.h"
#include "toolkit/win32/windows_api.h"

namespace tolvane::testing {

// One notification the dialog received from the spinner.
struct Notice {
  UINT message;  // WM_COMMAND or WM_NOTIFY
  UINT code;     // TSN_...
  int oldValue = 0;
  int newValue = 0;
  friend bool operator==(const Notice&, const Notice&) = default;
};
void PrintTo(const Notice& notice, std::ostream* os);
// The TSN_VALUECHANGED notice from one value to another.
inline Notice ValueChanged(int from, int to) { return {WM_NOTIFY, TSN_VALUECHANGED, from, to}; }

// The test dialog made from its resource template (modeless, hidden until
// Show), with its spinner's notifications logged and real input delivered
// through the dialog manager, as a host's message loop does.
class SpinnerDialog {
 public:
  SpinnerDialog();
  ~SpinnerDialog();
  SpinnerDialog(const SpinnerDialog&) = delete;
  SpinnerDialog& operator=(const SpinnerDialog&) = delete;

  void Show();
  HWND Dialog() const { return dialog_; }
  HWND Item(int id) const { return GetDlgItem(dialog_, id); }
  HWND Spinner() const { return Item(IDC_SPINNER); }
  HWND Text() const;
  HWND Bar() const;
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
    return SendMessageW(Spinner(), message, wParam, lParam);
  }
  std::wstring SpinnerText() const;
  int Value() const;

  // Input through SendInput, delivered until it has arrived.
  void PressKey(WORD vk, bool shift = false, bool alt = false, bool ctrl = false);
  // A turn of the wheel with the pointer over the spinner's text box.
  void TurnWheel(int delta);
  // Drops text dragged from elsewhere past the end of the spinner's text.
  void DropText(const std::wstring& text);
  void Type(const std::string& chars);
  void ClickArrow(bool top);
  void Click(HWND control);
  void Settle();

  std::vector<Notice> notices;
  std::vector<WORD> commands;  // WM_COMMAND ids of the dialog's own buttons
  // Run from a notification, after it is logged.
  std::function<void(const Notice&)> onNotice;

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  // The dialog's keys go through its dialog manager first.
  void Deliver(MSG& msg);
  void DeliverUntil(const std::function<bool(const MSG&)>& last);
  void ClickAt(POINT screen);

  HWND dialog_ = nullptr;
};

}  // namespace tolvane::testing
