// Hair and eye colours, height and weight from the tables the hero carries from its race.
#include <gtest/gtest.h>

#include "base/random.h"
#include "editor/appearance.h"
#include "editor/drawscript.h"
#include "rules/enginefixture.h"

namespace ormel {
namespace {

using test::TDrawScript;

// Checks the functions that choose hair colour, eye colour and weight, mostly with scripted draws
// so that each result is exact. A draw counts from 0 while rolls and tables count from 1, so draw
// 4 means entry 5. TDrawScript also records the range of each draw, which shows what die was used
// and whether one was rolled at all. Two loops with the program's own seeded generator then check
// that results stay within the possible values.
TEST(MatchingEyes, EveryHairRuleAtTheEdgesOfItsRolls) {
  struct Case {
    const char* hair;
    int roll;  // the d20
    const char* eyes;
  } cases[] = {
      {"schwarz", 16, "schwarz"},    {"blauschwarz", 17, "dunkelbraun"},
      {"braun", 7, "schwarz"},       {"dunkelbraun", 8, "dunkelbraun"},
      {"mittelbraun", 14, "braun"},  {"braun", 18, "grün"},
      {"braun", 20, "blau"},         {"hellbraun", 4, "braun"},
      {"dunkelblond", 5, "grün"},    {"hellbraun", 9, "graugrün"},
      {"hellbraun", 13, "graublau"}, {"dunkelblond", 17, "blau"},
      {"blond", 3, "grün"},          {"hellblond", 4, "braun"},
      {"blond", 8, "grau"},          {"rotblond", 15, "graublau"},
      {"blond", 19, "blau"},         {"weißblond", 10, "blau"},
      {"weiß", 11, "graublau"},      {"weiß", 14, "grau"},
      {"weißblond", 17, "graugrün"}, {"weiß", 20, "blau"},
      {"kupferrot", 10, "grün"},     {"rot", 11, "graugrün"},
      {"brandrot", 15, "grau"},      {"scharlachrot", 18, "graublau"},
      {"dunkelrot", 20, "blau"},     {"albino", 18, "rot"},
      {"ALBINO", 19, "violett"},     {"Albino", 20, "weiß"},
  };
  for (const Case& c : cases) {
    TDrawScript d({c.roll - 1});
    EXPECT_EQ(MatchingEyeColour(c.hair, d.Draw()), c.eyes) << c.hair << " " << c.roll;
    // Exactly one d20 per hair colour, also where the rule has few outcomes.
    EXPECT_EQ(d.Ranges(), std::vector<int>{20}) << c.hair;
  }
  // "rotblond" follows the blond rule only ("ond" is no "rot"); hair no rule knows gives blue
  // without a roll, and so does an exact rule met in another letter case.
  TDrawScript none({});
  for (const char* hair : {"kahl", "Schwarz", "grau", ""}) EXPECT_EQ(MatchingEyeColour(hair, none.Draw()), "blau");
}

TEST(MatchingEyes, WithTheProgramsGenerator) {
  // A fixed seed gives the same 200 rounds in every run.
  SeedRandom(3);
  for (int i = 0; i < 200; ++i) {
    const std::string black = MatchingEyeColour("schwarz");
    EXPECT_TRUE(black == "schwarz" || black == "dunkelbraun") << black;
    const std::string albino = MatchingEyeColour(i % 2 ? "albino" : "ALBINO");
    EXPECT_TRUE(albino == "rot" || albino == "violett" || albino == "weiß") << albino;
  }
}

class RaceTables : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetCatalog();
    test::CatVN("N_FET", "Fettleibig", -7);
    // The tables are filled from 1 to 20; each entry carries its own number, so a result names the
    // entry that was read.
    for (int i = 1; i <= 20; ++i) {
      hero.haarfarben[i] = "haar" + std::to_string(i);
      hero.augenfarben[i] = "auge" + std::to_string(i);
    }
    // Makes the plain weight easy to follow: 180 - 110 = 70.
    hero.gewichtsabzug = 110;
  }
  theld hero{Catalog()};
};

TEST_F(RaceTables, HairOfOneOrTwoColours) {
  TDrawScript plain({4});
  EXPECT_EQ(RollHairColour(hero, plain.Draw()), "haar5");  // one roll without stripes
  EXPECT_TRUE(plain.AllUsed());
  hero.gestreift = true;
  TDrawScript two({2, 4});
  EXPECT_EQ(RollHairColour(hero, two.Draw()), "haar3 / haar5");
  // Two equal rolls give the colour once, not "haar7 / haar7".
  TDrawScript same({6, 6});
  EXPECT_EQ(RollHairColour(hero, same.Draw()), "haar7");
  // A hero without race tables gets no colour.
  theld bare{Catalog()};
  TDrawScript empty({0});
  EXPECT_EQ(RollHairColour(bare, empty.Draw()), "");
}

TEST_F(RaceTables, EyesFromTheTable) {
  // The highest draw must still reach the last entry, 20.
  TDrawScript d({19});
  EXPECT_EQ(RollEyeColour(hero, d.Draw()), "auge20");
  EXPECT_EQ(d.Ranges(), std::vector<int>{20});
}

TEST_F(RaceTables, WeightFromHeightAndTheFatFactor) {
  // Without the disadvantage nothing is drawn; the empty script would report a draw as a failure.
  TDrawScript none({});
  EXPECT_EQ(WeightForHeight(hero, 180, none.Draw()), 70);
  test::GiveVN(hero, "N_FET");
  // The draw is a fraction r of 1 << 20 and the weight is multiplied by 1 + r / 2, so r = 0 leaves
  // 70.
  TDrawScript low({0});
  EXPECT_EQ(WeightForHeight(hero, 180, low.Draw()), 70);
  // 70 * 1.25 is 87.5, which is rounded to 88.
  TDrawScript half({1 << 19});  // r = 0.5: 70 * 1.25
  EXPECT_EQ(WeightForHeight(hero, 180, half.Draw()), 88);
  // The factor stays just below 1.5, and rounding still brings the result to 105, the upper bound
  // of the loop below.
  TDrawScript high({(1 << 20) - 1});  // r just below 1
  EXPECT_EQ(WeightForHeight(hero, 180, high.Draw()), 105);
  SeedRandom(11);
  for (int i = 0; i < 200; ++i) {
    const int w = WeightForHeight(hero, 180);
    EXPECT_TRUE(w >= 70 && w <= 105) << w;
  }
}

}  // namespace
}  // namespace ormel
