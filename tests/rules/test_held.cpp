// The hero model: construction, value look-up, derived values, level, GP balance, formulas.
#include "rules/held.h"

#include <gtest/gtest.h>

#include "rules/enginefixture.h"
#include "rules/vnprox.h"

namespace ormel {
namespace {

using namespace ormel::test;

// The catalog is reset before each test, so a test may add entries or change them freely. The
// combat talents differ in their last argument, and CombatTalentValuesByType expects different
// attack and parry rules for them: T_RAUF has "N", T_DOLC "A" and T_BOGE "F".
class HeroTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCatalog();
    CatTalent("T_RAUF", "Raufen", kGroupCombat, 'C', "N");
    CatTalent("T_RING", "Ringen", kGroupCombat, 'D', "N");
    CatTalent("T_DOLC", "Dolche", kGroupCombat, 'D', "A");
    CatTalent("T_BOGE", "Bogen", kGroupCombat, 'E', "F");
    CatTalent("T_KLET", "Klettern", kGroupPhysical, 'D', "MU/GE/KK");
    CatTalent("S_KUSL", "Kusliker Zeichen", kGroupScripts, 'A', "KL/KL/FF");
    CatTalent("S_TULA", "Tulamidya", kGroupScripts, 'B', "KL/KL/FF");
  }
};

// The hero works on its own copies of the talents. The same id must lead to two different objects,
// otherwise a change to the hero would reach the catalog.
TEST_F(HeroTest, ConstructionCopiesEveryCatalogTalentReset) {
  Catalog().FindTalent("T_KLET")->value.current = 7;
  theld h{Catalog()};
  EXPECT_EQ(h.talente.count(), Catalog().talente.count());
  TTalent* t = h.FindTalent("T_KLET");
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t, Catalog().FindTalent("T_KLET"));
  EXPECT_EQ(t->value.base, 0);
  EXPECT_EQ(t->value.maximum, 99);
  EXPECT_EQ(h.name, "Alrik");
  EXPECT_EQ(h.bogenVorlage, "Standard.rtf");
  EXPECT_FALSE(h.generierung);
  EXPECT_EQ(h.letzteSprache, nullptr);
  for (const TWert& w : h.werte) EXPECT_EQ(w.minimum, -99);
}

// After the reset each of the eight attributes is 8 and SO is 1. The expected numbers follow from
// that: LEP is (2*8 + 8) / 2 = 12, and the attack base is (8 + 8 + 8) / 5 = 4.8, rounded to 5.
TEST_F(HeroTest, NewHeroBaseValuesAfterReset) {
  theld h{Catalog()};
  h.ResetAttributes();
  h.ComputeDerived();
  EXPECT_EQ(h.werte[kLEP].base, 12);
  EXPECT_EQ(h.werte[kASP].base, 12);
  EXPECT_EQ(h.werte[kAUP].base, 12);
  EXPECT_EQ(h.werte[kATBAS].base, 5);
  EXPECT_EQ(h.werte[kPABAS].base, 5);
  EXPECT_EQ(h.werte[kFKBAS].base, 5);
  EXPECT_EQ(h.werte[kMR].base, 5);
  EXPECT_EQ(h.werte[kINI].base, 6);
  EXPECT_EQ(h.werte[kSO].current, 1);
  EXPECT_EQ(h.gebTag, 1);
  EXPECT_EQ(h.gebMonat, 1);
}

TEST_F(HeroTest, DerivedBaseRoundsHalfUp) {
  struct Case {
    int mu, ge, kk, atbas;
  };
  for (Case c : {Case{13, 12, 12, 7}, Case{13, 13, 12, 8}, Case{10, 10, 10, 6}, Case{8, 8, 9, 5}}) {
    theld h{Catalog()};
    h.ResetAttributes();
    h.werte[kMU].base = c.mu;
    h.werte[kGE].base = c.ge;
    h.werte[kKK].base = c.kk;
    h.ComputeDerived();
    EXPECT_EQ(h.werte[kATBAS].base, c.atbas) << c.mu << "/" << c.ge << "/" << c.kk;
  }
}

