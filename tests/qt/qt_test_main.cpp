#include <gtest/gtest.h>

#include <QByteArray>

#include "tests/qt/qt_test_toolkit.h"

namespace {

tk::qt::QtToolkit* sharedToolkit = nullptr;

}  // namespace

tk::qt::QtToolkit& TestToolkit() { return *sharedToolkit; }

// One QApplication for the whole run, made before any test and gone after all.
int main(int argc, char** argv) {
  // Off screen unless told otherwise, also when ctest only lists the tests.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  tk::qt::QtToolkit toolkit(argc, argv);
  sharedToolkit = &toolkit;
  return RUN_ALL_TESTS();
}
