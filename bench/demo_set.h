#pragma once

#include "toolkit/property_bag.h"

namespace tolvane::bench {

// The stored set of the demonstration window's spinner.
tk::MemoryPropertyBag DemoSet();

}  // namespace tolvane::bench
