// Improvement costs: special-rule entries, effective columns, factors, maxima and step costs.
#include "rules/costs.h"

#include <gtest/gtest.h>

#include "rules/enginefixture.h"

namespace ormel {
namespace {

using namespace ormel::test;

// An entry is a target followed by optional parts: "<" for the maximum, "^" for the column and "$"
// for the factor. A part left out keeps its default, which is 999, a blank or 1.0.
TEST(Tregel, ParsesItsParts) {
  struct Case {
    const char* entry;
    const char* target;
    int maximum;
    char column;
    double factor;
  };
  // The last rows hold unreadable parts. In "T_A<x^B$0.5" the bad maximum also discards what
  // follows it, so column and factor stay at their defaults although "^B" and "$0.5" are well
  // formed elsewhere. "LEP$1.25$" keeps its factor despite the closing "$".
  for (Case c : {Case{"T_KLET", "T_KLET", 999, ' ', 1.0}, Case{"T_KLET^B", "T_KLET", 999, 'B', 1.0},
                 Case{"T_KLET<12^+$0.5", "T_KLET", 12, '+', 0.5}, Case{"MU<7", "MU", 7, ' ', 1.0},
                 Case{"LEP$1.25$", "LEP", 999, ' ', 1.25}, Case{"T_A^-$2", "T_A", 999, '-', 2.0},
                 Case{"T_A<x^B$0.5", "T_A", 999, ' ', 1.0}, Case{"T_A^", "T_A", 999, ' ', 1.0},
                 Case{"T_A$zwei", "T_A", 999, ' ', 1.0}}) {
    const Tregel r = Tregel::Parse(c.entry);
    EXPECT_EQ(r.target, c.target) << c.entry;
    EXPECT_EQ(r.maximum, c.maximum) << c.entry;
    EXPECT_EQ(r.column, c.column) << c.entry;
    EXPECT_DOUBLE_EQ(r.factor, c.factor) << c.entry;
  }
  // Text() leaves out parts that are at their defaults, so "T_KLET^B" comes back without a maximum
  // or a factor.
  EXPECT_EQ(Tregel::Parse("T_KLET<12^+$0.5").Text(), "T_KLET<12^+$0.5");
  EXPECT_EQ(Tregel::Parse("T_KLET^B").Text(), "T_KLET^B");
}

// The heroes are built inside the tests, after SetUp has filled the catalog, and find their
// talents there. A talent that a test looks up without adding it to the hero itself has to be
// listed here.
class CostsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCatalog();
    CatTalent("T_RAUF", "Raufen", kGroupCombat, 'C', "N");
    CatTalent("T_RING", "Ringen", kGroupCombat, 'D', "N");
    CatTalent("T_KLET", "Klettern", kGroupPhysical, 'D', "MU/GE/KK");
    CatTalent("T_AKRO", "Akrobatik", kGroupPhysical, 'D', "MU/GE/KK");
    CatTalent("T_RECH", "Rechnen", kGroupKnowledge, 'B', "KL/KL/IN");
    CatTalent("T_SCHM", "Schmieden", kGroupCraft, 'H', "FF/KO/KK");
    CatTalent("T_ALCH", "Alchimie", kGroupKnowledge, 'A', "MU/KL/FF");
    // L_GARE and L_BOSP share one family. FactorsInPlay uses this pair to check that a mother
    // tongue makes the other language cheaper.
    TTalent* garethi = CatTalent("L_GARE", "Garethi", kGroupLanguages, 'A', "KL/IN/CH");
    garethi->family = "Garethi";
    TTalent* bosp = CatTalent("L_BOSP", "Bosparano", kGroupLanguages, 'B', "KL/IN/CH");
    bosp->family = "Garethi";
  }

  // The column is an output of UpdateTalentCosts, written into the hero's own talent. The id must
  // be one the hero can find, because the result is dereferenced unchecked.
  char ColumnOf(theld& h, const std::string& id) {
    TTalent* t = h.FindTalent(id);
    UpdateTalentCosts(h, *t);
    return t->column;
  }
};

