// Special ability rules: prices, display line, acquisition with series and refunds, prerequisites.
#include "rules/sfrules.h"

#include <gtest/gtest.h>

#include "rules/enginefixture.h"

namespace ormel {
namespace {

using namespace ormel::test;

// The catalog of these tests, filled before the fixture's hero is built from it.
struct TSFCatalog {
  // No abilities are entered here. Each test adds its own with CatSF after h has been built, which
  // works because Probe and the rules look them up when they are called.
  TSFCatalog() {
    ResetCatalog();
    CatTalent("T_SCHW", "Schwerter", kGroupCombat, 'D', "A");
    CatTalent("T_SAEB", "Säbel", kGroupCombat, 'C', "A");
    CatTalent("T_KLET", "Klettern", kGroupPhysical, 'D', "MU/GE/KK");
    // The number at the end picks the price row of SF_MERK: 60, 90 or 120 AP for the first
    // feature.
    Tables().merkmale = {{"M_HELL", "Hellsicht", 1},
                         {"M_KRAF", "Kraft", 2},
                         {"M_META", "Metamagie", 3},
                         {"M_E_FUER", "Elementar (Feuer)", 2}};
  }
};

class SFRulesTest : public ::testing::Test {
 protected:
  // Must stay declared before h, because members are built in declaration order and h is made from
  // the catalog filled here.
  TSFCatalog catalog_;
  theld h{Catalog()};
  /// A copy of the catalog item with the given details (not held).
  std::unique_ptr<TSF> Probe(const std::string& id, const std::string& d1 = {}, const std::string& d2 = {}) {
    auto s = std::make_unique<TSF>();
    // An id that is not in the catalog still gives a usable item carrying just that id, instead of
    // a null dereference.
    if (const TSF* cat = Catalog().FindSF(id))
      s->CopyFrom(*cat);
    else
      s->id = id;
    s->detail1 = d1;
    s->detail2 = d2;
    return s;
  }
};

// The last argument of SFCost decides what is counted: true prices a further purchase and counts
// all matching items held, false prices a held item and counts those standing before it.
TEST_F(SFRulesTest, SeriesPricesCountHeldItems) {
  CatSF("SF_GELA", "Geländekunde", 0);
  EXPECT_EQ(SFCost(h, *Probe("SF_GELA", "Wald"), true), 150);
  TSF* first = GiveSF(h, "SF_GELA", "Wald");
  EXPECT_EQ(SFCost(h, *Probe("SF_GELA", "Gebirge"), true), 100);
  TSF* second = GiveSF(h, "SF_GELA", "Gebirge");
  // Still 150 after the second purchase, since nothing of its kind stands before it.
  EXPECT_EQ(SFCost(h, *first, false), 150);
  EXPECT_EQ(SFCost(h, *second, false), 100);

  CatSF("SF_WASP", "Waffenspezialisierung", 0);
  EXPECT_EQ(SFCost(h, *Probe("SF_WASP", "WFLAN"), true), 0);  // no talent yet
  // The price is read from the hero's talent, so the columns are set here and do not depend on
  // what the hero was built with.
  h.FindTalent("T_SCHW")->column = 'D';
  h.FindTalent("T_SAEB")->column = 'C';
  EXPECT_EQ(SFCost(h, *Probe("SF_WASP", "WFLAN", "T_SCHW"), true), 40);  // 20 * D row 0 (2)
  EXPECT_EQ(SFCost(h, *Probe("SF_WASP", "WFSAE", "T_SAEB"), true), 30);  // 20 * 1.5
  TSF* lang = GiveSF(h, "SF_WASP", "WFLAN", "T_SCHW");
  TSF* saebel = GiveSF(h, "SF_WASP", "WFSAE", "T_SAEB");
  // One specialisation for T_SCHW is held already, so its 40 AP are doubled. The one for T_SAEB
  // does not count towards this.
  EXPECT_EQ(SFCost(h, *Probe("SF_WASP", "WFBAS", "T_SCHW"), true), 80);
  TSF* bastard = GiveSF(h, "SF_WASP", "WFBAS", "T_SCHW");
  EXPECT_EQ(SFCost(h, *lang, false), 40);
  EXPECT_EQ(SFCost(h, *saebel, false), 30);  // another talent stands before it, no doubling
  EXPECT_EQ(SFCost(h, *bastard, false), 80);

  CatSF("SF_TALS", "Talentspezialisierung", 0);
  struct Case {
    char column;
    int ap;
  };
  // Talent specialisations follow a price list of their own by column; column G yields 0.
  for (Case c :
       {Case{'A', 20}, Case{'B', 25}, Case{'C', 35}, Case{'D', 50}, Case{'E', 70}, Case{'F', 100}, Case{'G', 0}}) {
    h.FindTalent("T_KLET")->column = c.column;
    EXPECT_EQ(SFCost(h, *Probe("SF_TALS", "T_KLET"), true), c.ap) << c.column;
  }
  // Column B costs 25 AP, and with one specialisation held for the same talent the next costs
  // twice that.
  h.FindTalent("T_KLET")->column = 'B';
  GiveSF(h, "SF_TALS", "T_KLET", "Steilwand");
  EXPECT_EQ(SFCost(h, *Probe("SF_TALS", "T_KLET", "Bäume"), true), 50);
}

TEST_F(SFRulesTest, FeatureKnowledgePricesByFeatureNumberAndCount) {
  CatSF("SF_MERK", "Merkmalskenntnis", 0);
  struct Case {
    const char* feature;
    std::vector<int> prices;
  };
  // Each row is its first price times 1, 2, 5, 8 and 8, so from the fourth feature on the price
  // stays level. For M_KRAF that is 90, 180, 450, 720 and 720.
  for (const Case& c : {Case{"M_HELL", {60, 120, 300, 480, 480}}, Case{"M_KRAF", {90, 180, 450, 720, 720}},
                        Case{"M_META", {120, 240, 600, 960, 960}}}) {
    theld hero{Catalog()};
    for (int held = 0; held < 5; ++held) {
      EXPECT_EQ(SFCost(hero, *Probe("SF_MERK", c.feature), true), c.prices[held]) << c.feature << " " << held;
      // The invented feature codes are in no table: what raises the next price is the number of
      // items held, not which features they name.
      GiveSF(hero, "SF_MERK", "M_X" + IntToStr(held));
    }
  }
  // held pricing counts only those before it
  theld hero{Catalog()};
  TSF* a = GiveSF(hero, "SF_MERK", "M_HELL");
  TSF* b = GiveSF(hero, "SF_MERK", "M_KRAF");
  EXPECT_EQ(SFCost(hero, *a, false), 60);
  EXPECT_EQ(SFCost(hero, *b, false), 180);
  // an unknown feature number keeps the catalog price
  Catalog().FindSF("SF_MERK")->ap = 77;
  EXPECT_EQ(SFCost(hero, *Probe("SF_MERK", "M_NONE"), true), 77);
}

TEST_F(SFRulesTest, ModifiersOfThePrice) {
  // The odd prices 301 and 201 make the rounding visible: half of 301 is 150.5 and becomes 151,
  // half of 201 is 100.5 and becomes 101.
  CatSF("SF_AUSW1", "Ausweichen I", 301);
  CatSF("SF_TALS", "Talentspezialisierung", 0);
  CatSF("SF_RUES1", "Rüstungsgewöhnung I", 150);
  CatSF("SF_STAP", "Stabzauber", 201);
  CatSF("SF_ZAUB", "Zauberroutine", 100);
  CatSF("SF_HYPE", "Hyperraum", 300);
  CatSF("SF_BLUT", "Blutmagie", 250);
  CatSF("SF_REGE2", "Regeneration II", 200);
  CatSF("SF_BEID1", "Beidhändig I", 100);
  CatSF("SF_BEID2", "Beidhändig II", 400);
  CatSF("SF_TODL", "Tod von links", 150);
  CatSF("SF_ELHA", "Elementarharmonisierte Aura", 300);
  CatSF("SF_AKAD", "Akademie", 100, "VHZ");
  struct Case {
    // Each case lists the advantages and abilities held, as id and first detail, and the price
    // expected with them.
    const char* id;
    std::vector<std::pair<std::string, std::string>> vn;
    std::vector<std::pair<std::string, std::string>> sf;
    int ap;
  };
  const std::vector<Case> cases = {
      {"SF_AUSW1", {}, {}, 301},
      {"SF_AUSW1", {{"V_SCH", ""}}, {}, 151},
      {"SF_AUSW1", {{"V_AAK", ""}}, {}, 226},                 // RoundUp(225.75)
      {"SF_AUSW1", {{"V_SCH", ""}, {"V_AAK", ""}}, {}, 114},  // 151, then RoundUp(113.25)
      {"SF_TALS", {{"V_AAK", ""}}, {}, 0},
      {"SF_RUES1", {{"V_AAM", ""}}, {}, 225},  // RoundHalfUp(150 * 1.5)
      {"SF_STAP", {}, {{"SF_MERK", "M_META"}}, 101},
      {"SF_ZAUB", {}, {{"SF_MERK", "M_META"}}, 50},
      {"SF_ZAUB", {}, {{"SF_MERK", "M_KRAF"}}, 100},
      {"SF_HYPE", {}, {{"SF_MERK", "M_META"}}, 150},
      {"SF_BLUT", {{"V_VIZ", ""}}, {}, 500},
      {"SF_REGE2", {{"V_HLZ", ""}, {"N_ASB", ""}}, {}, 800},
      {"SF_BEID1", {{"V_LIN", ""}}, {}, 75},
      {"SF_BEID1", {{"V_BEI", ""}, {"V_LIN", ""}}, {}, 50},
      {"SF_BEID2", {{"V_BEI", ""}}, {{"SF_TODL", ""}}, 50},
      {"SF_ELHA", {{"V_AFF", "Elementare"}}, {}, 500},
      // the order of the steps: a price of its own set before the academy's quarter off is reduced
      // by it, one set after it replaces the reduced price
      {"SF_BEID1", {{"V_LIN", ""}, {"V_AAK", ""}}, {}, 57},  // 75, then RoundUp(56.25)
      {"SF_ELHA", {{"V_AFF", "Elementare"}, {"V_AAK", ""}}, {}, 500},
      {"SF_ELHA", {{"V_AAK", ""}}, {}, 225},
      {"SF_AKAD", {{"V_AAM", ""}}, {}, 75},
  };
  for (const Case& c : cases) {
    // A new hero for each case, so that reductions do not add up from one row to the next.
    theld hero{Catalog()};
    for (const auto& [id, d] : c.vn) GiveVN(hero, id, d);
    for (const auto& [id, d] : c.sf) GiveSF(hero, id, d);
    // Has to come after the advantages are given and before the price is asked, because the kind
    // of caster is a derived value that some prices depend on.
    hero.ComputeDerived();
    EXPECT_EQ(SFCost(hero, *Probe(c.id), true), c.ap) << c.id;
  }
}

TEST_F(SFRulesTest, RepresentationPrices) {
  CatSF("SF_REPR", "Repräsentation", 0);
  theld hero{Catalog()};
  // With no representation held the catalog price applies, which is 0 here; the prices below come
  // from the rules.
  EXPECT_EQ(SFCost(hero, *Probe("SF_REPR"), true), 0);
  // A fixed representation counts as held too, so the next one is already a further one at 2000.
  GiveSF(hero, "SF_REPR", "P_MAG")->fixed = true;
  EXPECT_EQ(SFCost(hero, *Probe("SF_REPR", "P_ELF"), true), 2000);
  // The same purchase costs a half caster 1000 more, and 1000 more again once a second
  // representation is held.
  GiveVN(hero, "V_HLZ");
  hero.ComputeDerived();
  EXPECT_EQ(SFCost(hero, *Probe("SF_REPR", "P_ELF"), true), 3000);
  GiveSF(hero, "SF_REPR", "P_ELF");
  EXPECT_EQ(SFCost(hero, *Probe("SF_REPR", "P_BOR"), true), 4000);
  // The mark takes 1000 AP off P_BOR but leaves P_DRU at the full 4000.
  hero.marken = "GIL,";
  EXPECT_EQ(SFCost(hero, *Probe("SF_REPR", "P_BOR"), true), 3000);
  EXPECT_EQ(SFCost(hero, *Probe("SF_REPR", "P_DRU"), true), 4000);
}

TEST_F(SFRulesTest, CheaperAbilitiesAndTheSurchargeOfNewcomers) {
  CatSF("SF_KULT", "Kulturkunde", 101);
  CatSF("SF_TALS", "Talentspezialisierung", 0);
  h.FindTalent("T_KLET")->column = 'D';
  GiveVN(h, "N_ELW");
  EXPECT_EQ(SFCost(h, *Probe("SF_KULT"), true), 152);  // RoundHalfUp(151.5)
  // The surcharge of N_ELW is not applied during creation, so the bare catalog price returns.
  h.generierung = true;
  EXPECT_EQ(SFCost(h, *Probe("SF_KULT"), true), 101);
  h.generierung = false;
  h.sfverbilligt = {"SF_KULT"};
  EXPECT_EQ(SFCost(h, *Probe("SF_KULT"), true), 51);  // half, and no surcharge
  // Each entry in the list halves once more, so naming the ability twice brings 101 down to 26.
  h.sfverbilligt = {"SF_KULT", "SF_KULT"};
  EXPECT_EQ(SFCost(h, *Probe("SF_KULT"), true), 26);
  // An entry can be tied to a detail, written between "§1" and "§". It then halves the price for
  // T_KLET alone, from 50 to 25.
  h.sfverbilligt = {"SF_TALS§1T_KLET§"};
  EXPECT_EQ(SFCost(h, *Probe("SF_TALS", "T_KLET"), true), 25);
  EXPECT_EQ(SFCost(h, *Probe("SF_TALS", "T_SCHW"), true), 75);  // another detail: 50 with the surcharge
  EXPECT_EQ(SFCost(h, *Probe("SF_KULT"), true), 152);           // the entry names another ability
}

// The group itself costs 0; the price is that of the ritual named in detail1.
TEST_F(SFRulesTest, RitualPriceAndRitualKnowledge) {
  auto* rt = CatSF("RT_FLU", "Krötenfluch", 130);
  rt->category = 0;
  auto* group = CatSF("SF_RIT_HEX", "Hexenflüche", 0);
  group->category = 'R';
  CatSF("SF_RITK", "Ritualkenntnis", 250);
  EXPECT_EQ(SFCost(h, *Probe("SF_RIT_HEX", "RT_FLU"), true), 130);
  EXPECT_EQ(SFCost(h, *Probe("SF_RITK", "TRHEX"), true), 250);
  // Halves ritual knowledge for the tradition given as its detail, from 250 to 125.
  GiveVN(h, "V_BRI", "TRHEX");
  EXPECT_EQ(SFCost(h, *Probe("SF_RITK", "TRHEX"), true), 125);
}

TEST_F(SFRulesTest, DisplayLine) {
  CatSF("SF_WASP", "Waffenspezialisierung [...]", 0);
  Tables().waffen = {{"WFLAN", "Langschwert", "T_SCHW"}};
  h.FindTalent("T_SCHW")->column = 'D';
  // Both details are resolved to names, the second in brackets, and the "[...]" of the ability
  // name is dropped. The price follows the second one: T_SAEB in column C gives 30 AP, rounded up
  // to 1 GP.
  TSF* s = GiveSF(h, "SF_WASP", "T_SCHW", "T_SAEB");
  EXPECT_EQ(SFText(h, *s), "Waffenspezialisierung : Schwerter (Säbel)");
  h.generierung = true;
  EXPECT_EQ(SFText(h, *s), "Waffenspezialisierung : Schwerter (Säbel): 1 GP");  // 30 AP
  // A fixed ability is shown without a price even during creation.
  s->fixed = true;
  EXPECT_EQ(SFText(h, *s), "Waffenspezialisierung : Schwerter (Säbel)");
}

TEST_F(SFRulesTest, AcquireStepsUpNumberedSeries) {
  CatSF("SF_AUSW1", "Ausweichen I", 300);
  CatSF("SF_AUSW2", "Ausweichen II", 400);
  h.generierung = true;
  // A null result means there is no lower stage for the caller to remove.
  EXPECT_EQ(AcquireSF(h, *Catalog().FindSF("SF_AUSW1"), true), nullptr);
  TSF* low = h.FindSF("SF_AUSW1");
  ASSERT_NE(low, nullptr);
  // The next stage takes over this flag, so a stage reached from a fixed one is fixed as well.
  low->fixed = true;
  // Acquiring a held stage again adds the next one and hands back the lower. Both stay in the
  // hero's list until the caller removes the returned item, as done below.
  TSF* result = AcquireSF(h, *Catalog().FindSF("SF_AUSW1"), true);
  EXPECT_EQ(result, low);
  TSF* next = h.FindSF("SF_AUSW2");
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->fixed);
  EXPECT_EQ(h.sfliste, ",SF_AUSW1,SF_AUSW2,");
  RemoveSF(h, result);
  EXPECT_EQ(h.sfliste, ",SF_AUSW2,");
  // no third stage in the catalog: the purchase is refunded
  h.verfuegbareGP = 0;
  AcquireSF(h, *Catalog().FindSF("SF_AUSW2"), true);
  EXPECT_EQ(h.verfuegbareGP, 4);  // RoundUp(400 / 2) / 50
  EXPECT_EQ(h.sf.count(), 1);
  // held higher stage: a lower one is bought again and refunded
  AcquireSF(h, *Catalog().FindSF("SF_AUSW1"), false);
  EXPECT_EQ(h.sf.count(), 2);
}

TEST_F(SFRulesTest, DuplicatesAreRefundedInCreationAndPlay) {
  CatSF("SF_KULT", "Kulturkunde", 250);
  auto probe = Probe("SF_KULT", "Horasreich");
  h.generierung = true;
  AcquireSF(h, *probe, true);
  h.verfuegbareGP = 10;
  // Null is returned both for a newly added ability and for a refunded duplicate, so the result
  // alone does not tell them apart.
  EXPECT_EQ(AcquireSF(h, *probe, true), nullptr);
  EXPECT_EQ(h.verfuegbareGP, 12);  // RoundUp(125) / 50 = 2
  EXPECT_EQ(h.sf.count(), 1);
  AcquireSF(h, *probe, false);
  EXPECT_EQ(h.verfuegbareGP, 12);  // without the refund flag nothing is credited
  // Another detail makes it another ability, which is added and not refunded.
  AcquireSF(h, *Probe("SF_KULT", "Bornland"), true);
  EXPECT_EQ(h.sf.count(), 2);
  h.generierung = false;
  h.verfuegbareGP = 0;
  AcquireSF(h, *probe, true);
  // Outside creation the refund is half the price in AP, 250 / 2, added without conversion to GP.
  EXPECT_EQ(h.verfuegbareGP, 125);
}

TEST_F(SFRulesTest, RitualKnowledgeTalentAndFixedRepresentation) {
  auto* ritk = CatSF("SF_RITK", "Ritualkenntnis", 250);
  // Set on the catalog item before Probe copies it, so that the acquired ability carries them.
  ritk->ritualProbe = "MU/KL/CH";
  ritk->prerequisite = std::make_unique<TVoraussetzung>(">KL;30");
  Tables().traditionen = {{"TR_HEX", "Hexe"}};
  auto probe = Probe("SF_RITK", "TR_HEX");
  // Becomes the starting value of the talent that comes with the ability.
  probe->points = 5;
  AcquireSF(h, *probe, false);
  // Acquiring ritual knowledge also gives the hero a talent, whose id is "T_" followed by the
  // ability's id, "_" and the tradition.
  TTalent* t = h.FindTalent("T_SF_RITK_TR_HEX");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, "Ritualkenntnis: Hexe");
  EXPECT_EQ(t->group, kGroupGiftsAndRituals);
  EXPECT_EQ(t->probe, "MU/KL/CH");
  EXPECT_EQ(t->threshold, 999);
  EXPECT_EQ(t->kind, 1);
  EXPECT_TRUE(t->active);
  EXPECT_EQ(t->value.current, 5);
  EXPECT_EQ(t->column, 'E');
  EXPECT_FALSE(h.FindSF("SF_RITK")->satisfied);  // KL 0 < 30
  // The talent goes with the ability, both from the talent lookup and from Has.
  RemoveSF(h, h.FindSF("SF_RITK"));
  EXPECT_EQ(h.FindTalent("T_SF_RITK_TR_HEX"), nullptr);
  EXPECT_FALSE(h.Has("T_SF_RITK_TR_HEX"));

