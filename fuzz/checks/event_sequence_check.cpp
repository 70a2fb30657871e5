#include <array>
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "fuzz/checks/byte_source.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/load_oracle.h"
#include "fuzz/checks/monitor.h"
#include "fuzz/checks/violation.h"
#include "spinner/rules.h"
#include "toolkit/error.h"

namespace tolvane::fuzzcheck {

namespace {

int CharCount(const std::string& text) {
  int count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The settings a refused assignment must leave as they were.
struct Settings {
  tk::Int16 min, max, value, increment;
  std::string text;
  friend bool operator==(const Settings&, const Settings&) = default;
};

Settings SettingsOf(const SpinnerRig& rig) {
  return {rig.bar.Min(), rig.bar.Max(), rig.bar.Value(), rig.bar.SmallChange(), rig.text.Text()};
}

std::optional<int> ErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const tk::Error& e) {
    return e.Number();
  }
  return std::nullopt;
}

std::string Named(std::optional<int> error) {
  return error ? "error " + std::to_string(*error) : "no error";
}

class Session {
 public:
  Session(ByteSource& in, SpinnerRig& rig)
      : in_(in), rig_(rig), monitor_(rig.text, rig.bar, rig.host, rig.changes) {}

  void Open() {
    tk::MemoryPropertyBag stored = StoredBounds();
    Log("load");
    CheckLoad(rig_, stored);
    rig_.window->Show();
    monitor_.CheckBetweenSteps();
  }

  void Step() {
    switch (in_.Below(20)) {
      case 0:
      case 1:
        Typing("type digit",
               [&] { rig_.window->TypeChar(U'0' + static_cast<char32_t>(in_.Below(10))); });
        break;
      case 2: {
        const char32_t c = in_.Flag() ? in_.Byte() % 128 : 0x80 + in_.Word();
        if (c == U'\t') {
          UserAction("type tab", [&] { rig_.window->TypeChar(c); });
        } else {
          Typing("type char " + std::to_string(c), [&] { rig_.window->TypeChar(c); });
        }
        break;
      }
      case 3:
      case 4:
        PressKey();
        break;
      case 5:
        UserAction("top arrow", [&] { rig_.bar.ClickArrow(tk::headless::Arrow::Top); });
        break;
      case 6:
        UserAction("bottom arrow", [&] { rig_.bar.ClickArrow(tk::headless::Arrow::Bottom); });
        break;
      case 7:
        MoveFocus();
        break;
      case 8: {
        const std::string text = in_.Utf8Text(8);
        Typing("paste \"" + text + "\"", [&] { rig_.text.Paste(text); });
        break;
      }
      case 9:
        AssignBound(true);
        break;
      case 10:
        AssignBound(false);
        break;
      case 11:
        AssignValue();
        break;
      case 12:
        AssignIncrement();
        break;
      case 13:
        AssignEnabled();
        break;
      case 14:
        ReadValue();
        break;
      case 15:
        AssignFont();
        break;
      case 16:
        AssignColours();
        break;
      case 17:
        Reload();
        break;
      case 18: {
        const bool userMode = in_.Below(4) != 0;
        Log(userMode ? "running program" : "design time");
        rig_.host.SetAmbientUserMode(userMode);
        break;
      }
      default:
        Member("repaint", std::nullopt, [&] {
          if (in_.Flag()) {
            rig_.spinner.Refresh();
          } else {
            rig_.window->PaintWindow();
          }
        });
        break;
    }
    monitor_.CheckBetweenSteps();
  }

  std::string Recent() const { return log_.Recent(); }

 private:
  void Log(std::string step) { log_.Add(std::move(step)); }
  bool UserMode() const { return rig_.host.AmbientUserMode(); }

  tk::MemoryPropertyBag StoredBounds() {
    tk::MemoryPropertyBag bag;
    for (const char* name : {"Max", "Min", "Value", "Increment"}) {
      if (in_.Flag()) bag.Set(name, std::int64_t{in_.SpinNumber()});
    }
    return bag;
  }

  void UserAction(const std::string& step, const std::function<void()>& act) {
    Log(step);
    try {
      act();
    } catch (const Violation&) {
      throw;
    } catch (const std::exception& e) {
      throw Violation("the user's " + step + " let an exception escape: " + e.what());
    }
  }

  // Typing may not take the text past the length cap, though text set by
  // code may already be longer.
  void Typing(const std::string& step, const std::function<void()>& act) {
    const int before = CharCount(rig_.text.Text());
    UserAction(step, act);
    const int cap = rig_.text.MaxLength();
    const int after = CharCount(rig_.text.Text());
    Require(cap == 0 || after <= cap || after <= before,
            "typing made the text " + std::to_string(after) + " characters long, cap " +
                std::to_string(cap));
  }

  void PressKey() {
    static constexpr std::array<int, 11> kKeys = {
        tk::key::Up,   tk::key::Down,   tk::key::Left,   tk::key::Right,
        tk::key::Home, tk::key::End,    tk::key::Delete, tk::key::Backspace,
        tk::key::Tab,  tk::key::Escape, tk::key::Enter};
    const int code =
        in_.Below(4) == 0 ? in_.Byte() : kKeys[in_.Below(static_cast<int>(kKeys.size()))];
    const int shift = in_.Below(8);
    UserAction("key " + std::to_string(code) + " shift " + std::to_string(shift),
               [&] { rig_.window->PressKey(code, shift); });
  }