// A column moves by whole letters: T_KLET starts at D, one step of aptitude gives C and one of
// inability gives E. Opposite steps cancel out, as in the row with V_BTA and N_UNG.
TEST_F(CostsTest, TalentColumnShifts) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> vn;
    std::vector<std::string> rules;
    const char* talent;
    bool creation;
    char column;
  };
  // The limits cut the result off instead of wrapping it. A with aptitude stays A, and H with an
  // inability stays H in play but drops to F during creation. The F limit also holds against a
  // rule that names the column H outright.
  const std::vector<Case> cases = {
      {"catalog column", {}, {}, "T_KLET", false, 'D'},
      {"aptitude", {{"V_BTA", "T_KLET"}}, {}, "T_KLET", false, 'C'},
      {"group aptitude", {{"V_BTG", "[TG_1]"}}, {}, "T_KLET", false, 'C'},
      {"inability", {{"N_UNT", "T_KLET"}}, {}, "T_KLET", false, 'E'},
      {"both keep the column", {{"V_BTA", "T_KLET"}, {"N_UNG", "[TG_1]"}}, {}, "T_KLET", false, 'D'},
      {"rule +", {}, {"T_KLET^+"}, "T_KLET", false, 'E'},
      {"rule letter then -", {}, {"T_KLET^A", "T_KLET^-", "T_AKRO^H"}, "T_KLET", false, 'A'},
      {"rule for another talent", {}, {"T_AKRO^H"}, "T_KLET", false, 'D'},
      {"nimble only for the listed talents", {{"V_SCH", ""}}, {}, "T_AKRO", false, 'C'},
      {"nimble elsewhere", {{"V_SCH", ""}}, {}, "T_KLET", false, 'D'},
      {"clumsy body talent", {{"N_STU", ""}}, {}, "T_KLET", false, 'E'},
      {"clumsy combat talent", {{"N_STU", ""}}, {}, "T_RAUF", false, 'D'},
      {"clumsy leaves knowledge", {{"N_STU", ""}}, {}, "T_RECH", false, 'B'},
      {"unstudied in play", {{"N_UST", ""}}, {}, "T_RECH", false, 'C'},
      {"unstudied not in creation", {{"N_UST", ""}}, {}, "T_RECH", true, 'B'},
      {"never below A", {{"V_BTA", "T_ALCH"}}, {}, "T_ALCH", false, 'A'},
      {"creation limit F", {{"N_UNT", "T_SCHM"}}, {}, "T_SCHM", true, 'F'},
      {"play limit H", {{"N_UNT", "T_SCHM"}}, {}, "T_SCHM", false, 'H'},
      {"creation limit from rules", {}, {"T_KLET^H"}, "T_KLET", true, 'F'},
  };
  for (const Case& c : cases) {
    // A fresh hero for each row keeps the advantages and rules of one case from shifting the
    // column of the next.
    theld h{Catalog()};
    h.generierung = c.creation;
    for (const auto& [id, d] : c.vn) GiveVN(h, id, d);
    h.sonderregeln = c.rules;
    EXPECT_EQ(ColumnOf(h, c.talent), c.column) << c.name;
  }
}