  auto* repr = CatSF("SF_REPR", "Repräsentation", 0);
  repr->prerequisite = std::make_unique<TVoraussetzung>(">KL;30");
  auto fixedRepr = Probe("SF_REPR", "P_MAG");
  // A fixed representation counts as satisfied although KL is far below 30; the one bought
  // afterwards is measured against the same condition and fails it.
  fixedRepr->fixed = true;
  AcquireSF(h, *fixedRepr, false);
  EXPECT_TRUE(h.FindSF("SF_REPR")->satisfied);
  AcquireSF(h, *Probe("SF_REPR", "P_DRU"), false);
  EXPECT_FALSE(h.FindSF("SF_REPR", "P_DRU")->satisfied);
}

TEST_F(SFRulesTest, FeatureKnowledgePrerequisiteGrowsWithTheFeaturesKnown) {
  auto* merk = CatSF("SF_MERK", "Merkmalskenntnis", 0);
  // The KL number in the catalog is a placeholder that the rules replace by one depending on the
  // features known: 7, 12, 14 and 15 for none, one, two and three. The IN part stays as written.
  merk->prerequisite = std::make_unique<TVoraussetzung>(">KL;0&>IN;10");
  auto probe = Probe("SF_MERK", "M_KRAF");
  EXPECT_EQ(SFPrerequisite(h, *probe, true)->SourceText(), ">KL;7&>IN;10");
  GiveSF(h, "SF_MERK", "M_HELL");
  EXPECT_EQ(SFPrerequisite(h, *probe, true)->SourceText(), ">KL;12&>IN;10");
  GiveSF(h, "SF_MERK", "M_META");
  GiveSF(h, "SF_MERK", "M_E_FUER");
  EXPECT_EQ(SFPrerequisite(h, *probe, true)->SourceText(), ">KL;15&>IN;10");
  EXPECT_EQ(SFCost(h, *probe, true), 720);
  // held: only those before it count
  TSF* second = h.FindSF("SF_MERK", "M_META");
  EXPECT_EQ(SFPrerequisite(h, *second, false)->SourceText(), ">KL;12&>IN;10");
  h.ResetAttributes();
  // 13 lies above the limits 7 and 12 of the first two features but below the 14 of the third, so
  // one value separates all three. IN 11 meets the shared condition and cannot be the cause of a
  // failure.
  h.werte[kKL].base = 13;
  h.werte[kIN].base = 11;
  h.ComputeDerived();
  EXPECT_TRUE(h.FindSF("SF_MERK", "M_HELL")->satisfied);     // KL > 7
  EXPECT_TRUE(second->satisfied);                            // KL > 12
  EXPECT_FALSE(h.FindSF("SF_MERK", "M_E_FUER")->satisfied);  // KL > 14 fails
  // another ability's prerequisite is left alone
  auto* other = CatSF("SF_OTHR", "Andere", 0);
  other->prerequisite = std::make_unique<TVoraussetzung>(">KL;3");
  auto o = Probe("SF_OTHR");
  EXPECT_EQ(SFPrerequisite(h, *o, true)->SourceText(), ">KL;3");
}

