// The change notice of the hero being worked on: when it goes out, to whom, and how often.
#include "editor/herochanges.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ormel {
namespace {

TEST(HeroChanges, AChangeOutsideAnActionIsToldAtOnceToEveryFollower) {
  THeroChanges changes;
  std::vector<std::string> told;
  const THeroChanges::TFollowing a = changes.Follow([&] { told.push_back("a"); });
  const THeroChanges::TFollowing b = changes.Follow([&] { told.push_back("b"); });
  changes.Changed();
  EXPECT_EQ(told, (std::vector<std::string>{"a", "b"}));
}

TEST(HeroChanges, WithinAnActionTheNoticeGoesOutOnceWhenTheOutermostActionEnds) {
  THeroChanges changes;
  int told = 0;
  int seen = -1;
  int value = 0;  // what a follower would redraw
  const THeroChanges::TFollowing f = changes.Follow([&] {
    ++told;
    seen = value;
  });
  {
    const THeroChanges::TAction outer(&changes);
    changes.Changed();  // said before the change is finished
    value = 1;
    {
      const THeroChanges::TAction inner(&changes);  // an action that calls another
      changes.Changed();
      value = 2;
    }
    EXPECT_EQ(told, 0);
    value = 3;
  }
  EXPECT_EQ(told, 1);
  EXPECT_EQ(seen, 3);  // the followers see the finished hero
  {
    const THeroChanges::TAction unchanged(&changes);  // an action that changed nothing (a refusal)
  }
  EXPECT_EQ(told, 1);
  const THeroChanges::TAction none(nullptr);  // without a notice nothing is told, nothing breaks
}

TEST(HeroChanges, AFollowerThatIsGoneIsNotTold) {
  THeroChanges changes;
  int told = 0;
  THeroChanges::TFollowing f = changes.Follow([&] { ++told; });
  changes.Changed();
  f.reset();
  changes.Changed();
  EXPECT_EQ(told, 1);
  // A notice that goes first leaves its followers' tokens harmless.
  auto shortLived = std::make_unique<THeroChanges>();
  THeroChanges::TFollowing outliving = shortLived->Follow([&] { ++told; });
  shortLived.reset();
  outliving.reset();
  EXPECT_EQ(told, 1);
}

TEST(HeroChanges, AChangeDuringTheRedrawStartsNoNewRound) {
  THeroChanges changes;
  int told = 0;
  const THeroChanges::TFollowing f = changes.Follow([&] {
    ++told;
    changes.Changed();  // a redraw that stores what it shows
  });
  changes.Changed();
  EXPECT_EQ(told, 1);
  changes.Changed();
  EXPECT_EQ(told, 2);
}

}  // namespace
}  // namespace ormel
