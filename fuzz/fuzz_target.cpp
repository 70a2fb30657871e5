#include <cstddef>
#include <cstdint>

#include "fuzz/checks/checks.h"

// libFuzzer's entry point; the build names the check. A Violation escapes
// as a crash, so the fuzzer keeps the input that broke the property.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tolvane::fuzzcheck::TOLVANE_FUZZ_CHECK({data, size});
  return 0;
}