TEST_F(SFRulesTest, UnmetPrerequisitesSwitchAbilitiesOff) {
  auto* ausw = CatSF("SF_AUSW1", "Ausweichen I", 300);
  ausw->prerequisite = std::make_unique<TVoraussetzung>(">GE;11");
  h.ResetAttributes();
  // Acquisition does not refuse an unmet prerequisite: the ability is held, but has no effect
  // while it is unsatisfied.
  AcquireSF(h, *ausw, false);
  h.ComputeDerived();
  EXPECT_EQ(h.ausweichen, h.werte[kPABAS].current);
  // With the last argument true the lookup passes over unsatisfied abilities, so the held one is
  // not found.
  EXPECT_EQ(h.FindSF("SF_AUSW1", {}, {}, true), nullptr);
  // The condition is strict: 11 would still fail, 12 is the first value to pass. ComputeDerived
  // then sets the flag anew and adds the 3 points of dodge.
  h.werte[kGE].base = 12;
  h.ComputeDerived();
  EXPECT_EQ(h.ausweichen, h.werte[kPABAS].current + 3);
}

TEST_F(SFRulesTest, OpposedElementsFollowTheSatisfiedFlags) {
  auto* merk = CatSF("SF_MERK", "Merkmalskenntnis", 0);
  // The 10 is replaced by the limit for a first feature, which is 7; against the catalog's number,
  // KL 8 below would fail.
  merk->prerequisite = std::make_unique<TVoraussetzung>(">KL;10");
  h.ResetAttributes();
  h.werte[kKL].base = 6;
  h.ComputeDerived();
  AcquireSF(h, *Probe("SF_MERK", "M_E_FUER"), false);
  EXPECT_EQ(h.gegenelemente, "");  // KL 6 is not above 7: the feature knowledge is not active
  h.werte[kKL].base = 8;
  h.ComputeDerived();
  EXPECT_EQ(h.gegenelemente, "M_E_WASS,");
  // Going back to exactly 7 must empty the list again, which shows that it is rebuilt on each
  // computation and not merely added to.
  h.werte[kKL].base = 7;
  h.ComputeDerived();
  EXPECT_EQ(h.gegenelemente, "");
}

