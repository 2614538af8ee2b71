#pragma once
// Checking a TStatus in a test: the reason of an unexpected failure shows in the test output.
#include <gtest/gtest.h>

#include "base/status.h"

namespace ormel::test {

/// For EXPECT_TRUE / ASSERT_TRUE: passes on success; a failure shows its reason.
inline ::testing::AssertionResult Ok(const TStatus& status) {
  if (status) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "Fehlschlag: " << status.Reason();
}

/// For EXPECT_TRUE / ASSERT_TRUE: passes on a failure that carries a reason.
inline ::testing::AssertionResult Failed(const TStatus& status) {
  if (status) return ::testing::AssertionFailure() << "unerwarteter Erfolg";
  if (status.Reason().empty()) return ::testing::AssertionFailure() << "Fehlschlag ohne Grund";
  return ::testing::AssertionSuccess();
}

}  // namespace ormel::test
