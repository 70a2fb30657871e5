#include <QTimer>

#include "demo/tests/form1_end_to_end.h"
#include "tests/qt/qt_input_driver.h"
#include "tests/qt/qt_test_toolkit.h"

namespace tolvane::demo::testing {
namespace {

INSTANTIATE_TEST_SUITE_P(
    Demo, Form1EndToEnd,
    ::testing::Values(Backend{
        "Qt", [] { return std::make_unique<tolvane::testing::QtInputDriver>(TestToolkit()); },
        [](tk::Toolkit&, std::function<void()> action) {
          QTimer::singleShot(0, std::move(action));
        }}),
    BackendName);

}  // namespace
}  // namespace tolvane::demo::testing