// What a purchase is offered at is what the GP account charges for the ability once it is held.
struct TPurchaseCatalog {
  TPurchaseCatalog() {
    ResetCatalog();
    CatTalent("T_SCHW", "Schwerter", kGroupCombat, 'D', "A");
    CatTalent("T_SAEB", "Säbel", kGroupCombat, 'C', "A");
    CatTalent("T_KLET", "Klettern", kGroupPhysical, 'D', "MU/GE/KK");
    Tables().merkmale = {{"M_HELL", "Hellsicht", 1}, {"M_KRAF", "Kraft", 2}};
    CatSF("SF_GELA", "Geländekunde [...]", 150);
    CatSF("SF_WASP", "Waffenspezialisierung", 0);
    CatSF("SF_TALS", "Talentspezialisierung", 0);
    // None of the prices expected for this ability is 300, so a fall back to the catalog price
    // would be noticed.
    CatSF("SF_MERK", "Merkmalskenntnis", 300);
    CatSF("SF_REPR", "Repräsentation", 2000);
    CatSF("SF_TIER", "Tiergefährte", 300);
    CatVN("V_HLZ", "Halbzauberer", 15);
  }
};

class SFPurchaseTest : public ::testing::Test {
 protected:
  // Declared before h for the same reason as in the fixture above: the hero is built from this
  // catalog.
  TPurchaseCatalog catalog_;
  theld h{Catalog()};
  void SetUp() override {
    h.ResetAttributes();
    h.generierung = true;
    GiveVN(h, "V_HLZ");  // a half caster: the first further representation costs 3000
    h.ComputeDerived();
  }
};