// KO starts at 8, so 8 + 2 - 1 + 1 = 10, and the derived LEP must use this new sum and not the
// stale 55. The bonus of 2 raises the current LEP but has no part in the maximum.
TEST_F(HeroTest, ComponentSumsAndModifiersReachCurrent) {
  theld h{Catalog()};
  h.ResetAttributes();
  h.werte[kKO].race = 2;
  h.werte[kKO].modifier = -1;
  h.werte[kKO].purchased = 1;
  h.werte[kLEP].profession = 3;
  h.werte[kLEP].bonus = 2;
  h.werte[kKO].current = 55;  // ignored: current is recomputed
  h.ComputeDerived();
  EXPECT_EQ(h.werte[kKO].current, 10);
  // LEP base = RoundHalfUp((2*10 + 8) / 2) = 14, + profession 3 + bonus 2
  EXPECT_EQ(h.werte[kLEP].current, 19);
  // maximum: base 14 + KO/2 5 + profession 3
  EXPECT_EQ(h.werte[kLEP].maximum, 22);
}

// The level depends on the points spent, apGesamt minus apKonto, so the 40 unspent points must not
// count. Each level needs 100 points more than the step before it: 100, then 200, 300 and 400 give
// the thresholds 100, 300, 600 and 1000. A negative amount stays at level 1.
TEST_F(HeroTest, LevelThresholds) {
  struct Case {
    int spent, level;
  };
  for (Case c : {Case{0, 1}, Case{99, 1}, Case{100, 2}, Case{299, 2}, Case{300, 3}, Case{599, 3}, Case{600, 4},
                 Case{999, 4}, Case{1000, 5}, Case{-50, 1}}) {
    theld h{Catalog()};
    h.apGesamt = c.spent + 40;
    h.apKonto = 40;
    h.UpdateLevel();
    EXPECT_EQ(h.stufe, c.level) << c.spent;
  }
}

// The kind does not depend on the order of acquisition: V_VIZ with V_VOZ gives 'Z' both ways
// round. V_VIZ yields to V_VOZ and to V_HLZ, and a hero with none of them is 'N'.
TEST_F(HeroTest, SpellCasterKindLaterTestWins) {
  struct Case {
    std::vector<std::string> ids;
    char kind;
  };
  for (const Case& c : {Case{{}, 'N'}, Case{{"V_VIZ"}, 'V'}, Case{{"V_HLZ"}, 'H'}, Case{{"V_VIZ", "V_VOZ"}, 'Z'},
                        Case{{"V_VOZ", "V_VIZ"}, 'Z'}, Case{{"V_VIZ", "V_HLZ"}, 'H'}}) {
    theld h{Catalog()};
    h.ResetAttributes();
    for (const auto& id : c.ids) GiveVN(h, id);
    h.ComputeDerived();
    EXPECT_EQ(h.zauberart, c.kind);
  }
}

// ValueOf returns a pointer to the hero's own record, so the checks compare addresses and not
// numbers. A spell that exists only in the catalog gives nullptr until the hero has a copy, and
// again after the copy is removed.
TEST_F(HeroTest, ValueOfLooksUpAttributesDerivedTalentsReadingAndSpells) {
  CatSpell("Z_ARCA", "Arcanovi", 'E', "KL/KL/CH", "P_MAG");
  theld h{Catalog()};
  h.ResetAttributes();
  h.ComputeDerived();
  EXPECT_EQ(h.ValueOf("KL"), &h.werte[kKL]);
  EXPECT_EQ(h.ValueOf("INI"), &h.werte[kINI]);
  EXPECT_EQ(h.ValueOf("T_KLET"), &h.FindTalent("T_KLET")->value);
  EXPECT_EQ(h.ValueOf("Z_ARCA"), nullptr);
  TZauber* z = h.AddSpellCopy("Z_ARCA");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(h.ValueOf("Z_ARCA"), &z->value);
  EXPECT_TRUE(h.Has("Z_ARCA"));
  EXPECT_EQ(h.ValueOf("V_VOZ"), nullptr);
  // "T_LESS": the script with the highest value, the first of equal ones
  TTalent* kusl = h.FindTalent("S_KUSL");
  TTalent* tula = h.FindTalent("S_TULA");
  kusl->value.current = 4;
  tula->value.current = 4;
  EXPECT_EQ(h.ValueOf("T_LESS"), &kusl->value);
  tula->value.current = 6;
  EXPECT_EQ(h.ValueOf("T_LESS"), &tula->value);
  h.RemoveSpell(z);
  EXPECT_EQ(h.ValueOf("Z_ARCA"), nullptr);
  EXPECT_FALSE(h.Has("Z_ARCA"));
}

