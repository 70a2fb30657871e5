#include "spinner/tolvane.h"

#include <string>
#include <utility>

#include "spinner/rules.h"
#include "toolkit/toolkit.h"

namespace tolvane {

namespace {

// Design positions of the children, in twips, until the first repaint
// places them.
constexpr tk::Rect kTextDesignTwips{0, 120, 1572, 192};
constexpr tk::Rect kScrollDesignTwips{1680, 120, 192, 252};
constexpr float kDesignWidthTwips = 2040;
constexpr float kDesignHeightTwips = 570;

// Selection offsets count characters, and the text is UTF-8.
int CharacterCount(const std::string& text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Raises a flag of the spinner for a scope; lowers it at the end, also when
// a handler throws, unless the spinner is gone by then.
template <class Alive>
class RaisedFor {
 public:
  RaisedFor(bool& flag, const Alive& alive) : flag_(flag), alive_(alive) { flag_ = true; }
  ~RaisedFor() {
    if (alive_) flag_ = false;
  }
  RaisedFor(const RaisedFor&) = delete;
  RaisedFor& operator=(const RaisedFor&) = delete;

 private:
  bool& flag_;
  const Alive& alive_;
};

template <class Child>
void MoveToDesignPlace(Child& child, const tk::Rect& twips, const tk::Toolkit& services) {
  const float x = services.TwipsPerPixelX();
  const float y = services.TwipsPerPixelY();
  child.Move(twips.left / x, twips.top / y, twips.width / x, twips.height / y);
}

// The container takes its colour before it has children: a toolkit that
// passes colours on to children then passes this one on once, not twice.
tk::Container& WithBackColour(tk::Container& host) {
  host.SetBackColor(tk::kWindowBackground);
  return host;
}

}  // namespace

Tolvane::Tolvane(tk::Container& host)
    : container(WithBackColour(host)),
      txtValue(host.AddTextBox()),
      scrValue(host.AddScrollBar()),
      services_(host.Services()),
      containerAlive_(host.Life()) {
  // A host that placed the spinner gave it a size; a new one gets its design size.
  if (container.Width() <= 0 && container.Height() <= 0) {
    container.SetWidth(kDesignWidthTwips);
    container.SetHeight(kDesignHeightTwips);
  }
  MoveToDesignPlace(txtValue, kTextDesignTwips, container.Services());
  MoveToDesignPlace(scrValue, kScrollDesignTwips, container.Services());

  txtValue.events.KeyPress = [this](int& KeyAscii) { txtValue_KeyPress(KeyAscii); };
  txtValue.events.KeyDown = [this](int& KeyCode, int Shift) { txtValue_KeyDown(KeyCode, Shift); };
  txtValue.events.Change = [this] { txtValue_Change(); };
  txtValue.events.MouseWheel = [this](int notches, bool& handled) {
    txtValue_MouseWheel(notches, handled);
  };
  txtValue.events.GotFocus = [this] { txtValue_GotFocus(); };
  txtValue.events.LostFocus = [this] { txtValue_LostFocus(); };
  scrValue.events.Change = [this] { scrValue_Change(); };
  scrValue.events.GotFocus = [this] { scrValue_GotFocus(); };
  container.events.Paint = [this] { LayoutSpinner(); };
  container.events.ReadProperties = [this](tk::PropertyBag& bag) { ReadProperties(bag); };
  container.events.WriteProperties = [this](tk::PropertyBag& bag) { WriteProperties(bag); };
  container.events.ExitFocus = [this] { ExitFocus(); };
}

Tolvane::~Tolvane() {
  if (!containerAlive_) return;
  // The container and its children may outlive us; none of them may call back.
  txtValue.events = {};
  scrValue.events = {};
  container.events = {};
  container.hostEvents = nullptr;
}

void Tolvane::OnChange(tk::Handler<void()> handler) {
  if (!handler) {
    container.hostEvents = nullptr;
    return;
  }
  // Notify runs a copy of the hook, which shares the handler: one that
  // replaces itself keeps running intact.
  container.hostEvents = [handler = std::move(handler)](int eventId) {
    if (eventId == kChangeEventId) handler();
  };
}

void Tolvane::txtValue_KeyPress(int& KeyAscii) {
  if (options_.signedEntry && (KeyAscii == '-' || (KeyAscii >= '0' && KeyAscii <= '9'))) {
    SignedKeyPress(KeyAscii);
    return;
  }
  if (IsAcceptedChar(KeyAscii)) return;
  if (options_.editKeys && IsEditKeyCode(KeyAscii)) return;
  KeyAscii = 0;
}

void Tolvane::SignedKeyPress(int& KeyAscii) {
  if (!AllowsNegative(scrValue.Min(), scrValue.Max())) {
    if (KeyAscii == '-') KeyAscii = 0;
    return;
  }
  // A minus stays the text's first character: an insertion's characters
  // land after those it keeps ahead of them.
  const std::string text = txtValue.Text();
  const int at = txtValue.SelStart() + txtValue.InsertedAhead();
  const int selLength = txtValue.SelLength();
  const bool kept =
      KeyAscii == '-' ? AcceptsSign(text, at, selLength) : !LandsBeforeSign(text, at, selLength);
  if (!kept) KeyAscii = 0;
}

void Tolvane::txtValue_KeyDown(int& KeyCode, int /*Shift: arrows step whatever is held*/) {
  tk::Int16 step = 0;
  bool up = false;
  const bool arrowKey = KeyCode == tk::key::Up || KeyCode == tk::key::Down;
  if (arrowKey) {
    step = scrValue.SmallChange();
    up = KeyCode == tk::key::Up;
  } else if (KeyCode == tk::key::PageUp || KeyCode == tk::key::PageDown) {
    // Without a big step the page keys stay the text box's.
    step = scrValue.LargeChange();
    up = KeyCode == tk::key::PageUp;
  }
  if (step == 0) return;
  // Swallowed even when a handler below ends the spinner: the key was ours.
  KeyCode = 0;  // the text box must not move its caret as well
  const Alive alive(*this);
  const WorkingInt inc =
      accelerate_ && arrowKey ? WorkingInt{step} * HoldFactor(up ? -1 : 1) : WorkingInt{step};
  {
    const RaisedFor stepping(keyStepping_, alive);
    scrValue.SetValue(up ? StepTowardMin(scrValue.Value(), inc, scrValue.Min())
                         : StepTowardMax(scrValue.Value(), inc, scrValue.Max()));
  }
  if (!alive) return;
  ShowStep(alive, options_.selectOnStep);
}

void Tolvane::txtValue_Change() {
  // A key step's own text is not read back: it shows the bar's value.
  const WorkingInt typed = showingStep_ ? WorkingInt{shownValue_} : ParseEntry(txtValue.Text());
  showingStep_ = false;
  const SpinValue snapped =
      ClampToRange(SnapUp(typed, scrValue.SmallChange()), scrValue.Min(), scrValue.Max());
  // The bar delivers nothing for the value it holds, the usual case, so
  // then there is nothing to ask. A change made while the scroll bar is
  // pressed came from the scroll bar: it already holds the value.
  if (snapped != scrValue.Value() && !ScrollBarHasCapture()) {
    const Alive alive(*this);
    scrValue.SetValue(snapped);
    if (!alive) return;
  }
  container.RaiseEvent(kChangeEventId);
}

void Tolvane::txtValue_MouseWheel(int notches, bool& handled) {
  if (!options_.wheelSteps) return;
  handled = true;
  if (notches == 0) return;
  const Alive alive(*this);
  scrValue.SetValue(StepByNotches(scrValue.Value(), notches, scrValue.SmallChange(), scrValue.Min(),
                                  scrValue.Max()));
  if (!alive) return;
  // Rewritten and selected, as after an arrow click.
  ShowStep(alive, true);
}

void Tolvane::txtValue_GotFocus() { SelectAllText(); }

void Tolvane::txtValue_LostFocus() { ShowValue(); }

void Tolvane::scrValue_Change() {
  if (accelerate_) {
    if (accelerating_) return;  // the outer call shows it
    const Alive alive(*this);
    AccelerateArrowStep();
    if (!alive) return;
  }
  // Changes made by code end here; only a mouse-driven change shows itself.
  // A key step shows its own value next, so the capture (under Wine a trip
  // to the server) is not asked about.
  if (keyStepping_ || !ScrollBarHasCapture()) return;
  const Alive alive(*this);
  ShowValue();
  if (!alive) return;
  SelectAllText();
}

tk::Int16 Tolvane::HoldFactor(int direction) {
  const std::int64_t now = services_.Milliseconds();
  if (direction != hold_.direction || now - hold_.last > kHoldGapMilliseconds) {
    hold_ = {direction, now, now};
  }
  hold_.last = now;
  return static_cast<tk::Int16>(HoldMultiplier(now - hold_.start));
}

void Tolvane::AccelerateArrowStep() {
  const tk::Int16 before = lastBarValue_;
  const tk::Int16 now = scrValue.Value();
  lastBarValue_ = now;
  if (!ScrollBarHasCapture() || now == before) return;
  // The bar has made one step of the hold; the rest of the multiple follows it.
  const int direction = now < before ? -1 : 1;
  const int extra = HoldFactor(direction) - 1;
  if (extra <= 0) return;
  const WorkingInt inc = WorkingInt{scrValue.SmallChange()} * extra;
  const tk::Int16 target = direction < 0 ? StepTowardMin(now, inc, scrValue.Min())
                                         : StepTowardMax(now, inc, scrValue.Max());
  accelerating_ = true;
  const Alive alive(*this);
  scrValue.SetValue(target);
  if (!alive) return;
  accelerating_ = false;
  lastBarValue_ = scrValue.Value();
}

void Tolvane::scrValue_GotFocus() { txtValue.SetFocus(); }

void Tolvane::ExitFocus() { scrValue.SetTabStop(true); }

void Tolvane::SelectAllText() {
  txtValue.SetSelStart(0);
  txtValue.SetSelLength(CharacterCount(txtValue.Text()));
  // While focus is inside, Tab leaves from the text box.
  scrValue.SetTabStop(false);
}

bool Tolvane::ScrollBarHasCapture() const {
  const tk::WindowHandle bar = scrValue.Handle();
  return bar != 0 && services_.GetCapture() == bar;
}

void Tolvane::ShowStep(const Alive& alive, bool selectAll) {
  const tk::Int16 value = scrValue.Value();
  shownValue_ = value;
  showingStep_ = true;
  txtValue.SetText(ValueChars(value).View());
  if (!alive) return;
  // Over also when the text was already shown, so delivered no Change.
  showingStep_ = false;
  if (selectAll) SelectAllText();
}

void Tolvane::ShowValue() { txtValue.SetText(ValueChars(scrValue.Value()).View()); }

}  // namespace tolvane
