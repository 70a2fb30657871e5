#include "tests/win32/message_box_watcher.h"

#include <chrono>
#include <iterator>

namespace tolvane::testing {

namespace {

std::wstring TextOf(HWND hwnd) {
  wchar_t buffer[512] = {};
  GetWindowTextW(hwnd, buffer, static_cast<int>(std::size(buffer)));
  return buffer;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t buffer[64] = {};
  GetClassNameW(hwnd, buffer, static_cast<int>(std::size(buffer)));
  return buffer;
}

struct Search {
  HWND host;
  HWND found;
};

BOOL CALLBACK FindBox(HWND hwnd, LPARAM search) {
  auto& s = *reinterpret_cast<Search*>(search);
  if (hwnd != s.host && ClassOf(hwnd) == L"#32770" && IsWindowVisible(hwnd)) {
    s.found = hwnd;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK ReadChild(HWND child, LPARAM into) {
  auto& box = *reinterpret_cast<SeenMessageBox*>(into);
  const std::wstring kind = ClassOf(child);
  if (kind == L"Button" && IsWindowVisible(child)) box.buttons.push_back(TextOf(child));
  if (kind == L"Static") {
    const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    if (icon && icon == LoadIconW(nullptr, IDI_EXCLAMATION)) box.exclamationIcon = true;
    if (std::wstring text = TextOf(child); !text.empty()) box.texts.push_back(text);
  }
  return TRUE;
}

}  // namespace

MessageBoxWatcher::MessageBoxWatcher(HWND host)
    : guiThread_(GetCurrentThreadId()),
      host_(host),
      thread_([this](const std::stop_token& stop) { Watch(stop); }) {}

MessageBoxWatcher::~MessageBoxWatcher() { Stop(); }

std::vector<SeenMessageBox> MessageBoxWatcher::Stop() {
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
  const std::lock_guard lock(mutex_);
  return seen_;
}

void MessageBoxWatcher::Watch(const std::stop_token& stop) {
  using namespace std::chrono_literals;
  while (!stop.stop_requested()) {
    Search search{host_, nullptr};
    EnumThreadWindows(guiThread_, &FindBox, reinterpret_cast<LPARAM>(&search));
    HWND box = search.found;
    if (!box) {
      std::this_thread::sleep_for(5ms);
      continue;
    }
    SeenMessageBox seen;
    seen.title = TextOf(box);
    EnumChildWindows(box, &ReadChild, reinterpret_cast<LPARAM>(&seen));
    {
      const std::lock_guard lock(mutex_);
      seen_.push_back(std::move(seen));
    }
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    // Wait for this box to go, so it is not counted twice.
    while (IsWindow(box) && !stop.stop_requested()) std::this_thread::sleep_for(5ms);
  }
}

}  // namespace tolvane::testing