// The attack base is (13 + 12 + 12) / 5 = 7.4, so 7. T_DOLC puts its whole value of 5 into the
// attack and has no parry. T_RAUF splits its 6 by the attack share: 2 go to the attack and the
// other 4 to the parry. T_BOGE builds on the ranged base kFKBAS.
TEST_F(HeroTest, CombatTalentValuesByType) {
  theld h{Catalog()};
  h.ResetAttributes();
  SetAttributes(h, {13, 8, 12, 8, 14, 12, 8, 12});
  h.FindTalent("T_DOLC")->value.current = 5;
  TTalent* rauf = h.FindTalent("T_RAUF");
  rauf->value.current = 6;
  rauf->attackShare = 2;
  h.FindTalent("T_BOGE")->value.current = 4;
  h.ComputeDerived();
  // These are copies taken before V_ENT and SF_WASP are given, so the later check of fk + 6
  // measures against the state without them.
  const int at = h.werte[kATBAS].current, pa = h.werte[kPABAS].current, fk = h.werte[kFKBAS].current;
  EXPECT_EQ(at, 7);
  EXPECT_EQ(h.FindTalent("T_DOLC")->attack, at + 5);
  EXPECT_EQ(h.FindTalent("T_DOLC")->parry, 0);
  EXPECT_EQ(rauf->attack, at + 2);
  EXPECT_EQ(rauf->parry, pa + 6 - 2);
  EXPECT_EQ(h.FindTalent("T_BOGE")->attack, fk + 4);
  GiveVN(h, "V_ENT");
  GiveSF(h, "SF_WASP", "WFBOG", "T_BOGE");
  h.ComputeDerived();
  EXPECT_EQ(h.FindTalent("T_BOGE")->attack, fk + 6);
  EXPECT_EQ(h.FindTalent("T_BOGE")->attackBonus, 1);
  EXPECT_EQ(h.FindTalent("T_BOGE")->parryBonus, 1);
  EXPECT_EQ(h.FindTalent("T_DOLC")->attackBonus, 0);
}

// Three styles bear on T_RING, yet its bonuses stop at 2. The bonuses are kept beside attack and
// parry and not added in: with a parry bonus of 2 the parry is only 1 above the base, and that
// point comes from V_SCH.
TEST_F(HeroTest, UnarmedStylesAreCappedAtTwo) {
  theld h{Catalog()};
  h.ResetAttributes();
  GiveSF(h, "SF_WLBO");
  GiveSF(h, "SF_WLUN");
  GiveSF(h, "SF_WLGL", "T_RING");
  GiveVN(h, "V_SCH");
  h.ComputeDerived();
  TTalent* ring = h.FindTalent("T_RING");
  const int parryWithout = h.werte[kPABAS].current;
  EXPECT_EQ(ring->attackBonus, 2);
  EXPECT_EQ(ring->parryBonus, 2);
  EXPECT_EQ(ring->parry, parryWithout + 1);  // "V_SCH"
  EXPECT_EQ(h.FindTalent("T_RAUF")->attackBonus, 0);
  // a "SF_WLGL" for brawling counts for "T_RAUF"
  h.sf.Clear();
  GiveSF(h, "SF_WLHA");
  GiveSF(h, "SF_WLGL", "T_RAUF");
  GiveSF(h, "SF_WLME");
  // Clear empties the container directly, so the list string is rebuilt from the new abilities
  // before the derived values are formed.
  h.RebuildSFList();
  h.ComputeDerived();
  EXPECT_EQ(h.FindTalent("T_RAUF")->attackBonus, 2);
  EXPECT_EQ(h.FindTalent("T_RING")->attackBonus, 0);
}