TEST_F(CostsTest, AcademyFactorsDuringCreationDependOnValue) {
  struct Case {
    int value;
    bool veteran;
    double f1, f2;
  };
  // The first factor prices the step up from the value, the second the step down. With the limit
  // at 10, the step from 9 to 10 is halved in both directions, while 10 to 11 costs full price. So
  // value 10 has 1.0 upwards and 0.5 downwards. V_VET moves the limit to 15.
  for (Case c : {Case{9, false, 0.5, 0.5}, Case{10, false, 1.0, 0.5}, Case{11, false, 1.0, 1.0},
                 Case{14, true, 0.5, 0.5}, Case{15, true, 1.0, 0.5}, Case{16, true, 1.0, 1.0}}) {
    theld h{Catalog()};
    h.generierung = true;
    GiveVN(h, "V_AAG");
    if (c.veteran) GiveVN(h, "V_VET");
    TTalent* t = h.FindTalent("T_RECH");
    // The value has to be set before the update, since the factors are worked out from it and do
    // not follow a later change by themselves.
    t->value.current = c.value;
    UpdateTalentCosts(h, *t);
    EXPECT_DOUBLE_EQ(t->costFactor1, c.f1) << c.value;
    EXPECT_DOUBLE_EQ(t->costFactor2, c.f2) << c.value;
    // not for a talent with aptitude, and not outside creation
    GiveVN(h, "V_BTA", "T_RECH");
    UpdateTalentCosts(h, *t);
    EXPECT_DOUBLE_EQ(t->costFactor1, 1.0);
  }
  theld warrior{Catalog()};
  warrior.generierung = true;
  GiveVN(warrior, "V_AAK");
  TTalent* rauf = warrior.FindTalent("T_RAUF");
  UpdateTalentCosts(warrior, *rauf);
  EXPECT_DOUBLE_EQ(rauf->costFactor1, 0.5);
  TTalent* klet = warrior.FindTalent("T_KLET");
  UpdateTalentCosts(warrior, *klet);
  EXPECT_DOUBLE_EQ(klet->costFactor1, 1.0);
  // Leaving creation changes no factor on its own; the update that follows must take the stored
  // 0.5 back to 1.0.
  warrior.generierung = false;
  UpdateTalentCosts(warrior, *rauf);
  EXPECT_DOUBLE_EQ(rauf->costFactor1, 1.0);
}

// The steps build on one hero, so their order matters: each change stays in force for the checks
// after it until it is undone.
TEST_F(CostsTest, FactorsInPlay) {
  theld h{Catalog()};
  h.FindTalent("L_GARE")->motherTongue = true;
  // The list ends every code with a comma, the last one included.
  EXPECT_EQ(MotherTongues(h), "L_GARE,");
  TTalent* bosp = h.FindTalent("L_BOSP");
  UpdateTalentCosts(h, *bosp);
  EXPECT_DOUBLE_EQ(bosp->costFactor1, 0.75);
  // the same during creation: no mother-tongue reduction
  h.generierung = true;
  UpdateTalentCosts(h, *bosp);
  EXPECT_DOUBLE_EQ(bosp->costFactor1, 1.0);
  h.generierung = false;
  // a second language does not count as mother tongue
  h.FindTalent("L_GARE")->secondLanguage = true;
  EXPECT_EQ(MotherTongues(h), "");
  UpdateTalentCosts(h, *bosp);
  EXPECT_DOUBLE_EQ(bosp->costFactor1, 1.0);

  GiveVN(h, "N_ELW");
  TTalent* klet = h.FindTalent("T_KLET");
  UpdateTalentCosts(h, *klet);
  EXPECT_DOUBLE_EQ(klet->costFactor1, 1.5);
  // The mark lifts the surcharge of N_ELW from this talent alone; the factor is set anew and not
  // scaled from the old 1.5.
  klet->markL = true;
  UpdateTalentCosts(h, *klet);
  EXPECT_DOUBLE_EQ(klet->costFactor1, 1.0);

  theld scholar{Catalog()};
  GiveVN(scholar, "V_EID");
  GiveVN(scholar, "V_GUG");
  TTalent* rech = scholar.FindTalent("T_RECH");
  TTalent* lang = scholar.FindTalent("L_BOSP");
  UpdateAllCosts(scholar);
  EXPECT_DOUBLE_EQ(rech->costFactor2, 0.5);
  // No mother tongue is set for this hero, so the factor comes from the two advantages multiplied:
  // 0.5 for V_EID times 0.75 for V_GUG.
  EXPECT_DOUBLE_EQ(lang->costFactor1, 0.375);
  EXPECT_DOUBLE_EQ(scholar.FindTalent("T_KLET")->costFactor1, 1.0);
}

