#include "spinner/member_table.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "toolkit/error.h"
#include "toolkit/property_bag.h"

namespace tolvane {

namespace {

// Ordinary ids of our own; Font takes the standard font id.
enum MemberId : int {
  kMaxId = 0x60030000,
  kMinId,
  kValueId,
  kHwndId,
  kEnabledId,
  kRefreshId,
  kIncrementId,
  kForeColorId,
  kBackColorId,
  // The opt-in switches added later keep ids of their own range.
  kAccelerateId = 0x60030020,
  kWheelStepsId,
  kLargeChangeId,
  kSelectOnStepId,
  kEditKeysId,
  kSignedEntryId,
  kFontId = -512,
};

constexpr std::string_view kBoundDescription =
    "Returns/sets a scroll bar position's maximum Value property setting.";

constexpr std::array<MemberInfo, 17> kMembers{{
    {"Max", MemberKind::Property, kMaxId, kBoundDescription},
    {"Min", MemberKind::Property, kMinId, kBoundDescription},
    {"Value", MemberKind::Property, kValueId, "Returns/sets the value of an object."},
    {"hwnd", MemberKind::Property, kHwndId,
     "Returns a handle (from Microsoft Windows) to an object's window.", true},
    {"Enabled", MemberKind::Property, kEnabledId,
     "Returns/sets a value that determines whether an object can respond to user-generated "
     "events."},
    {"Refresh", MemberKind::Method, kRefreshId, "Forces a complete repaint of a object."},
    {"Increment", MemberKind::Property, kIncrementId,
     "Returns/sets amount of change to Value property in a scroll bar when user clicks a scroll "
     "arrow."},
    {"Font", MemberKind::Property, kFontId, "Returns a Font object."},
    {"ForeColor", MemberKind::Property, kForeColorId,
     "Returns/sets the foreground color used to display text and graphics in an object."},
    {"BackColor", MemberKind::Property, kBackColorId,
     "Returns/sets the background color used to display text and graphics in an object."},
    {"Accelerate", MemberKind::Property, kAccelerateId,
     "Returns/sets whether a held arrow or arrow key steps faster the longer it is held: 5 "
     "increments a step from one second on, 10 from two, never past Min or Max; letting go "
     "starts over. False by default."},
    {"WheelSteps", MemberKind::Property, kWheelStepsId,
     "Returns/sets whether each mouse wheel notch steps the value like Up (away from you) or "
     "Down (toward you) while the text has focus, selecting the text as an arrow click does; "
     "partial notches add up, and an unfocused control leaves the wheel to its container. "
     "False by default."},
    {"LargeChange", MemberKind::Property, kLargeChangeId,
     "Returns/sets the amount PageUp and PageDown, and a click in the scroll bar beside the "
     "thumb, move the Value property, never past Min or Max. 0 (the default) leaves PageUp and "
     "PageDown to the text and steps such a click by Increment; a negative value is invalid."},
    {"SelectOnStep", MemberKind::Property, kSelectOnStepId,
     "Returns/sets whether the whole text is selected after a step by a key or the wheel, as "
     "after an arrow click, so that typing replaces it. False by default: the caret goes to the "
     "start."},
    {"EditKeys", MemberKind::Property, kEditKeysId,
     "Returns/sets whether Ctrl+A selects all, Ctrl+C copies, Ctrl+X cuts, Ctrl+V pastes (only "
     "the digits that fit, as typing) and Ctrl+Z undoes the last edit. False by default: those "
     "keys do nothing."},
    {"SignedEntry", MemberKind::Property, kSignedEntryId,
     "Returns/sets whether a minus sign may be typed as the first character when Min or Max is "
     "below zero; \"-\" alone and \"-0\" count as 0, and a typed negative number snaps and "
     "clamps as any typed value does. The minus only ever starts the text: one pasted or typed "
     "anywhere else, and a digit ahead of it, is dropped. False by default: only digits."},
    {"Change", MemberKind::Event, Tolvane::kChangeEventId,
     "Occurs when the contents of a control have changed."},
}};

tk::Error NotSupported() {
  return tk::Error(438, "Object doesn't support this property or method");
}
tk::Error ReadOnly() { return tk::Error(383, "Property is read-only"); }

tk::PropertyValue Number(std::int64_t v) { return v; }

// A property as a getter and a setter over the public members.
template <class Get, class Put>
tk::PropertyValue Property(Access access, Get get, Put put) {
  if (access == Access::Get) return get();
  if (access == Access::Put) {
    put();
    return {};
  }
  throw NotSupported();
}

}  // namespace

std::span<const MemberInfo> TolvaneMembers() { return kMembers; }

const MemberInfo* FindMember(std::string_view name) {
  const auto it = std::find_if(kMembers.begin(), kMembers.end(), [&](const MemberInfo& m) {
    return tk::EqualsIgnoringCase(m.name, name);
  });
  return it == kMembers.end() ? nullptr : &*it;
}

tk::PropertyValue InvokeMember(Tolvane& s, int id, Access access, const tk::PropertyValue& arg) {
  switch (id) {
    case kMaxId:
      return Property(
          access, [&] { return Number(s.Max()); }, [&] { s.Max(tk::ToInt16(arg)); });
    case kMinId:
      return Property(
          access, [&] { return Number(s.Min()); }, [&] { s.Min(tk::ToInt16(arg)); });
    case kValueId:
      return Property(
          access, [&] { return Number(s.Value()); }, [&] { s.Value(tk::ToInt16(arg)); });
    case kHwndId:
      if (access == Access::Put) throw ReadOnly();
      return Property(
          access, [&] { return Number(static_cast<std::int64_t>(s.hwnd())); }, [] {});
    case kEnabledId:
      return Property(
          access, [&] { return tk::PropertyValue(s.Enabled()); },
          [&] { s.Enabled(tk::ToBool(arg)); });
    case kRefreshId:
      if (access != Access::Call) throw NotSupported();
      s.Refresh();
      return {};
    case kIncrementId:
      return Property(
          access, [&] { return Number(s.Increment()); }, [&] { s.Increment(tk::ToInt16(arg)); });
    case kFontId:
      return Property(
          access, [&] { return tk::PropertyValue(s.Font()); }, [&] { s.Font(tk::ToFont(arg)); });
    case kForeColorId:
      return Property(
          access, [&] { return Number(s.ForeColor()); }, [&] { s.ForeColor(tk::ToColour(arg)); });
    case kBackColorId:
      return Property(
          access, [&] { return Number(s.BackColor()); }, [&] { s.BackColor(tk::ToColour(arg)); });
    case kAccelerateId:
      return Property(
          access, [&] { return tk::PropertyValue(s.Accelerate()); },
          [&] { s.Accelerate(tk::ToBool(arg)); });
    case kWheelStepsId:
      return Property(
          access, [&] { return tk::PropertyValue(s.WheelSteps()); },
          [&] { s.WheelSteps(tk::ToBool(arg)); });
    case kLargeChangeId:
      return Property(
          access, [&] { return Number(s.LargeChange()); },
          [&] { s.LargeChange(tk::ToInt16(arg)); });
    case kSelectOnStepId:
      return Property(
          access, [&] { return tk::PropertyValue(s.SelectOnStep()); },
          [&] { s.SelectOnStep(tk::ToBool(arg)); });
    case kEditKeysId:
      return Property(
          access, [&] { return tk::PropertyValue(s.EditKeys()); },
          [&] { s.EditKeys(tk::ToBool(arg)); });
    case kSignedEntryId:
      return Property(
          access, [&] { return tk::PropertyValue(s.SignedEntry()); },
          [&] { s.SignedEntry(tk::ToBool(arg)); });
    default:
      throw NotSupported();
  }
}

}  // namespace tolvane
