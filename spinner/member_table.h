#pragma once

#include <span>
#include <string_view>

#include "spinner/tolvane.h"
#include "toolkit/property_value.h"

namespace tolvane {

enum class MemberKind { Property, Method, Event };

// What design tools show and late-bound callers use to reach a member.
struct MemberInfo {
  std::string_view name;
  MemberKind kind;
  int id;
  std::string_view description;
  bool readOnly = false;
};

// Every public member in declaration order.
std::span<const MemberInfo> TolvaneMembers();

// Finds a member by name, without regard to letter case; null when none.
const MemberInfo* FindMember(std::string_view name);

enum class Access { Get, Put, Call };

// Late-bound access by id, through the very same members, so the same
// errors and changed notices happen. Throws tk::Error 438 for an unknown id
// or an access the member does not support, 383 for assigning a read-only
// property, and the conversion errors of the argument.
tk::PropertyValue InvokeMember(Tolvane& spinner, int id, Access access,
                               const tk::PropertyValue& argument = {});

}  // namespace tolvane
