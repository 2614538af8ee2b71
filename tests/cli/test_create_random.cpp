// "ormel-cli create --random" on the sample data: 500 heroes with seeds 1 to 500, each made in
// this process as the command makes it, then read back as "show" and "resave" read it, checked
// against the rules the steps enforce, and printed on the sample sheet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "base/runwide.h"
#include "base/textfile.h"
#include "catalog/catalogload.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "cli/cmd_create.h"
#include "cli/cmd_hero.h"
#include "printing/sheetfiller.h"
#include "printing/sheetvalues.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "support/teststatus.h"
#include "support/testsupport.h"
#include "wizard/rkpindex.h"
#include "wizard/step2model.h"
#include "wizard/step3model.h"

namespace ormel {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RandomHeroes : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CopyTree(test::SampleDir(), dir.path());
    RunWide().StartDir = dir.path() + "/";
    ASSERT_TRUE(test::Ok(WriteIndex(RunWide().StartDir)));
    ASSERT_TRUE(test::Ok(LoadCatalog(Catalog(), test::NoDialogs())));
    ASSERT_TRUE(test::Ok(LoadCleanupList(cleanup)));
    // Only the heroes made here are looked at.
    for (const auto& e : fs::directory_iterator(dir.File("helden"))) fs::remove(e.path());
  }
  void TearDown() override { ReleaseCatalog(Catalog()); }

  // Makes one hero with this seed; the path of its file.
  std::string Make(int seed, const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"--random", "--seed", std::to_string(seed), "--quiet"};
    args.insert(args.end(), more.begin(), more.end());
    std::ostringstream out, err;
    const int code = cli::RunCreate(args, out, err);
    EXPECT_EQ(code, 0) << "seed " << seed << ": " << err.str();
    std::string path = out.str();
    if (!path.empty() && path.back() == '\n') path.pop_back();
    return path;
  }

  test::TTempDir dir;
  std::vector<std::string> cleanup;
};

// The 500 seeds in 20 runs of 25, so that the test runner spreads them over the processors and
// each run stays short under the sanitizers.
constexpr int kSeedsPerRun = 25;
constexpr int kRuns = 20;

class RandomHeroSeeds : public RandomHeroes, public ::testing::WithParamInterface<int> {};

TEST_P(RandomHeroSeeds, EveryHeroPassesEveryStepAndEveryReader) {
  const std::regex placeholder("![a-z0-9]+!");
  std::set<std::string> races, professions;
  int spellcasters = 0;
  const int first = 1 + GetParam() * kSeedsPerRun;
  for (int seed = first; seed < first + kSeedsPerRun; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const std::string path = Make(seed);
    ASSERT_TRUE(fs::exists(path)) << path;

    // "show" reads it completely.
    std::ostringstream shown, showErr;
    EXPECT_EQ(cli::RunShow({path}, shown, showErr), 0) << showErr.str();
    // "resave" writes it back byte for byte.
    const std::string copy = dir.File("resave.he4");
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunResave({path, copy}, out, err), 0) << err.str();
    EXPECT_EQ(Bytes(copy), Bytes(path));
    fs::remove(copy);

    theld hero{Catalog()};
    THeroLoadInfo info;
    ASSERT_TRUE(test::Ok(LoadHero(hero, path, &info)));
    EXPECT_TRUE(info.skipped.empty());
    // The checks of step 2: the account at 0, the disadvantages and bad traits within their limits.
    EXPECT_EQ(hero.gpKonto, 0);
    EXPECT_LE(hero.nachteilsGP, RunWide().MaxNachteilGP);
    EXPECT_LE(hero.schlechteEigenschaftenGP, RunWide().MaxSchlechteEigenschaftenGP);
    EXPECT_LE(hero.eigenschaftsGP, AttributeGPLimit(110, RunWide().ProzentEigenschaftenGP));
    // No item the hero holds has lost its prerequisite.
    const TStep2Failing failing = ItemsLosingPrerequisites(hero);
    EXPECT_TRUE(failing.vns.empty() && failing.sfs.empty()) << failing.vns.size() << " " << failing.sfs.size();
    // Attributes stay within what step 2 may buy; a name was drawn; the appearance rolled.
    for (int a = kMU; a <= kKK; ++a) {
      EXPECT_GE(hero.werte[a].base, 8);
      EXPECT_LE(hero.werte[a].base, 14);
    }
    EXPECT_FALSE(hero.name.empty());
    EXPECT_FALSE(hero.haarfarbe.empty());
    EXPECT_GT(hero.groesseCm, 0);

    // The sheet leaves no placeholder unfilled.
    const std::string sheet = dir.File("bogen.rtf");
    ASSERT_TRUE(test::Ok(GenerateSheet(hero, "Standard.rtf", sheet, cleanup)));
    const std::string rtf = Bytes(sheet);
    std::smatch left;
    EXPECT_FALSE(std::regex_search(rtf, left, placeholder)) << left.str();
    fs::remove(sheet);

    races.insert(hero.rasseName);
    professions.insert(hero.professionName);
    if (hero.zauberart) ++spellcasters;
  }
  // The seeds reach the whole index, not one corner of it.
  EXPECT_GE(races.size(), 3u);
  EXPECT_GE(professions.size(), 5u);
  EXPECT_GT(spellcasters, 0);
}