TEST_F(CostsTest, TalentMaximum) {
  theld h{Catalog()};
  h.ResetAttributes();
  SetAttributes(h, {14, 12, 10, 9, 11, 13, 12, 15});
  // SetAttributes writes only the bases. The maxima checked next are already up to date after this
  // call, without a separate cost update.
  h.ComputeDerived();
  EXPECT_EQ(h.FindTalent("T_RAUF")->value.maximum, 18);  // max(GE 13, KK 15) + 3
  EXPECT_EQ(h.FindTalent("T_RECH")->value.maximum, 15);  // max(KL, KL, IN) + 3
  EXPECT_EQ(h.FindTalent("T_KLET")->value.maximum, 18);
  // a probe naming a code without value counts it as 8
  TTalent* odd = h.FindTalent("T_ALCH");
  odd->probe = "XX/YY/ZZ";
  UpdateTalentCosts(h, *odd);
  EXPECT_EQ(odd->value.maximum, 11);
  // clumsy during creation: the first attribute is replaced by base - 1
  GiveVN(h, "N_STU");
  h.generierung = true;
  TTalent* klet = h.FindTalent("T_KLET");
  // The first attribute of the probe, MU 14, gives way to 20 - 1 = 19. That is the largest of the
  // three, so the maximum is 19 + 3 = 22.
  klet->value.base = 20;
  UpdateTalentCosts(h, *klet);
  EXPECT_EQ(klet->value.maximum, 22);
  TTalent* rauf = h.FindTalent("T_RAUF");
  rauf->value.base = 3;
  UpdateTalentCosts(h, *rauf);
  EXPECT_EQ(rauf->value.maximum, 18);  // GE replaced by 2, KK 15 stays
}

// These talents are added to the hero alone and have no catalog entry, so their column comes from
// the id and from whether the hero is still in creation. The gift changes from E to G afterwards,
// while T_SF_RITK_TRHEX stays at E.
TEST_F(CostsTest, GiftAndRitualKnowledgeColumns) {
  theld h{Catalog()};
  auto* gift = h.AddTalent();
  gift->id = "T_V_GEF";
  gift->group = kGroupGiftsAndRituals;
  auto* r1 = h.AddTalent();
  r1->id = "T_SF_RITK_TRHEX";
  r1->group = kGroupGiftsAndRituals;
  auto* r2 = h.AddTalent();
  r2->id = "T_SF_RITK_TRDRU";
  r2->group = kGroupGiftsAndRituals;
  h.generierung = true;
  UpdateAllCosts(h);
  EXPECT_EQ(gift->column, 'E');
  EXPECT_EQ(r1->column, 'E');
  EXPECT_EQ(r2->column, 'G');
  h.generierung = false;
  UpdateAllCosts(h);
  EXPECT_EQ(gift->column, 'G');
  EXPECT_EQ(r1->column, 'E');
}

// The hero is a member and therefore built before SetUp fills the catalog. Its spells are copied
// in on demand by Spell().
class SpellCostsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCatalog();
    CatSpell("Z_FLAM", "Flammenstrahl", 'D', "MU/KL/CH", "P_MAG", "M_E_FUER&M_SCHA");
    CatSpell("Z_BAND", "Bannbaladin", 'B', "IN/CH/CH", "P_DRU", "M_EINF");
    CatSpell("Z_HEXE", "Hexenblick", 'A', "MU/MU/IN", "P_SCH", "M_HELL");
    CatSpell("Z_GILD", "Gildenzauber", 'C', "KL/IN/FF", "P_GIL", "M_HELL");
  }
  theld h{Catalog()};
  // Adds the spell on first use and afterwards returns the same object, recomputed for the hero's
  // present state. Call it again after each change to the hero; a pointer from an earlier call
  // shows the old column until then.
  TZauber* Spell(const std::string& id) {
    TZauber* z = h.FindSpell(id) ? h.FindSpell(id) : h.AddSpellCopy(id);
    UpdateSpellCosts(h, *z);
    return z;
  }
};

