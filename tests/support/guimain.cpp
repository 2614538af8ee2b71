// Entry point of the window tests: one QApplication on the offscreen platform for all tests, and
// every test suite and every test inside the run-state guards of the core and of the windows.
#include <QApplication>
#include <cstdlib>

#include <gtest/gtest.h>

#include "support/guistate.h"

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  ormel::test::InstallGuiStateGuards();
  return RUN_ALL_TESTS();
}