  void MoveFocus() {
    switch (in_.Below(4)) {
      case 0:
        UserAction("click Before", [&] { rig_.before.ClickWithMouse(); });
        break;
      case 1:
        UserAction("click After", [&] { rig_.after.ClickWithMouse(); });
        break;
      case 2: {
        const int at = in_.Below(8);
        UserAction("click text at " + std::to_string(at), [&] { rig_.text.ClickWithMouse(at); });
        break;
      }
      default:
        UserAction("click scroll track", [&] { rig_.bar.SetFocus(); });
        break;
    }
  }

  // A public member call: only the numbered error it owes may escape, and a
  // refused assignment leaves the settings as they were.
  void Member(const std::string& step, std::optional<int> owed, const std::function<void()>& call,
              bool refused = false) {
    Log(step);
    const Settings before = SettingsOf(rig_);
    std::optional<int> error;
    try {
      error = ErrorOf(call);
    } catch (const Violation&) {
      throw;
    } catch (const std::exception& e) {
      throw Violation(step + " let a stray exception escape: " + e.what());
    }
    Require(error == owed, step + " gave " + Named(error) + ", owed " + Named(owed));
    if (error || refused) {
      Require(SettingsOf(rig_) == before, "the refused " + step + " changed the settings");
    }
  }

  void AssignBound(bool isMax) {
    const tk::Int16 v = in_.SpinNumber();
    const std::string step = (isMax ? "Max = " : "Min = ") + std::to_string(v);
    Member(step, std::nullopt, [&] {
      if (isMax) {
        rig_.spinner.Max(v);
      } else {
        rig_.spinner.Min(v);
      }
    });
  }

  void AssignValue() {
    const tk::Int16 v = in_.SpinNumber();
    const bool invalid = v < rig_.bar.Min() || v > rig_.bar.Max();
    const std::optional<int> owed =
        invalid && UserMode() ? std::optional<int>(tk::err::InvalidPropertyValue) : std::nullopt;
    Member(
        "Value = " + std::to_string(v), owed, [&] { rig_.spinner.Value(v); }, invalid);
  }

  void AssignIncrement() {
    const tk::Int16 v = in_.SpinNumber();
    const int range = int{rig_.bar.Max()} - int{rig_.bar.Min()};
    std::optional<int> owed;
    bool refused = false;
    if (range < -32768 || range > 32767) {
      owed = tk::err::Overflow;
    } else if (v < 1 || v > range) {
      refused = true;
      if (UserMode()) owed = tk::err::InvalidPropertyValue;
    }
    Member(
        "Increment = " + std::to_string(v), owed, [&] { rig_.spinner.Increment(v); }, refused);
  }

  void AssignEnabled() {
    if (in_.Flag()) {
      Member("read Enabled", std::nullopt, [&] { rig_.spinner.Enabled(); });
      return;
    }
    const bool enabled = in_.Below(3) != 0;
    Member(enabled ? "Enabled = true" : "Enabled = false", std::nullopt,
           [&] { rig_.spinner.Enabled(enabled); });
  }

  void ReadValue() {
    const tk::Int16 held = rig_.bar.Value();
    tk::Int16 read = 0;
    Member("read Value", std::nullopt, [&] { read = rig_.spinner.Value(); });
    Require(read == held,
            "reading Value gave " + std::to_string(read) + " for " + std::to_string(held));
    Require(rig_.text.Text() == ValueText(read),
            "reading Value left the text \"" + rig_.text.Text() + "\"");
  }

  void AssignFont() {
    if (in_.Below(4) == 0) {
      Member(
          "Font = null", tk::err::TypeMismatch, [&] { rig_.spinner.Font(nullptr); }, true);
      return;
    }
    tk::Font f;
    f.Size = static_cast<std::int64_t>(in_.Word32() % 2'000'001);
    f.SetBold(in_.Flag());
    Member("Font = " + std::to_string(f.Size), std::nullopt,
           [&] { rig_.spinner.Font(tk::MakeFont(f)); });
  }

  void AssignColours() {
    const tk::Colour c = in_.Flag() ? tk::SystemColour(in_.Byte()) : in_.Word32();
    if (in_.Flag()) {
      Member("ForeColor = " + std::to_string(c), std::nullopt, [&] { rig_.spinner.ForeColor(c); });
    } else {
      Member("BackColor = " + std::to_string(c), std::nullopt, [&] { rig_.spinner.BackColor(c); });
    }
  }

  // Loading again is the one way to set the length cap.
  void Reload() {
    tk::MemoryPropertyBag stored = StoredBounds();
    Log("reload");
    CheckLoad(rig_, stored);
  }

  ByteSource& in_;
  SpinnerRig& rig_;
  Monitor monitor_;
  StepLog log_;
};

}  // namespace

void CheckEventSequence(std::span<const std::uint8_t> data) {
  ByteSource in(data);
  SpinnerRig rig;
  Session session(in, rig);
  try {
    session.Open();
    while (!in.Empty()) session.Step();
  } catch (const Violation& v) {
    throw Violation(std::string(v.what()) + "\n after:" + session.Recent());
  }
}

}  // namespace tolvane::fuzzcheck
