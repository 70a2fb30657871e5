#pragma once

#include <cstdlib>
#include <iostream>
#include <string_view>

namespace tolvane::demo {

// True when the environment variable is missing or empty.
inline bool Unset(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr || std::string_view(value).empty();
}

// Without a display Qt would abort with a page about platform plugins, so a
// demo says in one line what to run instead. False when Qt can start: a
// display is named, or QT_QPA_PLATFORM picks a platform.
inline bool ReportNoDisplay(std::string_view program, std::string_view instead) {
  if (!Unset("DISPLAY") || !Unset("WAYLAND_DISPLAY") || std::getenv("QT_QPA_PLATFORM") != nullptr) {
    return false;
  }
  std::cerr << program << ": no display (DISPLAY and WAYLAND_DISPLAY are empty); " << instead
            << '\n';
  return true;
}

}  // namespace tolvane::demo
