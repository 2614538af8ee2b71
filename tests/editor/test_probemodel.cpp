// The model of the window "Probe" on a sample hero: what it offers, how the choice, the
// difficulty and the last roll behave when the hero or its values change.
#include <gtest/gtest.h>

#include "base/random.h"
#include "base/runwide.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "editor/probemodel.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

// Both heroes are members, so they are constructed on the catalog before SetUp loads it and are
// filled from their files only afterwards. Each test gets fresh heroes, while the catalog and the
// start directory are shared by the whole program.
class ProbeModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RunWide().StartDir = test::SampleDir() + "/";
    test::TScriptedDialogs quiet;
    ASSERT_TRUE(test::Ok(LoadCatalog(Catalog(), quiet)));
    for (const auto& [h, name] : {std::pair{&alrik, "Alrik_Eisenfaust"}, std::pair{&yasinde, "Yasinde_Lichtfinger"}}) {
      ASSERT_TRUE(test::Ok(LoadHero(*h, test::SampleDir() + "/helden/" + name + ".he4")));
      h->generierung = false;
      UpdateAllCosts(*h);
      h->ComputeDerived();
    }
  }
  // Runs while the two heroes still exist, since members are destroyed after TearDown. It resets
  // the shared state for the next test.
  void TearDown() override {
    ReleaseCatalog(Catalog());
    RunWide().StartDir.clear();
  }
  theld alrik{Catalog()}, yasinde{Catalog()};
};

TEST_F(ProbeModelTest, OffersTheHerosProbesAndKeepsTheChoiceWhileTheHeroStays) {
  TProbeModel m;
  EXPECT_FALSE(m.View().roll);  // no hero: nothing to roll
  EXPECT_FALSE(m.Roll());
  m.SetHero(&alrik);
  const TProbeView first = m.View();
  ASSERT_EQ(first.entries.size(), HeroProbes(alrik).size());
  EXPECT_EQ(first.selected, 0);
  EXPECT_EQ(first.entries[0], "Mut " + std::to_string(alrik.werte[kMU].current));

  ASSERT_TRUE(m.SelectId("T_KLET"));
  m.SetDifficulty(4);
  ASSERT_TRUE(m.Roll());
  // a raise elsewhere: the same probe with its new value, the roll kept
  TTalent& klet = *alrik.FindTalent("T_KLET");
  // The value is changed in the hero directly, without a call to the model. Passing the same
  // pointer to SetHero again then counts as a refresh, not as a change of hero.
  klet.value.current += 3;
  m.SetHero(&alrik);
  ASSERT_NE(m.Selected(), nullptr);
  EXPECT_EQ(m.Selected()->id, "T_KLET");
  EXPECT_EQ(m.Selected()->value, klet.value.current);
  EXPECT_TRUE(m.View().rolled);
  // Comparing with the chance at 4 shows that the difficulty survived the refresh too.
  EXPECT_EQ(m.View().chance, ProbeChance(*m.Selected(), 4).Percent());

  // another hero: the first probe again, no roll; a probe the hero lacks is not chosen
  m.SetHero(&yasinde);
  EXPECT_EQ(m.View().selected, 0);
  EXPECT_FALSE(m.View().rolled);
  // A refused id leaves the current choice at row 0 instead of clearing it.
  EXPECT_FALSE(m.SelectId("T_FLIE"));
  EXPECT_EQ(m.View().selected, 0);
  EXPECT_TRUE(m.SelectId("Z_TRUG"));
  EXPECT_EQ(m.Selected()->kind, TProbeKind::Spell);
  m.SetHero(nullptr);
  EXPECT_TRUE(m.View().entries.empty());
  EXPECT_EQ(m.Selected(), nullptr);
}