INSTANTIATE_TEST_SUITE_P(FiveHundredSeeds, RandomHeroSeeds, ::testing::Range(0, kRuns));

TEST_F(RandomHeroes, TheSameSeedGivesTheSameHeroesByteForByte) {
  std::vector<std::string> first;
  for (int seed : {11, 12})
    first.push_back(Bytes(Make(seed, {"--out", dir.File("a" + std::to_string(seed) + ".he4")})));
  EXPECT_NE(first[0], first[1]);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(Bytes(Make(11 + i, {"--out", dir.File("b" + std::to_string(i) + ".he4")})), first[i]);

  // Several heroes of one run: each printed, none over another, the same again with the same seed.
  std::ostringstream out1, err1, out2, err2;
  ASSERT_EQ(cli::RunCreate({"--random", "--seed", "9", "--count", "4", "--quiet"}, out1, err1), 0) << err1.str();
  std::vector<std::string> paths, contents;
  std::istringstream lines(out1.str());
  for (std::string p; std::getline(lines, p);) {
    paths.push_back(p);
    contents.push_back(Bytes(p));
  }
  ASSERT_EQ(paths.size(), 4u);
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), 4u);
  for (const auto& p : paths) fs::remove(p);
  ASSERT_EQ(cli::RunCreate({"--random", "--seed", "9", "--count", "4", "--quiet"}, out2, err2), 0) << err2.str();
  EXPECT_EQ(out2.str(), out1.str());
  for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(Bytes(paths[i]), contents[i]) << paths[i];
}

// One run of many heroes draws them one after another from one generator, on other sequences than
// one hero per seed: seed 1 with 40 heroes made a hero whose opposite element was unknown while it
// was made, and heroes holding special abilities whose talents were never raised. Every hero of
// the run resaves byte for byte, and every special ability it bought has its prerequisite met.
TEST_F(RandomHeroes, EveryHeroOfALongRunResavesAndMeetsItsPrerequisites) {
  std::ostringstream out, err;
  ASSERT_EQ(cli::RunCreate({"--random", "--seed", "1", "--count", "40", "--quiet"}, out, err), 0) << err.str();
  std::istringstream lines(out.str());
  int heroes = 0;
  for (std::string path; std::getline(lines, path); ++heroes) {
    SCOPED_TRACE(path);
    const std::string copy = dir.File("resave.he4");
    std::ostringstream resaved, resaveErr;
    ASSERT_EQ(cli::RunResave({path, copy}, resaved, resaveErr), 0) << resaveErr.str();
    EXPECT_EQ(Bytes(copy), Bytes(path));
    theld hero{Catalog()};
    ASSERT_TRUE(test::Ok(LoadHero(hero, path)));
    for (const TSF* s : UnmetBoughtSF(hero)) ADD_FAILURE() << s->name << " " << s->detail1;
  }
  EXPECT_EQ(heroes, 40);
}

}  // namespace
}  // namespace ormel