TEST_F(SFPurchaseTest, HeldPriceIsThePriceOfferedForThePurchase) {
  struct TBuy {
    const char* id;
    const char* d1;
    const char* d2;
    int ap;  ///< offered price
  };
  // Within a series the order matters, since each purchase is priced by what was bought before it.
  // WFBAS costs 80 because WFLAN already uses T_SCHW, while the T_SAEB item between them changes
  // nothing.
  const std::vector<std::vector<TBuy>> series = {
      {{"SF_GELA", "Wald", "", 150}, {"SF_GELA", "Gebirge", "", 100}, {"SF_GELA", "Eis", "", 100}},
      {{"SF_WASP", "WFLAN", "T_SCHW", 40}, {"SF_WASP", "WFSAE", "T_SAEB", 30}, {"SF_WASP", "WFBAS", "T_SCHW", 80}},
      {{"SF_TALS", "T_KLET", "Steilwand", 50}, {"SF_TALS", "T_KLET", "Bäume", 100}},
      {{"SF_MERK", "M_HELL", "", 60}, {"SF_MERK", "M_KRAF", "", 180}},
      {{"SF_REPR", "P_MAG", "", 2000}, {"SF_REPR", "P_ELF", "", 3000}, {"SF_REPR", "P_DRU", "", 4000}},
      {{"SF_TIER", "Wolf", "", 300}, {"SF_TIER", "Falke", "", 200}, {"SF_TIER", "Pferd", "", 200}},
  };
  for (const auto& buys : series) {
    // The series share one hero, so leftovers would raise the prices of the next. Clearing the
    // items does not touch the text list of ids, which therefore has to be rebuilt separately.
    h.sf.Clear();
    h.RebuildSFList();
    h.ComputeDerived();
    for (const TBuy& b : buys) {
      SCOPED_TRACE(std::string(b.id) + " " + b.d1 + " " + b.d2);
      TSF item;
      item.CopyFrom(*Catalog().FindSF(b.id));
      item.detail1 = b.d1;
      item.detail2 = b.d2;
      // Before the purchase all held items count, afterwards those standing before the new one.
      // That is the same set, so both prices must agree.
      EXPECT_EQ(SFCost(h, item, true), b.ap);
      const int before = h.GPBalance();
      AcquireSF(h, item, false);
      h.ComputeDerived();
      // The item just bought is the last one, as AcquireSF is expected to append.
      EXPECT_EQ(SFCost(h, *h.sf.Items<TSF>().back(), false), b.ap);
      // Each ability is rounded up to whole GP by itself: 180 AP are 3.6 and cost 4 GP, 30 AP cost
      // 1 GP.
      EXPECT_EQ(before - h.GPBalance(), RoundUp(b.ap / 50.0));
    }
  }
}

}  // namespace
}  // namespace ormel