TEST_F(ProbeModelTest, DifficultyStaysInItsRangeAndATypedTextIsChecked) {
  TProbeModel m;
  m.SetHero(&alrik);
  // A number set by code is clamped to the range: 25 becomes 20, and -30 below becomes -10.
  m.SetDifficulty(25);
  EXPECT_EQ(m.Difficulty(), kMaxDifficulty);
  EXPECT_FALSE(m.View().raise);
  m.Raise();
  EXPECT_EQ(m.Difficulty(), kMaxDifficulty);
  m.SetDifficulty(-30);
  EXPECT_EQ(m.Difficulty(), kMinDifficulty);
  EXPECT_FALSE(m.View().lower);
  EXPECT_EQ(m.View().difficultyText, "Erleichterung 10");
  // Typed text is refused, not clamped: empty, a word, one past either end, a fraction, and a
  // number too large for a 32-bit int. The difficulty keeps its earlier value.
  for (const char* bad : {"", "drei", "21", "-11", "3.5", "99999999999"}) {
    const TStatus s = m.TypeDifficulty(bad);
    EXPECT_FALSE(s) << bad;
    EXPECT_EQ(s.Reason(), "Die Erschwernis ist eine ganze Zahl von -10 bis 20.");
    EXPECT_EQ(m.Difficulty(), kMinDifficulty);
  }
  EXPECT_TRUE(m.TypeDifficulty("+7"));
  EXPECT_EQ(m.Difficulty(), 7);
  // a new difficulty or probe forgets the roll
  ASSERT_TRUE(m.Roll());
  // Goes from 7 to 8, below the maximum, so the difficulty really changes and the roll is dropped.
  m.Raise();
  EXPECT_FALSE(m.View().rolled);
  ASSERT_TRUE(m.Roll());
  m.Select(1);
  EXPECT_FALSE(m.View().rolled);
}

TEST_F(ProbeModelTest, ViewOfARoll) {
  TProbeModel m;
  m.SetHero(&alrik);
  ASSERT_TRUE(m.SelectId("T_KLET"));
  // Seeding twice with the same number makes the model draw the same three dice as the test. No
  // other draw may come between the second seeding and the model's roll.
  SeedRandom(12);
  const std::array<int, 3> dice{Roll(20), Roll(20), Roll(20)};
  SeedRandom(12);
  ASSERT_TRUE(m.Roll());
  const TProbeView v = m.View();
  const TProbeResult r = EvaluateProbe(*m.Selected(), 0, dice);
  EXPECT_EQ(v.dice,
            (std::vector<std::string>{std::to_string(dice[0]), std::to_string(dice[1]), std::to_string(dice[2])}));
  EXPECT_EQ(v.result, ResultText(*m.Selected(), r));
  EXPECT_EQ(v.success, Succeeded(r.outcome));
  // A failed roll shows "-", while a probe on one die, as for KK below, shows an empty text.
  EXPECT_EQ(v.pointsLeft, Succeeded(r.outcome) ? std::to_string(r.pointsLeft) : "-");
  // One entry per difficulty from -10 to 20 gives 31. The index is the difficulty plus 10, so
  // entry 10 belongs to difficulty 0.
  EXPECT_EQ(v.curve.size(), 31u);
  EXPECT_EQ(v.curve[10], ProbeChance(*m.Selected(), 0).PerMille());
  const TProbe& p = *m.Selected();
  EXPECT_EQ(v.attributes, "MU " + std::to_string(p.values[0]) + ", GE " + std::to_string(p.values[1]) + ", KK " +
                              std::to_string(p.values[2]));

  ASSERT_TRUE(m.SelectId("KK"));
  ASSERT_TRUE(m.Roll());
  EXPECT_EQ(m.View().dice.size(), 1u);
  EXPECT_EQ(m.View().pointsLeft, "");
  // One die has 20 outcomes, so the successes are counted out of 20, not out of 20 * 20 * 20 =
  // 8000 as with three dice.
  EXPECT_EQ(m.View().fraction, std::to_string(ProbeChance(*m.Selected(), 0).successes) + " von 20 Würfen");
}

}  // namespace
}  // namespace ormel
