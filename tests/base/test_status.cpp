/*
 * Checks the three outcomes an operation can report, done, refused and declined, and that a result
 * without a value passes its outcome on. A decline tests false just like a refusal, so a caller
 * stops after either; IsDeclined and IsRefused tell the two apart.
 */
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
  // Built from a failed status, the result holds no value, so just its reason and status are read.
  TResult<std::string> none(TStatus::Fail("kaputt"));
  EXPECT_FALSE(none.IsOk());
  EXPECT_EQ(none.Reason(), "kaputt");
  EXPECT_FALSE(none.Status().IsOk());
}

TEST(Status, ADeclineIsNeitherDoneNorRefused) {
  const TStatus declined = TStatus::Declined("Nicht gelöscht.");
  EXPECT_FALSE(declined.IsOk());
  EXPECT_FALSE(static_cast<bool>(declined));  // nothing happened: the caller goes no further
  EXPECT_TRUE(declined.IsDeclined());
  EXPECT_FALSE(declined.IsRefused());
  EXPECT_EQ(declined.Reason(), "Nicht gelöscht.");
  // A prefix belongs to reasons told to the user; a decline stays a decline.
  const TStatus prefixed = declined.Prefixed("Der Held konnte nicht gespeichert werden. ");
  EXPECT_TRUE(prefixed.IsDeclined());
  EXPECT_EQ(prefixed.Reason(), "Nicht gelöscht.");
  EXPECT_TRUE(TStatus::Fail("x").Prefixed("y ").IsRefused());
  // Prefixed adds no separator: "y " before "x" gives "y x", so the prefix must bring its own
  // trailing space.
  EXPECT_EQ(TStatus::Fail("x").Prefixed("y ").Reason(), "y x");
  EXPECT_FALSE(TStatus::Ok().IsDeclined());
  EXPECT_FALSE(TStatus::Ok().IsRefused());
  EXPECT_TRUE(TStatus::Declined().Reason().empty());
}

TEST(Status, ADeclineTravelsUpAsADecline) {
  auto inner = [] { return TStatus::Declined("Abgebrochen."); };
  auto outer = [&]() -> TStatus {
    // The macro must hand on the inner status itself; a new failure built from its reason would
    // also stop here but lose the decline.
    ORMEL_RETURN_IF_FAILED(inner());
    return TStatus::Fail("not reached");
  };
  EXPECT_TRUE(outer().IsDeclined());
  TResult<int> none(TStatus::Declined());
  EXPECT_FALSE(none.IsOk());
  EXPECT_TRUE(none.Status().IsDeclined());
}
