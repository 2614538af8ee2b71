// The random walk through the actions of the wizard, the editor and its purchase dialogs (see
// walk/walk.cpp for what is checked after every action). The test command plays a fixed number of
// walks from fixed seeds, so that it never fails by chance; scripts/walk.sh plays fresh seeds for
// as long as wanted (ORMEL_WALK_FIRST and ORMEL_WALK_COUNT choose them; ORMEL_WALK_DILETTANTEN=1
// plays them with the spellcasting professions marked "DIL"). A failing walk prints its
// seed and the shortest list of actions that still fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "base/runwide.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "rules/typ.h"
#include "support/teststatus.h"
#include "support/testsupport.h"
#include "walk/walk.h"
#include "wizard/rkpindex.h"

#ifndef ORMEL_WALKS_PER_RUN
#define ORMEL_WALKS_PER_RUN 10
#endif

namespace ormel {
namespace {

namespace fs = std::filesystem;

constexpr int kActions = 80;
constexpr int kRuns = 6;

class Walk : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CopyTree(test::SampleDir(), dir.path());
    RunWide().StartDir = dir.path() + "/";
    ASSERT_TRUE(test::Ok(WriteIndex(RunWide().StartDir)));
    ASSERT_TRUE(test::Ok(LoadCatalog(Catalog(), test::NoDialogs())));
  }
  void TearDown() override { ReleaseCatalog(Catalog()); }

  // Plays the walks of these seeds; a failing one is shrunk and reported.
  void PlaySeeds(uint32_t first, int count) {
    int played = 0;
    for (uint32_t seed = first; seed < first + static_cast<uint32_t>(count); ++seed) {
      const std::vector<walk::TAction> actions = walk::DrawActions(seed, kActions);
      const walk::TOutcome o = walk::Play(seed, actions, dir.path());
      played += o.played;
      if (!o.ok) ADD_FAILURE() << walk::Report(seed, walk::Shrink(seed, actions, dir.path()), dir.path());
    }
    // The walks reach the actions, not only their starts.
    EXPECT_GT(played, count * kActions / 4);
  }

  // Gives every profession with spells the mark "DIL" and makes the index anew.
  void MakeDilettantes() {
    int marked = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(dir.path() + "/professionen")) {
      if (e.path().extension() != ".pr4") continue;
      TTyp profession;
      ASSERT_TRUE(test::Ok(profession.LoadTemplate(e.path().string()))) << e.path();
      if (profession.hauszauber.empty() && profession.sonstigezauber.empty()) continue;
      profession.marken = "DIL," + profession.marken;
      ASSERT_TRUE(test::Ok(profession.SaveTemplate(e.path().string()))) << e.path();
      ++marked;
    }
    ASSERT_GE(marked, 3);
    ASSERT_TRUE(test::Ok(WriteIndex(RunWide().StartDir)));
  }

  test::TTempDir dir;
};

class WalkSeeds : public Walk, public ::testing::WithParamInterface<int> {};

TEST_P(WalkSeeds, EveryActionKeepsTheHeroWhole) {
  PlaySeeds(1 + static_cast<uint32_t>(GetParam()) * ORMEL_WALKS_PER_RUN, ORMEL_WALKS_PER_RUN);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, WalkSeeds, ::testing::Range(0, kRuns));

// Seeds of walks that once failed, played in every run: each names what it found.
TEST_F(Walk, SeedsThatOnceFailed) {
  for (const uint32_t seed : {
           69065954u,  // "Eigeboren" gave "Gutaussehend" to a hero who is "Unansehnlich"
           72547615u,  // the editor sorted its special abilities after computing their flags, whose
           72551395u,  // "Merkmalskenntnis" prices depend on the place in the list
       }) {
    const walk::TOutcome o = walk::Play(seed, walk::DrawActions(seed, kActions), dir.path());
    EXPECT_TRUE(o.ok) << walk::Report(seed, walk::Shrink(seed, walk::DrawActions(seed, kActions), dir.path()),
                                      dir.path());
  }
}

// The spellcasting professions of the sample carry no "DIL" mark; here every one of them does, so
// that walks create and develop dilettantes (spells up to 5 in creation, their maximum IN and cost
// column G once finished) through every step, in the editor and through save and load.
TEST_F(Walk, Dilettantes) {
  MakeDilettantes();
  PlaySeeds(5000001, ORMEL_WALKS_PER_RUN);
}

// scripts/walk.sh: the seeds it draws.
TEST_F(Walk, ChosenSeeds) {
  const char* first = std::getenv("ORMEL_WALK_FIRST");
  const char* count = std::getenv("ORMEL_WALK_COUNT");
  if (!first || !count) GTEST_SKIP() << "ORMEL_WALK_FIRST and ORMEL_WALK_COUNT choose the seeds";
  if (std::getenv("ORMEL_WALK_DILETTANTEN")) MakeDilettantes();
  PlaySeeds(static_cast<uint32_t>(std::strtoul(first, nullptr, 10)), std::atoi(count));
}

// ORMEL_WALK_SHOW=seed prints what that walk plays.
TEST_F(Walk, ShowOne) {
  const char* seed = std::getenv("ORMEL_WALK_SHOW");
  if (!seed) GTEST_SKIP() << "ORMEL_WALK_SHOW names the seed";
  const uint32_t s = static_cast<uint32_t>(std::strtoul(seed, nullptr, 10));
  std::cout << walk::Report(s, walk::DrawActions(s, kActions), dir.path());
}

}  // namespace
}  // namespace ormel
