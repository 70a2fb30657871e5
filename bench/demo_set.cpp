#include "bench/demo_set.h"

#include <stdexcept>
#include <variant>

#include "demo/form1.h"

namespace tolvane::bench {

tk::MemoryPropertyBag DemoSet() {
  for (const auto& control : demo::Form1Description().controls) {
    if (const auto* spinner = std::get_if<demo::SpinnerControl>(&control)) {
      return tk::MemoryPropertyBag(spinner->storedSet);
    }
  }
  throw std::logic_error("Form1 holds no spinner");
}

}  // namespace tolvane::bench