// Rules that tie one value to several items. The two stages of SF_AUSW add 6 to the parry base for
// ausweichen, and aspVerlust is taken off the current ASP, 12 - 3 = 9. The limits of V_VER move
// with SO and must be renewed by ComputeDerived: 4 to 14 at SO 9, then 1 to 10 at SO 3 with V_SOZ.
// The pointers nim and ver are used after more items were added, so adding must not move the
// items.
TEST_F(HeroTest, SpecialDerivedRules) {
  theld h{Catalog()};
  h.ResetAttributes();
  h.werte[kSO].base = 9;
  h.werte[kMR].modifier = -2;
  TVN* nim = GiveVN(h, "N_NIM");
  TVN* ver = GiveVN(h, "V_VER");
  GiveVN(h, "N_FET");
  GiveSF(h, "SF_AUSW1");
  GiveSF(h, "SF_AUSW2");
  h.aspVerlust = 3;
  h.ComputeDerived();
  EXPECT_EQ(h.werte[kAUP].current, 6);  // RoundHalfUp(12 / 2)
  EXPECT_EQ(nim->maxLevel, h.werte[kMR].current + 2);
  EXPECT_EQ(ver->maxLevel, 14);
  EXPECT_EQ(ver->lowerLimit, 4);
  EXPECT_EQ(h.ausweichen, h.werte[kPABAS].current + 6);
  EXPECT_EQ(h.werte[kASP].current, 12 - 3);
  GiveVN(h, "V_SOZ");
  h.werte[kSO].base = 3;
  h.ComputeDerived();
  EXPECT_EQ(ver->maxLevel, 10);
  EXPECT_EQ(ver->lowerLimit, 1);
}

// The maximum of LEP takes half of KO rounded down, 11 / 2 = 5, and the level 3 of V_HLE. For ASP
// the whole CH counts, and for AUP twice KO, 22. SF_GEFS adds half of CH again, but rounded up: 13
// / 2 = 6.5 gives 7. Race, culture and similar components raise the maximum as well.
TEST_F(HeroTest, PurchaseLimits) {
  CatSF("SF_GEFS", "Gefäß der Sterne", 400);
  theld h{Catalog()};
  h.ResetAttributes();
  h.werte[kCH].base = 13;
  h.werte[kKO].base = 11;
  h.werte[kASP].race = 2;
  h.werte[kAUP].culture = 1;
  GiveVN(h, "V_HLE", {}, 3);
  h.ComputeDerived();
  const TWert& lep = h.werte[kLEP];
  EXPECT_EQ(lep.maximum, lep.base + 5 + 3);
  EXPECT_EQ(h.werte[kASP].maximum, 13 + h.werte[kASP].base + 2);
  EXPECT_EQ(h.werte[kAUP].maximum, h.werte[kAUP].base + 22 + 1);
  GiveSF(h, "SF_GEFS");
  h.ComputeDerived();
  EXPECT_EQ(h.werte[kASP].maximum, 13 + h.werte[kASP].base + 2 + 7);  // RoundHalfUp(6.5)
}

// Components at the ends of 32 bits (more than any file may bring in) with every derived rule in
// play: the arithmetic runs wider and the results are held at the ends of the range, where a
// wrapped sum would make the MR of a hero with MU 2147483647 negative. The sanitizer build sees
// any overflow that is left.
TEST_F(HeroTest, DerivedValuesDoNotOverflowAtTheEndsOfTheRange) {
  CatSF("SF_GEFS", "Gefäß der Sterne", 400);
  for (int32_t extreme : {INT32_MAX, INT32_MIN}) {
    theld h{Catalog()};
    h.ResetAttributes();
    for (TWert& w : h.werte) {
      w.base = w.race = w.culture = w.profession = w.modifier = w.purchased = w.bonus = extreme;
    }
    for (TDaten* d : h.talente.Items()) {
      auto* t = static_cast<TTalent*>(d);
      t->value.current = extreme;
      // Halving comes before the sign change, because the negative of INT32_MIN does not fit into
      // 32 bits.
      t->attackShare = -(extreme / 2);
    }
    GiveVN(h, "V_ENT");
    GiveVN(h, "V_SCH");
    GiveVN(h, "N_NIM");
    GiveVN(h, "V_VER");
    GiveVN(h, "N_FET");
    GiveVN(h, "V_HLE", {}, extreme);
    GiveSF(h, "SF_AUSW1");
    GiveSF(h, "SF_AUSW2");
    GiveSF(h, "SF_AUSW3");
    GiveSF(h, "SF_GEFS");
    GiveSF(h, "SF_WASP", "WFBOG", "T_BOGE");
    // The loss is subtracted, so it takes the opposite sign and pushes ASP further past the end of
    // the range instead of back into it.
    h.aspVerlust = extreme == INT32_MAX ? INT32_MIN : INT32_MAX;
    h.RebuildLists();
    h.ComputeDerived();
    for (int i = kMU; i <= kSO; ++i) EXPECT_EQ(h.werte[i].current, extreme) << kWertCodes[i];
    // MR base from (MU + KL + KO) / 5 computed without wrapping, then the six components.
    EXPECT_EQ(h.werte[kMR].base, RoundHalfUp(3.0 * extreme / 5.0));
    // The base is only about three fifths of the extreme. The other components, each at the
    // extreme, carry the sum far outside 32 bits, so the result has to rest exactly at the end of
    // the range.
    EXPECT_EQ(h.werte[kMR].current, extreme);
    EXPECT_EQ(h.werte[kLEP].maximum, extreme);
    EXPECT_EQ(h.werte[kASP].current, extreme);
    EXPECT_EQ(h.FindTalent("T_DOLC")->attack, extreme);
    EXPECT_EQ(h.ausweichen, ClampToInt32(static_cast<long long>(extreme) + 9));  // three stages of +3
  }
}

