#include "toolkit/headless/container.h"

#include <algorithm>
#include <cmath>

#include "toolkit/error.h"
#include "toolkit/headless/scroll_bar.h"
#include "toolkit/headless/text_box.h"
#include "toolkit/headless/toolkit.h"
#include "toolkit/headless/window.h"

namespace tk::headless {

HeadlessContainer::HeadlessContainer(HeadlessWindow& window, const ContainerSettings& settings)
    : window_(window),
      handle_(window.Kit().NewHandle()),
      left_(settings.twips.left),
      top_(settings.twips.top),
      tabIndex_(settings.tabIndex),
      userMode_(settings.userMode) {
  widthPixels_ = PixelsFromTwips(settings.twips.width, Kit().TwipsPerPixelX());
  heightPixels_ = PixelsFromTwips(settings.twips.height, Kit().TwipsPerPixelY());
}

HeadlessContainer::~HeadlessContainer() = default;

HeadlessTextBox& HeadlessContainer::AddTextBox() {
  auto box = std::make_unique<HeadlessTextBox>(*this, Kit().NewHandle());
  HeadlessTextBox& added = *box;
  children_.push_back(std::move(box));
  window_.TabOrderChanged();
  return added;
}

HeadlessScrollBar& HeadlessContainer::AddScrollBar() {
  auto bar = std::make_unique<HeadlessScrollBar>(*this, Kit().NewHandle());
  HeadlessScrollBar& added = *bar;
  children_.push_back(std::move(bar));
  window_.TabOrderChanged();
  return added;
}

void HeadlessContainer::SetEnabled(bool enabled) {
  enabled_ = enabled;
  FocusTarget* focused = window_.Focus().Focused();
  if (!enabled && focused != nullptr && focused->Scope() == this) window_.Focus().MoveTo(nullptr);
}

float HeadlessContainer::Width() const { return widthPixels_ * Kit().TwipsPerPixelX(); }

void HeadlessContainer::SetWidth(float twips) {
  const float pixels = PixelsFromTwips(twips, Kit().TwipsPerPixelX());
  if (pixels == widthPixels_) return;
  widthPixels_ = pixels;
  paintPending_ = true;
}

float HeadlessContainer::Height() const { return heightPixels_ * Kit().TwipsPerPixelY(); }

void HeadlessContainer::SetHeight(float twips) {
  const float pixels = PixelsFromTwips(twips, Kit().TwipsPerPixelY());
  if (pixels == heightPixels_) return;
  heightPixels_ = pixels;
  paintPending_ = true;
}

float HeadlessContainer::TextHeight(std::string_view text) const {
  const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  return Kit().TextHeightPixels(*font_, lines);
}

void HeadlessContainer::Refresh() {
  if (painting_) {
    paintPending_ = true;
    return;
  }
  painting_ = true;
  paintPending_ = false;
  ++paintCount_;
  // Reset even when the handler throws, or no Paint would come again; not
  // when the handler destroyed the container.
  struct Done {
    HeadlessContainer& container;
    Watch alive;
    ~Done() {
      if (alive) container.painting_ = false;
    }
  } done{*this, Watch(Life())};
  Notify(events.Paint);
}

void HeadlessContainer::PropertyChanged(std::string_view name) {
  changedNotices_.emplace_back(name);
}

Toolkit& HeadlessContainer::Services() const { return Kit(); }

HeadlessToolkit& HeadlessContainer::Kit() const { return window_.Kit(); }

bool HeadlessContainer::TakesInput() const { return enabled_ && window_.IsLoaded(); }

void HeadlessContainer::DeliverExitFocus() { Notify(events.ExitFocus); }

float HeadlessContainer::PixelsFromTwips(float twips, float twipsPerPixel) const {
  if (!(twips >= 0)) throw InvalidPropertyValueError();
  return std::round(twips / twipsPerPixel);
}

}  // namespace tk::headless