// Repeated updates do not add up: Z_FLAM goes from F back to D once its representation is known,
// so each update starts from the catalog column.
TEST_F(SpellCostsTest, RepresentationDecidesColumnAndMaximum) {
  h.ResetAttributes();
  SetAttributes(h, {14, 12, 10, 13, 11, 9, 12, 10});
  h.ComputeDerived();
  TZauber* z = Spell("Z_FLAM");
  EXPECT_EQ(z->column, 'F');        // foreign representation: + 2
  EXPECT_EQ(z->value.maximum, 12);  // smallest of MU 14, KL 12, CH 13
  GiveSF(h, "SF_REPR", "P_MAG");
  z = Spell("Z_FLAM");
  EXPECT_EQ(z->column, 'D');
  EXPECT_EQ(z->value.maximum, 17);          // largest + 3
  EXPECT_EQ(Spell("Z_HEXE")->column, 'D');  // witch spells + 3 in a foreign representation
  h.marken = "SCH,";
  EXPECT_EQ(Spell("Z_GILD")->column, 'D');  // charlatan: guild spells + 1
  EXPECT_EQ(Spell("Z_HEXE")->column, 'C');  // otherwise + 2
  h.marken = "SLM,";
  EXPECT_EQ(Spell("Z_HEXE")->column, 'C');
  h.marken.clear();
  z = Spell("Z_FLAM");
  z->houseSpell = true;
  UpdateSpellCosts(h, *z);
  EXPECT_EQ(z->column, 'C');
}

// Counting A as 1, Z_FLAM starts at 4 and has two features, M_E_FUER and M_SCHA. Each shift below
// is one step per feature concerned.
TEST_F(SpellCostsTest, FeaturesShiftTheColumnDownToBelowA) {
  GiveSF(h, "SF_REPR", "P_MAG");
  GiveSF(h, "SF_MERK", "M_SCHA");
  EXPECT_EQ(Spell("Z_FLAM")->column, 'C');
  GiveVN(h, "V_BME", "M_E_FUER");
  EXPECT_EQ(Spell("Z_FLAM")->column, 'B');
  // "V_BZA" for the spell counts one step per feature, not on top of "V_BME"
  GiveVN(h, "V_BZA", "Z_FLAM");
  EXPECT_EQ(Spell("Z_FLAM")->column, 'A');
  h.vn.Clear();
  GiveVN(h, "V_BZA", "Z_FLAM");
  EXPECT_EQ(Spell("Z_FLAM")->column, 'A');  // one step for each of the two features
  GiveSF(h, "SF_MERK", "M_E_FUER");
  EXPECT_EQ(Spell("Z_FLAM")->column, '@');  // the column below "A"
  // A second SF_MERK for the same feature brings no further step. The next check depends on this:
  // two features with two steps each make 4, not 5.
  GiveSF(h, "SF_MERK", "M_SCHA");
  EXPECT_EQ(Spell("Z_FLAM")->column, '@');  // never lower
  GiveVN(h, "N_UNM", "M_SCHA");
  EXPECT_EQ(Spell("Z_FLAM")->column, 'A');  // limited only at the end: 4 - 4 + 1
  // This removes the representation too, so it is given again at once; without it the foreign
  // surcharge of 2 would distort the result. GiveSF also rebuilds the list after the clearing.
  h.sf.Clear();
  GiveSF(h, "SF_REPR", "P_MAG");
  EXPECT_EQ(Spell("Z_FLAM")->column, 'C');  // 4 - 2 + 1
  h.gegenelemente = "M_E_FUER,";
  EXPECT_EQ(Spell("Z_FLAM")->column, 'D');
}