// The traits sum to -6 + 7 - 5 = -4, which gives 4 GP back. The account is then 110 + 4 - 65 - 4 -
// 4 = 41. The attributes cost 64 and SO 1, and SF_AUSW1 costs 160 / 50 = 3.2, rounded up to 4.
TEST_F(HeroTest, GPBalanceCountsTraitsAttributesAbilitiesAndUpgrades) {
  TVN* bad = CatVN("N_NEU", "Neugier", -1, 6);
  bad->badTrait = true;
  CatVN("V_BEG", "Begabung", 7);
  CatVN("N_ARR", "Arroganz", -5);
  TSF* ausw = CatSF("SF_AUSW1", "Ausweichen I", 160);
  CatSF("SF_KULT", "Kulturkunde", 100);
  theld h{Catalog()};
  h.ResetAttributes();
  h.verfuegbareGP = 110;
  GiveVN(h, "N_NEU");
  GiveVN(h, "V_BEG");
  GiveVN(h, "N_ARR");
  GiveSF(h, "SF_AUSW1");
  // A fixed ability came with the hero's origin or otherwise without payment, so its 100 AP must
  // not appear in the account.
  TSF* fixedOne = GiveSF(h, "SF_KULT");
  fixedOne->fixed = true;
  h.aufruestGP = 4;
  (void)ausw;
  const int account = h.GPBalance();
  // 110 - (-6 + 7 - 5) - (8*8 + 1) - RoundUp(160/50) - 4
  EXPECT_EQ(account, 110 + 4 - 65 - 4 - 4);
  EXPECT_EQ(h.gpKonto, account);
  EXPECT_EQ(h.eigenschaftsGP, 64);
  // Both disadvantages count here, 6 + 5 = 11. The next total takes only those marked badTrait,
  // which leaves the 6 of N_NEU.
  EXPECT_EQ(h.nachteilsGP, 11);
  EXPECT_EQ(h.schlechteEigenschaftenGP, 6);
}

// The surcharge applies at SO 9 but not at SO 7. The last check also shows that N_ALB has no price
// of its own here, so the difference of 2 at SO 9 is the surcharge alone.
TEST_F(HeroTest, HighSocialStatusWithAlbinismCostsMore) {
  theld h{Catalog()};
  h.ResetAttributes();
  h.werte[kSO].base = 9;
  const int without = h.GPBalance();
  GiveVN(h, "N_ALB");
  EXPECT_EQ(without - h.GPBalance(), 2);  // SO 9 costs 11 GP instead of 9
  h.werte[kSO].base = 7;
  const int at7 = h.GPBalance();
  // Clearing the container does not go through the hero, so the list of advantages is rebuilt by
  // hand before the balance is formed again.
  h.vn.Clear();
  h.RebuildVNList();
  EXPECT_EQ(h.GPBalance(), at7);
}

// The detail names either one talent or, in brackets, a whole talent group. "[TG_1]" covers T_KLET
// through its group but not the combat talent T_RAUF, and "[TG_7]" covers the script S_TULA. N_UNT
// and N_UNG both lead to an inability.
TEST_F(HeroTest, AptitudeAndInabilityByTalentOrGroup) {
  theld h{Catalog()};
  EXPECT_FALSE(h.HasAptitude("T_KLET"));
  GiveVN(h, "V_BTG", "[TG_1]");
  EXPECT_TRUE(h.HasAptitude("T_KLET"));
  EXPECT_FALSE(h.HasAptitude("T_RAUF"));
  GiveVN(h, "N_UNT", "T_RAUF");
  EXPECT_TRUE(h.HasInability("T_RAUF"));
  EXPECT_FALSE(h.HasInability("T_KLET"));
  GiveVN(h, "N_UNG", "[TG_7]");
  EXPECT_TRUE(h.HasInability("S_TULA"));
}

