#include "base/status.h"

#include <gtest/gtest.h>

#include <string>

using namespace ormel;

TEST(Status, SuccessHasNoReasonAndFailureKeepsIt) {
  TStatus ok = TStatus::Ok();
  EXPECT_TRUE(ok.IsOk());
  EXPECT_TRUE(static_cast<bool>(ok));
  EXPECT_EQ(ok.Reason(), "");
  TStatus bad = TStatus::Fail("Die Datei fehlt.");
  EXPECT_FALSE(bad.IsOk());
  EXPECT_FALSE(static_cast<bool>(bad));
  EXPECT_EQ(bad.Reason(), "Die Datei fehlt.");
}

TEST(Status, ResultHoldsValueOrReason) {
  TResult<std::string> value(std::string("Alrik"));
  ASSERT_TRUE(value.IsOk());
  EXPECT_EQ(value.Value(), "Alrik");
  EXPECT_EQ(value->size(), 5u);
  TResult<std::string> none(TStatus::Fail("kaputt"));
  EXPECT_FALSE(none.IsOk());
  EXPECT_EQ(none.Reason(), "kaputt");
  EXPECT_FALSE(none.Status().IsOk());
}