TEST_F(SpellCostsTest, ColumnLimitsAndSpecialCases) {
  GiveSF(h, "SF_REPR", "P_MAG");
  GiveSF(h, "SF_MERK", "M_HELL");
  TZauber* hexe = Spell("Z_HEXE");  // A + 3 - 1 = C
  EXPECT_EQ(hexe->column, 'C');
  GiveVN(h, "N_ZZA");
  EXPECT_EQ(Spell("Z_HEXE")->column, 'D');
  // an inborn spell has column "E" and the plain factors, as it was given
  hexe->column = 'B';
  // Deliberately odd values, to prove that the update overwrites both factors and the column for
  // an inborn spell.
  hexe->costFactor1 = 7;
  hexe->costFactor2 = 0;
  GiveVN(h, "V_UBE", "Z_HEXE");
  UpdateSpellCosts(h, *hexe);
  EXPECT_EQ(hexe->column, 'E');
  EXPECT_DOUBLE_EQ(hexe->costFactor1, 1);
  EXPECT_DOUBLE_EQ(hexe->costFactor2, 1);
  // never above "H"
  for (const char* f : {"M_EINF"}) GiveVN(h, "N_UNM", f);
  // Changed before Z_BAND is first copied to the hero. The foreign representation and N_UNM would
  // both push it past H.
  Catalog().FindSpell("Z_BAND")->column = 'H';
  EXPECT_EQ(Spell("Z_BAND")->column, 'H');
}

// A dilettante's spells go up to IN at the column "G" once the hero is finished, through every
// later recomputation (the editor's first one included); during creation they are priced as others.
TEST_F(SpellCostsTest, AFinishedDilettanteKeepsColumnGAndMaximumIN) {
  h.ResetAttributes();
  SetAttributes(h, {14, 12, 10, 13, 11, 9, 12, 10});
  h.ComputeDerived();
  h.marken = "DIL,";
  h.generierung = true;
  TZauber* z = Spell("Z_FLAM");
  EXPECT_EQ(z->column, 'F');
  EXPECT_EQ(z->value.maximum, 12);
  h.generierung = false;
  // Clearing the creation flag recomputes nothing, so the new column and maximum appear only after
  // this call.
  UpdateAllCosts(h);
  EXPECT_EQ(z->column, 'G');
  EXPECT_EQ(z->value.maximum, 10);  // IN
  EXPECT_DOUBLE_EQ(z->costFactor1, 1);
  h.marken = "SCH,";  // without the mark: priced as during creation
  UpdateAllCosts(h);
  EXPECT_EQ(z->column, 'F');
  EXPECT_EQ(z->value.maximum, 12);
}

// V_GUG gives 2/3 for a spell of the druid representation and 3/4 for others. V_EID halves either
// one, to 1/3 and 0.375.
TEST_F(SpellCostsTest, DruidFactors) {
  GiveSF(h, "SF_REPR", "P_DRU");
  GiveVN(h, "V_GUG");
  TZauber* druid = Spell("Z_BAND");
  TZauber* other = Spell("Z_FLAM");
  EXPECT_DOUBLE_EQ(druid->costFactor1, 2.0 / 3.0);
  EXPECT_DOUBLE_EQ(other->costFactor1, 0.75);
  GiveVN(h, "V_EID");
  druid = Spell("Z_BAND");
  other = Spell("Z_FLAM");
  EXPECT_DOUBLE_EQ(druid->costFactor1, 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(druid->costFactor2, 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(other->costFactor1, 0.375);
  // without the druid representation every spell gets the plain factors
  theld plain{Catalog()};
  GiveVN(plain, "V_EID");
  TZauber* z = plain.AddSpellCopy("Z_BAND");
  UpdateSpellCosts(plain, *z);
  EXPECT_DOUBLE_EQ(z->costFactor1, 0.5);
}

// The expected costs rest on the table from ResetCatalog. The tests set column and factors by hand
// and call no cost update, which would overwrite them.
class StepCostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCatalog();
    CatTalent("T_KLET", "Klettern", kGroupPhysical, 'A', "MU/GE/KK");
    CatSpell("Z_FLIM", "Flim Flam", 'A', "KL/IN/FF", "P_MAG");
  }
};