// Without a fitting style the maneuver costs five times its price, 5 * 50 = 250. One style of the
// comma-separated list is enough for the plain 50. An unknown id costs 0.
TEST_F(HeroTest, ManeuverPriceDependsOnStyle) {
  auto* m = Catalog().manoever.Add(std::make_unique<TManoever>());
  m->id = "MV_GRIF";
  m->name = "Griff";
  m->ap = 50;
  m->styles = "SF_WLGL,SF_WLHA";
  theld h{Catalog()};
  EXPECT_EQ(h.ManeuverCost("MV_GRIF"), 250);
  EXPECT_EQ(h.ManeuverCost("MV_NONE"), 0);
  GiveSF(h, "SF_WLHA");
  EXPECT_EQ(h.ManeuverCost("MV_GRIF"), 50);
  h.AddManeuverCopy(*m);
  EXPECT_TRUE(h.Has("MV_GRIF"));
  h.RemoveManeuver(h.FindManeuver("MV_GRIF"));
  EXPECT_FALSE(h.Has("MV_GRIF"));
}

// The copy does not take over the catalog's cost factor of 3.0 but starts at 1.0. DetachSpell
// hands the ownership to the caller and AppendSpell takes it back, so the same object returns and
// z stays valid throughout, even while the hero does not hold it.
TEST_F(HeroTest, SpellCopyDetachAndAppend) {
  CatSpell("Z_FLIM", "Flim Flam", 'A', "KL/IN/FF", "P_MAG");
  Catalog().FindSpell("Z_FLIM")->costFactor1 = 3.0;
  theld h{Catalog()};
  EXPECT_EQ(h.AddSpellCopy("Z_NONE"), nullptr);
  TZauber* z = h.AddSpellCopy("Z_FLIM");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->costFactor1, 1.0);
  EXPECT_EQ(z->value.maximum, 99);
  std::unique_ptr<TZauber> taken = h.DetachSpell(z);
  EXPECT_EQ(taken.get(), z);
  EXPECT_EQ(h.zauber.count(), 0);
  EXPECT_EQ(h.zauberliste, ",");
  EXPECT_EQ(h.DetachSpell(z), nullptr);  // no longer the hero's
  EXPECT_EQ(h.AppendSpell(std::move(taken)), z);
  EXPECT_EQ(h.FindSpell("Z_FLIM"), z);
  EXPECT_EQ(h.zauberliste, ",Z_FLIM,");
}

// Division results are rounded to two decimals before they are used further: 2/3 gives 0.67, and
// times 3 that is 2.01. What follows the first minus is taken as one operand, so 10-4-3 is 10 - (4
// - 3) = 9. A comma or a point marks decimals, results are held at 1e9, and division by zero or
// unreadable text gives 0.
TEST_F(HeroTest, FormulaEvaluation) {
  theld h{Catalog()};
  h.ResetAttributes();
  h.werte[kKL].base = 12;
  h.ComputeDerived();
  struct Case {
    const char* text;
    double value;
  };
  for (Case c :
       {Case{"5", 5}, Case{"KL", 12}, Case{"KL*10+5", 125}, Case{"10-4-3", 9}, Case{"2,5*2", 5}, Case{"1.5+1.25", 2.75},
        Case{"1/3", 0.33}, Case{"2/3*3", 2.01}, Case{"7/0", 0}, Case{"abc", 0}, Case{"SO*100", 100}, Case{"nan", 0},
        Case{"1e5", 0}, Case{"inf*2", 0}, Case{"1,2,3", 0}, Case{"99999999999*99999999999", 1e9}, Case{" 4 + 2 ", 6}}) {
    EXPECT_DOUBLE_EQ(EvaluateFormula(h, c.text), c.value) << c.text;
  }
  // a formula of a hundred thousand terms is cut off, not evaluated to the end of the stack
  std::string longFormula;
  for (int i = 0; i < 100000; ++i) longFormula += "1+";
  longFormula += "1";
  // Evaluated in full, the sum would be 100001, so a result of at most 201 shows that the
  // evaluation stopped early.
  EXPECT_LE(EvaluateFormula(h, longFormula), 201);
}

}  // namespace
}  // namespace ormel
