// The undo history of the talents and spells windows: recording after a step back, refused and
// failing steps, and which hero a history belongs to.
#include "catalog/tables.h"
#include "wizard/changehistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/teststatus.h"

namespace ormel {
namespace {

using test::Failed;
using test::Ok;

// Applying a change notes it with its direction; a change of -1 fails, as a change the hero no
// longer allows would.
struct TApplied {
  std::vector<int> calls;
  TStatus operator()(int change, int sign) {
    calls.push_back(sign * change);
    return change < 0 ? TStatus::Fail("geht nicht") : TStatus::Ok();
  }
};

TEST(ChangeHistory, ARecordAfterAStepBackDropsWhatWasTakenBack) {
  TChangeHistory<int> h;
  TApplied apply;
  EXPECT_FALSE(h.CanUndo());
  h.Record(1);
  h.Record(2);
  ASSERT_TRUE(Ok(h.Undo(true, std::ref(apply))));
  EXPECT_TRUE(h.CanRedo());
  h.Record(3);
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(h.Changes(), (std::vector<int>{1, 3}));
  ASSERT_TRUE(Ok(h.Undo(true, std::ref(apply))));
  ASSERT_TRUE(Ok(h.Undo(true, std::ref(apply))));
  EXPECT_TRUE(Failed(h.Undo(true, std::ref(apply))));  // nothing left
  ASSERT_TRUE(Ok(h.Redo(true, std::ref(apply))));
  EXPECT_EQ(apply.calls, (std::vector<int>{-2, -3, -1, 1}));
  EXPECT_EQ(h.Cursor(), 0);
}

TEST(ChangeHistory, WithoutAHeroOrWithAFailingChangeTheCursorStays) {
  TChangeHistory<int> h;
  TApplied apply;
  h.Record(-1);
  EXPECT_TRUE(Failed(h.Undo(false, std::ref(apply))));
  EXPECT_TRUE(apply.calls.empty());  // not even tried
  EXPECT_TRUE(Failed(h.Undo(true, std::ref(apply))));
  EXPECT_EQ(h.Cursor(), 0);
  EXPECT_TRUE(h.CanUndo());
  EXPECT_TRUE(Failed(h.Redo(true, std::ref(apply))));  // nothing taken back yet
}

TEST(ChangeHistory, TheHistoryBelongsToOneHeroByNameProfessionAndPlace) {
  theld first{Catalog()}, second{Catalog()};
  first.name = second.name = "Alrik";
  first.professionName = second.professionName = "Krieger";
  TChangeHistory<int> h;
  h.Follow(first);
  h.Record(1);
  h.Follow(first);
  EXPECT_TRUE(h.CanUndo());  // the same hero shown again
  h.Follow(second);
  EXPECT_FALSE(h.CanUndo());  // the same name elsewhere: loaded anew
  h.Record(2);
  second.professionName = "Söldner";
  h.Follow(second);
  EXPECT_FALSE(h.CanUndo());  // another profession
  h.Record(3);
  h.Forget();
  h.Follow(second);
  h.Record(4);
  h.Clear();  // keeps the hero: following it again starts nothing new
  h.Record(5);
  h.Follow(second);
  EXPECT_EQ(h.Changes(), (std::vector<int>{5}));
}

}  // namespace
}  // namespace ormel