// Raising reads the row of the value to be reached, lowering the row of the present value: from 3,
// rows 4 and 3. The last argument shifts the column, and a shift below A takes 2 off the A cell.
// Fractions are rounded up.
TEST_F(StepCostTest, TalentSteps) {
  theld h{Catalog()};
  TTalent* t = h.FindTalent("T_KLET");
  t->column = 'A';
  t->costFactor1 = t->costFactor2 = 1.0;
  t->active = true;
  t->value.current = 3;
  // cells: column c, row r = (c + 1) * (r + 1) / 2
  EXPECT_EQ(TalentStepCost(h, *t, true, 0), 3);   // A row 4 = 2.5
  EXPECT_EQ(TalentStepCost(h, *t, false, 0), 2);  // A row 3 = 2
  EXPECT_EQ(TalentStepCost(h, *t, true, -1), 1);  // 2.5 - 2 = 0.5, at least 1
  EXPECT_EQ(TalentStepCost(h, *t, true, 1), 5);   // B row 4 = 5
  t->column = 'D';
  t->value.current = 9;
  EXPECT_EQ(TalentStepCost(h, *t, true, 0), 22);  // D row 10
  t->costFactor1 = 0.75;
  EXPECT_EQ(TalentStepCost(h, *t, true, 0), 17);   // 16.5 rounded up
  EXPECT_EQ(TalentStepCost(h, *t, false, 0), 20);  // lowering uses its own factor
  // Column D in row 31 is 4 * 32 / 2 = 64.
  t->value.current = 40;
  EXPECT_EQ(TalentStepCost(h, *t, false, 0), 64);  // row limited to 31
}

// Without activation the row is the hero's level, or 0 during creation, and not the talent value.
// The level must be refreshed with UpdateLevel after the points change: 50 * 2 * 3 = 300 points
// give level 3, and 50 * 40 * 41 give level 41.
TEST_F(StepCostTest, NotActivatedTalentUsesLevelRow) {
  theld h{Catalog()};
  TTalent* t = h.FindTalent("T_KLET");
  t->column = 'B';
  t->costFactor1 = 1.0;
  t->active = false;
  h.apGesamt = 300;
  h.UpdateLevel();
  ASSERT_EQ(h.stufe, 3);
  EXPECT_EQ(TalentStepCost(h, *t, true, 0), 4);  // B row 3
  h.generierung = true;
  EXPECT_EQ(TalentStepCost(h, *t, true, 0), 1);  // B row 0
  h.generierung = false;
  h.apGesamt = 50 * 40 * 41;
  h.UpdateLevel();
  ASSERT_EQ(h.stufe, 41);
  EXPECT_EQ(TalentStepCost(h, *t, true, 0), 32);  // beyond the table: its last row
}

TEST_F(StepCostTest, SpellBelowColumnA) {
  theld h{Catalog()};
  TZauber* z = h.AddSpellCopy("Z_FLIM");
  z->column = '@';
  z->active = true;
  z->value.current = 3;
  // The usual 2.5 would end at the minimum of 1 and hide the deduction; 6 leaves room to see it.
  // The next ResetCatalog restores the cell.
  Tables().skt[0][4] = 6;
  EXPECT_EQ(SpellStepCost(h, *z, true, 0), 4);  // A row 4 minus 2
  z->costFactor1 = 0.5;
  // The factor applies before the deduction: 6 * 0.5 - 2 = 1, whereas (6 - 2) * 0.5 would be 2.
  EXPECT_EQ(SpellStepCost(h, *z, true, 0), 1);  // 3 - 2
  z->costFactor1 = 1.0;
  z->column = 'A';
  EXPECT_EQ(SpellStepCost(h, *z, true, 0), 6);
  // Shifting A down by one costs the same as the stored column "@".
  EXPECT_EQ(SpellStepCost(h, *z, true, -1), 4);
}

}  // namespace
}  // namespace ormel
