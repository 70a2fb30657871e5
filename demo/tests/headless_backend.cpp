#include "demo/tests/form1_end_to_end.h"
#include "tests/headless/headless_input_driver.h"
#include "toolkit/headless/headless.h"

namespace tolvane::demo::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Demo, Form1EndToEnd,
    ::testing::Values(Backend{
        "Headless", [] { return std::make_unique<tolvane::testing::HeadlessInputDriver>(); },
        [](tk::Toolkit& toolkit, std::function<void()> action) {
          tk::headless::AsHeadless(toolkit).QueueUserAction(std::move(action));
        }}),
    BackendName);

}  // namespace
}  // namespace tolvane::demo::testing
