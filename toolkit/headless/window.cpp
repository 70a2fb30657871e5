#include "toolkit/headless/window.h"

#include <algorithm>

#include "toolkit/headless/keys.h"
#include "toolkit/headless/toolkit.h"
#include "toolkit/headless/utf8.h"

namespace tk::headless {

namespace {

// Enough for a Paint that resizes to be answered by one that finds the
// size right, with room to spare; a handler that never settles stops here.
constexpr int kPaintRounds = 8;

bool IsStop(const FocusTarget* target) {
  return target != nullptr && target->CanTakeFocus() && target->IsTabStop();
}

}  // namespace

HeadlessWindow::HeadlessWindow(HeadlessToolkit& toolkit, const WindowSettings& settings)
    : toolkit_(toolkit), settings_(settings) {
  toolkit_.Register(*this);
}

HeadlessWindow::~HeadlessWindow() { toolkit_.Unregister(*this); }

HeadlessLabel& HeadlessWindow::AddLabel(const LabelSettings& settings) {
  labels_.push_back(std::make_unique<HeadlessLabel>(toolkit_, settings));
  Place(settings.tabIndex, labels_.back().get());
  return *labels_.back();
}

HeadlessButton& HeadlessWindow::AddButton(const ButtonSettings& settings) {
  buttons_.push_back(std::make_unique<HeadlessButton>(*this, settings));
  Place(settings.tabIndex, buttons_.back().get());
  return *buttons_.back();
}

HeadlessContainer& HeadlessWindow::AddContainer(const ContainerSettings& settings) {
  containers_.push_back(std::make_unique<HeadlessContainer>(*this, settings));
  Place(settings.tabIndex, containers_.back().get());
  return *containers_.back();
}

void HeadlessWindow::Show() {
  loaded_ = true;
  shown_ = true;
  const Watch alive(Life());
  if (Focused() == nullptr) focus_.MoveTo(FirstStopFrom(0));
  if (alive) PaintWindow();
}

void HeadlessWindow::Unload() {
  loaded_ = false;
  shown_ = false;
  focus_.Reset();
}

void HeadlessWindow::TypeChar(char32_t c) {
  const Keystroke stroke = KeyForChar(c);
  if (stroke.keyCode == key::Tab || stroke.keyCode == key::Enter || stroke.keyCode == key::Escape ||
      stroke.keyCode == key::Backspace) {
    PressKey(stroke.keyCode, stroke.shift);
    return;
  }
  if (!loaded_ || Focused() == nullptr) return;
  Focused()->OnKey(stroke.keyCode, stroke.shift, c);
}

void HeadlessWindow::TypeText(std::string_view text) {
  const Watch alive(Life());
  while (alive && !text.empty()) {
    std::size_t length = 0;
    const char32_t c = utf8::Decode(text, length);
    TypeChar(c);
    text.remove_prefix(length);
  }
}

void HeadlessWindow::PressKey(int keyCode, int shiftState) {
  if (!loaded_) return;
  if (keyCode == key::Tab) {
    if (FocusTarget* next = NextStop((shiftState & shift::Shift) == 0)) focus_.MoveTo(next);
    return;
  }
  if (keyCode == key::Enter && PressDefault()) return;
  if (keyCode == key::Escape && PressCancel()) return;
  if ((shiftState & shift::Alt) != 0 && AccessKey(keyCode)) return;
  if (Focused() != nullptr) Focused()->OnKey(keyCode, shiftState, CharForKey(keyCode, shiftState));
}

int HeadlessWindow::PaintWindow() {
  for (const auto& container : containers_) container->Invalidate();
  return ProcessPendingPaints();
}

int HeadlessWindow::ProcessPendingPaints() {
  int painted = 0;
  const Watch alive(Life());
  for (int round = 0; round < kPaintRounds && PaintPending(); ++round) {
    // By index: a Paint handler may add a container; it may also destroy
    // the window, which ends the rounds.
    for (std::size_t i = 0; i < containers_.size(); ++i) {
      if (!containers_[i]->PaintPending()) continue;
      containers_[i]->Refresh();
      ++painted;
      if (!alive) return painted;
    }
  }
  return painted;
}

bool HeadlessWindow::PaintPending() const {
  return std::any_of(containers_.begin(), containers_.end(),
                     [](const auto& container) { return container->PaintPending(); });
}

void HeadlessWindow::Place(int tabIndex, Control control) {
  const auto at =
      std::upper_bound(tabOrder_.begin(), tabOrder_.end(), tabIndex,
                       [](int index, const Slot& slot) { return index < slot.tabIndex; });
  tabOrder_.insert(at, Slot{tabIndex, control});
  stopsStale_ = true;
}

const std::vector<FocusTarget*>& HeadlessWindow::Stops() {
  if (!stopsStale_) return stops_;
  stops_.clear();
  for (const Slot& slot : tabOrder_) {
    if (auto* button = std::get_if<HeadlessButton*>(&slot.control)) {
      stops_.push_back(*button);
    } else if (auto* container = std::get_if<HeadlessContainer*>(&slot.control)) {
      for (const auto& child : (*container)->Children()) stops_.push_back(child.get());
    }
  }
  stopsStale_ = false;
  return stops_;
}

FocusTarget* HeadlessWindow::NextStop(bool forward) {
  const std::vector<FocusTarget*>& stops = Stops();
  const auto count = static_cast<std::ptrdiff_t>(stops.size());
  if (count == 0) return nullptr;
  const auto found = std::find(stops.begin(), stops.end(), Focused());
  const std::ptrdiff_t current =
      found != stops.end() ? found - stops.begin() : (forward ? -1 : count);
  const std::ptrdiff_t direction = forward ? 1 : -1;
  for (std::ptrdiff_t step = 1; step <= count; ++step) {
    const std::ptrdiff_t index = ((current + direction * step) % count + count) % count;
    if (IsStop(stops[static_cast<std::size_t>(index)]))
      return stops[static_cast<std::size_t>(index)];
  }
  return nullptr;
}

FocusTarget* HeadlessWindow::FirstStopFrom(std::size_t from) {
  const std::size_t count = tabOrder_.size();
  for (std::size_t step = 0; step < count; ++step) {
    const Control& control = tabOrder_[(from + step) % count].control;
    if (auto* button = std::get_if<HeadlessButton*>(&control); button && IsStop(*button)) {
      return *button;
    }
    if (auto* container = std::get_if<HeadlessContainer*>(&control)) {
      for (const auto& child : (*container)->Children()) {
        if (IsStop(child.get())) return child.get();
      }
    }
  }
  return nullptr;
}

bool HeadlessWindow::PressDefault() {
  // A focused button takes Enter itself, as in a dialog.
  if (auto* focused = dynamic_cast<HeadlessButton*>(Focused())) {
    focused->Press();
    return true;
  }
  for (const auto& button : buttons_) {
    if (button->IsDefault()) {
      button->Press();
      return true;
    }
  }
  return false;
}

bool HeadlessWindow::PressCancel() {
  for (const auto& button : buttons_) {
    if (button->IsCancel()) {
      button->Press();
      return true;
    }
  }
  return false;
}

bool HeadlessWindow::AccessKey(int keyCode) {
  for (std::size_t i = 0; i < tabOrder_.size(); ++i) {
    const Control& control = tabOrder_[i].control;
    if (auto* label = std::get_if<HeadlessLabel*>(&control);
        label && (*label)->AccessKey() == keyCode) {
      if (FocusTarget* next = FirstStopFrom(i + 1)) focus_.MoveTo(next);
      return true;
    }
    if (auto* button = std::get_if<HeadlessButton*>(&control);
        button && (*button)->AccessKey() == keyCode) {
      const Watch alive((*button)->Life());
      (*button)->SetFocus();
      if (alive) (*button)->Press();
      return true;
    }
  }
  return false;
}

}  // namespace tk::headless
