#include "toolkit/headless/toolkit.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "toolkit/headless/utf8.h"
#include "toolkit/headless/window.h"

namespace tk::headless {

namespace {

constexpr float kCharWidthPerPoint = 0.6f;

}  // namespace

HeadlessToolkit::~HeadlessToolkit() = default;

int HeadlessToolkit::GetSystemMetrics(SystemMetric metric) const {
  switch (metric) {
    case SystemMetric::CxVScroll:
      return cxVScroll_;
  }
  return 0;
}

void HeadlessToolkit::MsgBoxExclamation(std::string_view text) { messageBoxes_.emplace_back(text); }

std::unique_ptr<Window> HeadlessToolkit::NewWindow(const WindowSettings& settings) {
  return NewHeadlessWindow(settings);
}

std::unique_ptr<HeadlessWindow> HeadlessToolkit::NewHeadlessWindow(const WindowSettings& settings) {
  return std::make_unique<HeadlessWindow>(*this, settings);
}

int HeadlessToolkit::Run() {
  ProcessPendingPaints();
  while (AnyWindowLoaded()) {
    if (userActions_.empty()) {
      throw std::logic_error("Run: a window is still loaded and no user action is queued");
    }
    std::function<void()> action = std::move(userActions_.front());
    userActions_.pop_front();
    action();
    ProcessPendingPaints();
  }
  return 0;
}

void HeadlessToolkit::SetTwipsPerPixel(float x, float y) {
  twipsPerPixelX_ = x;
  twipsPerPixelY_ = y;
}

void HeadlessToolkit::SetSystemMetric(SystemMetric metric, int value) {
  switch (metric) {
    case SystemMetric::CxVScroll:
      cxVScroll_ = value;
      return;
  }
}

void HeadlessToolkit::SetLineHeightPerPoint(float pixels) { lineHeightPerPoint_ = pixels; }

float HeadlessToolkit::TextHeightPixels(const Font& font, int lines) const {
  const float points = static_cast<float>(font.Points());
  return std::round(points * lineHeightPerPoint_) * static_cast<float>(std::max(lines, 1));
}

float HeadlessToolkit::TextWidthPixels(const Font& font, std::string_view text) const {
  const float points = static_cast<float>(font.Points());
  return std::round(points * kCharWidthPerPoint) * static_cast<float>(utf8::CharCount(text));
}

void HeadlessToolkit::QueueUserAction(std::function<void()> action) {
  userActions_.push_back(std::move(action));
}

void HeadlessToolkit::ReleaseCapture(WindowHandle handle) {
  if (capture_ == handle) capture_ = 0;
}

void HeadlessToolkit::Register(HeadlessWindow& window) { windows_.push_back(&window); }

void HeadlessToolkit::Unregister(HeadlessWindow& window) { std::erase(windows_, &window); }

bool HeadlessToolkit::AnyWindowLoaded() const {
  return std::any_of(windows_.begin(), windows_.end(),
                     [](const HeadlessWindow* w) { return w->IsLoaded(); });
}

void HeadlessToolkit::ProcessPendingPaints() {
  // By index: a Paint handler may open a window.
  for (std::size_t i = 0; i < windows_.size(); ++i) windows_[i]->ProcessPendingPaints();
}

}  // namespace tk::headless
