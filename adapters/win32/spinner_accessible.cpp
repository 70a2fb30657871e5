// The spinner window's accessible objects: what they read and set.
#include "adapters/win32/spinner_control.h"
#include "tolvane/spinner_window.h"

namespace tolvane::win32 {

LRESULT SpinnerControl::OnGetObject(const Message& m) {
  bool answered = false;
  const LRESULT result = accessibility_.GetObject(m.wParam, m.lParam, answered);
  return answered ? result : m.Default();
}

HWND SpinnerControl::ScrollBarWindow() const {
  return reinterpret_cast<HWND>(spinner_.ScrollBarChild().Handle());
}

// The value held, as TSM_GETPOS32 reads it: the text the user is typing stays.
tk::Int16 SpinnerControl::Value() const { return spinner_.ScrollBarChild().Value(); }

tk::Int16 SpinnerControl::Min() const { return spinner_.Min(); }

tk::Int16 SpinnerControl::Max() const { return spinner_.Max(); }

tk::Int16 SpinnerControl::Increment() const { return spinner_.Increment(); }

bool SpinnerControl::SetValue(int value) {
  // As the set message does, so the parent hears of it.
  return SendMessageW(hwnd_, TSM_SETPOS32, 0, static_cast<LPARAM>(value)) != 0;
}

}  // namespace tolvane::win32
