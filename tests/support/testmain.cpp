// Entry point of the tests without windows: every test suite and every test runs inside a
// TRunStateGuard, so that the tests pass in any order.
#include <gtest/gtest.h>

#include "support/runstate.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ormel::test::InstallRunStateGuards();
  return RUN_ALL_TESTS();
}
