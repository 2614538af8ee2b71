// Advantage and disadvantage rules: prices, offers, display lines, acquisition and effects.
#include "rules/vnprox.h"

#include <gtest/gtest.h>

#include "rules/enginefixture.h"

namespace ormel {
namespace {

using namespace ormel::test;

// Checks the rules for advantages and disadvantages on small catalogs: what an item costs, whether
// it is offered, how it is displayed, and what acquiring, applying and undoing it does to a hero.
// VNCost prefers an item the hero holds and falls back to the catalog, so tests change either one
// and ask again. AcquireVN and RemoveVN work on the hero's list, while ApplyVNEffects and
// UndoVNEffects carry out an item's effects without listing the item itself. After direct edits,
// ComputeDerived and RebuildMarkList bring dependent data up to date. A second fixture covers
// items granted by a template.
class VNRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCatalog();
    CatTalent("T_KLET", "Klettern", kGroupPhysical, 'D', "MU/GE/KK");
    CatTalent("T_SWIM", "Schwimmen", kGroupPhysical, 'B', "MU/GE/KK");
    CatTalent("T_RECH", "Rechnen", kGroupKnowledge, 'B', "KL/KL/IN");
    CatSpell("Z_FLAM", "Flammenstrahl", 'D', "MU/KL/CH", "P_MAG", "M_E_FUER");
    auto* rt = CatSF("RT_FLU", "Krötenfluch", 130);
    rt->category = 0;
    Tables().merkmale = {{"M_E_FUER", "Elementar (Feuer)", 2}, {"M_HELL", "Hellsicht", 1}};
  }
};

TEST_F(VNRulesTest, BasePrices) {
  // The pointer leads to the catalog entry itself. As the hero holds nothing, each change through
  // it shows in the next price: 5 * 3 = 15, then 5, because level 0 is charged once.
  TVN* adv = CatVN("V_ZAEH", "Zäher Hund", 5, 3);
  theld h{Catalog()};
  EXPECT_EQ(VNCost(h, "V_ZAEH", {}), 15);
  adv->level = 0;
  EXPECT_EQ(VNCost(h, "V_ZAEH", {}), 5);
  // A gift costs its GP once, whatever its level: 5 and not 5 * 4. An unknown ID costs 0.
  adv->gift = true;
  adv->level = 4;
  EXPECT_EQ(VNCost(h, "V_ZAEH", {}), 5);
  EXPECT_EQ(VNCost(h, "V_NONE", {}), 0);

  TVN* bad = CatVN("N_JAEH", "Jähzorn", -5, 5);
  // Bad traits are priced per divisor levels. When bought, the quotient is cut before multiplying:
  // 5 / 2 gives 2, times -5 is -10. When fixed, whole amounts are cut and subtracted: 5 * -5 / 2
  // gives -12, the start level's 2 * -5 / 2 gives -5, and the difference is -7.
  bad->badTrait = true;
  bad->divisor = 2;
  EXPECT_EQ(VNCost(h, "N_JAEH", {}), -10);  // trunc(2.5) * -5
  bad->fixed = true;
  bad->startLevel = 2;
  EXPECT_EQ(VNCost(h, "N_JAEH", {}), -7);  // trunc(-12.5) - trunc(-5)
  bad->level = 2;
  EXPECT_EQ(VNCost(h, "N_JAEH", {}), 0);  // fixed and not raised
  // With the divisor taken as 1, level 5 is worth -25 and start level 2 is worth -10, which leaves
  // -15.
  bad->divisor = 0;
  bad->level = 5;
  EXPECT_EQ(VNCost(h, "N_JAEH", {}), -15);  // a missing divisor counts as 1

  // Two levels at 10 GP, plus 8 for the first and 10 for the second, make 38.
  TVN* hei = CatVN("V_HEI", "Herausragende Eigenschaft", 10, 2);
  (void)hei;
  EXPECT_EQ(VNCost(h, "V_HEI", {}), 38);
}

TEST_F(VNRulesTest, HeroItemDecidesThePrice) {
  CatVN("V_ZAEH", "Zäher Hund", 5, 1);
  theld h{Catalog()};
  // The two copies differ in detail and level, so the price shows which one was used: 5 * 2 or 5 *
  // 4. The unknown detail "c" falls back to the last copy and not to the catalog, whose level 1
  // would give 5.
  GiveVN(h, "V_ZAEH", "a", 2);
  GiveVN(h, "V_ZAEH", "b", 4);
  EXPECT_EQ(VNCost(h, "V_ZAEH", "a"), 10);
  EXPECT_EQ(VNCost(h, "V_ZAEH", "b"), 20);
  EXPECT_EQ(VNCost(h, "V_ZAEH", {}), 20);  // the last of them
  EXPECT_EQ(VNCost(h, "V_ZAEH", "c"), 20);
}

TEST_F(VNRulesTest, SpecialPrices) {
  // A catalog price of 1 makes the special rules visible, since nearly every result below differs
  // from it. V_EID, N_ASB and V_VOZ have real prices because their rules start from them.
  CatVN("V_BES", "Besonderer Besitz", 1);
  CatVN("V_BTA", "Begabung für [...]", 1);
  CatVN("V_BTG", "Begabung für Talentgruppe", 1);
  CatVN("N_UNG", "Unfähigkeit für Talentgruppe", 1);
  CatVN("N_UNT", "Unfähigkeit für [...]", 1);
  CatVN("V_VET", "Veteran", 1);
  CatVN("V_GUG", "Gutes Gedächtnis", 1);
  CatVN("V_EID", "Eidetisches Gedächtnis", 15);
  CatVN("V_BZA", "Begabung für Zauber", 1);
  CatVN("V_BRI", "Begabung für Ritual", 1);
  CatVN("N_UNM", "Unfähigkeit für Merkmal", 1);
  CatVN("V_BME", "Begabung für Merkmal", 1);
  CatVN("V_VER", "Verbindungen", 1, 6);
  CatVN("V_MHA", "Meisterhandwerk", 1);
  CatVN("N_ASB", "Astraler Block", -10);
  CatVN("V_VOZ", "Vollzauberer", 20);
  struct Case {
    std::string id, detail;
    std::vector<std::string> held;
    int gp;
  };
  // Talent prices follow the column, with B as 2 and D as 4: an aptitude costs 3 times that, so
  // T_KLET gives 12, and an inability brings twice that, so T_SWIM gives -4. V_VET is 12
  // profession GP plus 5. V_BES drops by 2 for each of the two held advantages. M_HEIL is not in
  // the feature table and still gets a price.
  const std::vector<Case> cases = {
      {"V_BES", "", {}, 7},          {"V_BES", "", {"V_VET"}, 5},  {"V_BES", "", {"V_VET", "V_AEB"}, 3},
      {"V_BTA", "T_KLET", {}, 12},   {"V_BTG", "[TG_1]", {}, 30},  {"V_BTG", "[TG_4]", {}, 20},
      {"N_UNG", "[TG_0]", {}, -15},  {"N_UNG", "[TG_1]", {}, -20}, {"N_UNG", "[TG_3]", {}, -10},
      {"N_UNG", "[TG_6]", {}, -5},   {"N_UNT", "T_SWIM", {}, -4},  {"N_UNT", "T_KLET", {}, -8},
      {"N_UNT", "T_RECH", {}, -4},   {"V_VET", "", {}, 17},        {"V_GUG", "", {}, 7},
      {"V_GUG", "", {"V_HLZ"}, 12},  {"V_EID", "", {}, 15},        {"V_EID", "", {"V_GUG"}, 23},
      {"V_BZA", "Z_FLAM", {}, 2},  // RoundUp(D row 0 = 2)
      {"V_BRI", "RT_FLU", {}, 3},  // RoundHalfUp(130 / 50 = 2.6)
      {"N_UNM", "M_HEIL", {}, -2},   {"N_UNM", "M_HELL", {}, -3},  {"N_UNM", "M_E_FUER", {}, -4},
      {"V_BME", "M_E_FUER", {}, 12}, {"V_BME", "M_HELL", {}, 8},   {"V_VER", "", {}, 6},
      {"V_VER", "", {"V_SOZ"}, 5},  // RoundUp(4.5)
      {"V_MHA", "", {"V_VOZ"}, 5},   {"V_MHA", "", {"V_HLZ"}, 3},  {"V_MHA", "", {}, 1},
      {"N_ASB", "", {"V_VIZ"}, -5},  {"N_ASB", "", {}, -10},       {"V_VOZ", "", {}, 20},
  };
  for (const Case& c : cases) {
    theld h{Catalog()};
    h.professionsGP = 12;
    // The items that influence the price are given first and worked in by ComputeDerived; the
    // priced item joins last with its own detail.
    for (const auto& id : c.held) GiveVN(h, id);
    h.ComputeDerived();
    GiveVN(h, c.id, c.detail);
    EXPECT_EQ(VNCost(h, c.id, c.detail), c.gp) << c.id << " " << c.detail;
  }
  theld hel{Catalog()};
  hel.marken = "HEL,";
  // Marks are written as a comma-terminated string and have to be turned into the list before the
  // rule can find HEL. It lowers V_VOZ from 20 to 12.
  hel.RebuildMarkList();
  EXPECT_EQ(VNCost(hel, "V_VOZ", {}), 12);
}

TEST_F(VNRulesTest, TalentAptitudeKeepsItsPriceOnceHeld) {
  CatVN("V_BTA", "Begabung für [...]", 1);
  theld h{Catalog()};
  // The rule moves the talent from column D to E, so the aptitude costs 3 * 5 = 15.
  h.sonderregeln = {"T_KLET^E"};
  h.ComputeDerived();
  EXPECT_EQ(VNCost(h, "V_BTA", "T_KLET"), 15);  // column E by the special rule
  GiveVN(h, "V_BTA", "T_KLET");
  h.ComputeDerived();
  EXPECT_EQ(h.FindTalent("T_KLET")->column, 'D');  // the aptitude lowers the column ...
  EXPECT_EQ(VNCost(h, "V_BTA", "T_KLET"), 15);     // ... but not its own price
  // The inability counts as one more column: 3 * 6 = 18. The aptitude's own shift stays out of the
  // sum, or the price would change merely by holding it.
  GiveVN(h, "N_UNT", "T_KLET");
  EXPECT_EQ(VNCost(h, "V_BTA", "T_KLET"), 18);  // an inability raises it
}

TEST_F(VNRulesTest, CostChangesOverrideEveryPrice) {
  CatVN("V_BES", "Besonderer Besitz", 1);
  CatVN("V_ZAEH", "Zäher Hund", 5, 3);
  theld h{Catalog()};
  // A change replaces the final price, not the GP per level: V_ZAEH costs 9 and not 9 * 3. Of two
  // entries for one ID the last wins, and entries for other IDs are passed over.
  h.vnkosten = {"V_BES:2", "V_ZAEH:4", "V_ZAEH:9", "N_XXX:1"};
  EXPECT_EQ(VNCost(h, "V_BES", {}), 2);
  EXPECT_EQ(VNCost(h, "V_ZAEH", {}), 9);
}

TEST_F(VNRulesTest, AcquireAddsStepsUpOrRefunds) {
  CatVN("V_ZAEH", "Zäher Hund", 5);
  TVN* level = CatVN("V_AUS", "Ausdauernd", 3, 2);
  TVN* a = CatVN("V_MUT", "Mutig", 7);
  a->opposite = "N_ANG";
  CatVN("N_ANG", "Angst", -5);
  theld h{Catalog()};
  TVN* got = AcquireVN(h, *Catalog().FindVN("V_ZAEH"));
  ASSERT_NE(got, nullptr);
  // The hero gets a copy of its own, so later changes to the held item leave the catalog entry
  // alone.
  EXPECT_NE(got, Catalog().FindVN("V_ZAEH"));
  EXPECT_EQ(h.vnliste, ",V_ZAEH,");
  // the same item without level again: half its price back, nothing added
  h.verfuegbareGP = 0;
  EXPECT_EQ(AcquireVN(h, *Catalog().FindVN("V_ZAEH")), nullptr);
  EXPECT_EQ(h.verfuegbareGP, 3);
  EXPECT_EQ(h.vn.count(), 1);
  // with level: the held item grows
  TVN* aus = AcquireVN(h, *level);
  // The same pointer comes back because the held item is raised in place: 2 + 2 = 4.
  EXPECT_EQ(AcquireVN(h, *level), aus);
  EXPECT_EQ(aus->level, 4);
  EXPECT_EQ(aus->startLevel, 2 * level->startLevel + 2);
  // the opposite of a held item
  AcquireVN(h, *a);
  h.verfuegbareGP = 0;
  // N_ANG is not added, since the held V_MUT names it as its opposite. What is refunded is half
  // the price of V_MUT, not of N_ANG.
  EXPECT_EQ(AcquireVN(h, *Catalog().FindVN("N_ANG")), nullptr);
  EXPECT_EQ(h.verfuegbareGP, 4);  // RoundUp(7 / 2)
  EXPECT_EQ(h.FindVN("N_ANG"), nullptr);
}

TEST_F(VNRulesTest, GiftTalentComesAndGoes) {
  TVN* gift = CatVN("V_GEF", "Gefahreninstinkt", 2, 3);
  gift->gift = true;
  gift->giftProbe = "KL/IN/IN";
  theld h{Catalog()};
  h.ResetAttributes();
  // Acquiring a gift also creates a talent whose ID is "T_" plus the gift's ID. It takes over name
  // and probe, and the gift's level 3 becomes its value.
  TVN* held = AcquireVN(h, *gift);
  TTalent* t = h.FindTalent("T_V_GEF");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name, "Gefahreninstinkt");
  EXPECT_EQ(t->group, kGroupGiftsAndRituals);
  EXPECT_TRUE(t->active);
  EXPECT_EQ(t->value.base, 3);
  EXPECT_EQ(t->value.current, 3);
  EXPECT_EQ(t->probe, "KL/IN/IN");
  EXPECT_EQ(t->column, 'G');
  EXPECT_TRUE(h.Has("T_V_GEF"));
  // Removing the gift takes its talent along, so neither held nor t may be used from here on.
  RemoveVN(h, held);
  EXPECT_EQ(h.FindTalent("T_V_GEF"), nullptr);
  EXPECT_EQ(h.vn.count(), 0);
  EXPECT_EQ(h.vnliste, ",");
  EXPECT_FALSE(h.Has("T_V_GEF"));
}

TEST_F(VNRulesTest, DisplayLine) {
  CatVN("V_BTA", "Begabung für [...]", 1);
  CatVN("V_AUS", "Ausdauernd", 3, 2);
  theld h{Catalog()};
  TVN* bta = GiveVN(h, "V_BTA", "T_KLET");
  // The bracketed part of the name is dropped and the detail ID is replaced by the talent's name.
  // The space before the first colon is left over from the name.
  EXPECT_EQ(VNText(h, *bta), "Begabung für : Klettern: 12 GP");
  TVN* aus = GiveVN(h, "V_AUS");
  EXPECT_EQ(VNText(h, *aus), "Ausdauernd (2): 6 GP");
  // Fixed and not above its start level, the item costs nothing, and the line then leaves out the
  // GP part.
  aus->fixed = true;
  aus->startLevel = 2;
  EXPECT_EQ(VNText(h, *aus), "Ausdauernd (2)");
}

TEST_F(VNRulesTest, OfferRules) {
  for (const char* id : {"V_ADE", "V_SCH", "N_STU", "V_ZAEH", "V_HEI", "V_AAK", "V_DAM", "V_VOZ", "V_ZSG", "V_BES",
                         "N_UST", "V_NSE", "N_MIE", "V_EIG", "N_NMR", "V_SZV"})
    CatVN(id, id, 5);
  // The excluding IDs are separated by "|", and holding one of them is enough.
  Catalog().FindVN("V_ZAEH")->excludedBy = "N_XYZ|N_SCHW";
  Catalog().FindVN("V_BES")->heroTypes = "NZ";
  theld h{Catalog()};
  h.ResetAttributes();
  h.ComputeDerived();
  struct Case {
    const char* id;
    bool offered;
  };
  // Derived values are renewed before each round, so the steps below can change the hero directly.
  // The hero is never reset: each round builds on everything given before it.
  auto expect = [&](std::initializer_list<Case> cases, const char* note) {
    h.ComputeDerived();
    for (Case c : cases) EXPECT_EQ(VNOnOffer(c.id, h), c.offered) << c.id << " (" << note << ")";
  };
  expect({{"V_ADE", false},
          {"V_SCH", false},
          {"N_STU", true},
          {"V_ZAEH", true},
          {"V_HEI", false},
          {"V_AAK", false},
          {"V_DAM", false},
          {"V_VOZ", false},
          {"V_ZSG", false},
          {"V_BES", false},
          {"N_UST", true},
          {"V_NSE", false},
          {"N_MIE", true},
          {"V_EIG", false},
          {"N_NMR", true},
          {"V_SZV", false},
          {"V_NONE", false}},
         "new hero");
  // One set of changes opens several offers at once: SO 8, two attributes of 14, two marks and a
  // possession. For N_STU it works the other way and closes the offer.
  h.werte[kSO].base = 8;
  h.werte[kGE].base = 14;
  h.werte[kMU].base = 14;
  h.marken = "HEL,HEX,";
  h.RebuildMarkList();
  h.besitz = {"Ein Schwert"};
  expect({{"V_ADE", true},
          {"V_SCH", true},
          {"N_STU", false},
          {"V_HEI", true},
          {"V_DAM", true},
          {"V_VOZ", true},
          {"V_ZSG", true},
          {"V_BES", true},
          {"V_EIG", true}},
         "noble hero");
  // held once-only items, repeatable items, exclusions and hero types
  GiveVN(h, "V_ZAEH");
  // MU and GE are the only attributes of 14, so once both are held V_HEI has nothing left to
  // choose. KK at 15 reopens it, until V_SCH rules KK out.
  GiveVN(h, "V_HEI", "MU");
  GiveVN(h, "V_HEI", "GE");
  GiveVN(h, "N_SCHW");
  expect({{"V_ZAEH", false}, {"V_HEI", false}}, "held");
  h.werte[kKK].base = 15;
  expect({{"V_HEI", true}}, "second attribute");
  GiveVN(h, "V_SCH");
  expect({{"V_HEI", false}}, "nimble excludes KK");
  GiveVN(h, "V_VIZ");
  expect({{"V_BES", false}}, "quarter caster");
  // V_NSE needs a bad trait to lower, and holding one is not enough: it must also be fixed.
  TVN* bad = GiveVN(h, "N_NEU");
  bad->badTrait = true;
  expect({{"V_NSE", false}}, "bad trait not fixed");
  bad->fixed = true;
  expect({{"V_NSE", true}}, "fixed bad trait");
  // N_UST closes because [TG_5] is the craft group; an aptitude and an inability for the same
  // field do not go together.
  GiveVN(h, "V_BTG", "[TG_5]");
  expect({{"N_UST", false}}, "craft aptitude");
}

// The value records of the hero, its spells and its advantage list as one readable text, for
// round-trip comparisons.
std::string StateOf(const theld& h) {
  std::string s;
  // Only what is written here is compared. If an effect starts to change another field, that field
  // has to be added, or the round trip would not notice a faulty undo.
  for (int i = 0; i < kWertCount; ++i) {
    const TWert& w = h.werte[i];
    s += std::string(kWertCodes[i]) + ":" + IntToStr(w.base) + "/" + IntToStr(w.current) + "/" +
         IntToStr(w.profession) + "/" + IntToStr(w.culture) + "/" + IntToStr(w.race) + "/" + IntToStr(w.minimum) + "/" +
         IntToStr(w.maximum) + "/" + IntToStr(w.modifier) + "/" + IntToStr(w.purchased) + "/" + IntToStr(w.bonus) + " ";
  }
  s += "| spells";
  for (TDaten* d : h.zauber.Items()) s += " " + d->id;
  s += " | vn";
  for (TDaten* d : h.vn.Items()) s += " " + d->id + "[" + d->detail1 + "]";
  return s;
}

TEST_F(VNRulesTest, EveryEffectIsUndoneExactlyAtEveryLevel) {
  // Effects can grant further items, which must exist in the catalog; V_EIG for example adds
  // V_GUA.
  CatVN("V_GUA", "Gespür", 3);
  CatVN("V_ALT", "Alter", 3);
  CatVN("V_MAV", "Magieverständnis", 3);
  struct Case {
    const char* id;
    const char* detail;
    bool byLevel;  ///< the effect is the level: none at level 0
  };
  const std::vector<Case> cases = {
      {"V_HEI", "MU", true},  {"V_AAK", "", false}, {"N_EBE", "", false}, {"N_LAH", "", false},
      {"N_MIE", "KL", false}, {"N_NIM", "", true},  {"V_HMR", "", true},  {"V_HLE", "", true},
      {"N_NIL", "", true},    {"V_VET", "", false}, {"N_KUR", "", true},  {"V_AAM", "", false},
      {"V_VOZ", "", false},   {"V_VIZ", "", false}, {"V_HLZ", "", false}, {"V_UBE", "Z_FLAM", false},
      {"V_ASM", "", true},    {"V_EIG", "", false}, {"V_ZHA", "", false}, {"V_AUS", "", true}};
  for (const Case& c : cases) {
    for (int level = 0; level <= 7; ++level) {
      // With the i % 3 below, a start of 3 spreads over 3, 4 and 5. Odd, even and negative shares
      // matter because effects that halve or round are the hardest to take back exactly.
      for (int profession : {0, 3, 4, -3, 7}) {
        theld h{Catalog()};
        h.ResetAttributes();
        for (int i = 0; i < kWertCount; ++i) h.werte[i].profession = profession + i % 3;
        // A modifier that is not 0 beforehand shows that undoing restores the old value instead of
        // clearing it.
        h.werte[kMR].modifier = 1;
        // V_VOZ acts differently when V_VIZ is held, so that one is given and applied first and
        // its loss is part of the state to be restored.
        if (std::string(c.id) == "V_VOZ") ApplyVNEffects(*GiveVN(h, "V_VIZ"), h);
        h.ComputeDerived();
        TVN item;
        item.id = c.id;
        item.name = c.id;
        item.detail1 = c.detail;
        item.level = level;
        const std::string before = StateOf(h);
        ApplyVNEffects(item, h);
        h.ComputeDerived();
        // Guards against an empty success: an effect that changes nothing would pass the undo
        // check as well. At level 0 an effect measured by the level may do nothing.
        if (level > 0 || !c.byLevel) {
          EXPECT_NE(StateOf(h), before) << c.id << " level " << level << " acts on nothing";
        }
        UndoVNEffects(item, h);
        h.ComputeDerived();
        EXPECT_EQ(StateOf(h), before) << c.id << " level " << level << " profession " << profession;
      }
    }
  }
}

TEST_F(VNRulesTest, SpecificEffects) {
  CatVN("V_GUA", "Gespür", 3);
  CatVN("V_ALT", "Alter", 3);
  CatVN("V_MAV", "Magieverständnis", 3);
  theld h{Catalog()};
  h.ResetAttributes();
  TVN hle;
  hle.id = "V_HLE";
  hle.level = 3;
  ApplyVNEffects(hle, h);
  EXPECT_EQ(h.werte[kLEP].modifier, 3);
  UndoVNEffects(hle, h);
  EXPECT_EQ(h.werte[kLEP].modifier, 0);

  TVN vet;
  vet.id = "V_VET";
  h.werte[kLEP].profession = 5;
  h.werte[kASP].profession = 3;
  h.werte[kSO].profession = -3;
  // Half of each profession share is added, with .5 rounded up. LEP 5 puts 3 into the modifier,
  // ASP 3 becomes 3 + 2 = 5, and SO -3 becomes -3 - 1 = -4.
  ApplyVNEffects(vet, h);
  EXPECT_EQ(h.werte[kLEP].modifier, 3);
  EXPECT_EQ(h.werte[kASP].profession, 5);
  EXPECT_EQ(h.werte[kSO].profession, -4);
  UndoVNEffects(vet, h);
  EXPECT_EQ(h.werte[kASP].profession, 3);
  EXPECT_EQ(h.werte[kSO].profession, -3);

  TVN ube;
  ube.id = "V_UBE";
  ube.detail1 = "Z_FLAM";
  // The spell is created on the hero, active, with value 3 and a maximum of 5. Its column is E
  // although the catalog says D.
  ApplyVNEffects(ube, h);
  TZauber* z = h.FindSpell("Z_FLAM");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->value.base, 3);
  EXPECT_EQ(z->value.current, 3);
  EXPECT_EQ(z->value.maximum, 5);
  EXPECT_EQ(z->column, 'E');
  EXPECT_TRUE(z->active);

  TVN eig;
  eig.id = "V_EIG";
  // The hero already holds this one as fixed. Applying V_EIG must not add a second V_ALT, while
  // V_GUA is new and comes free of charge.
  GiveVN(h, "V_ALT")->fixed = true;
  ApplyVNEffects(eig, h);
  ASSERT_NE(h.FindVN("V_GUA"), nullptr);
  EXPECT_EQ(h.FindVN("V_GUA")->gp, 0);
  EXPECT_EQ(h.vn.AllMatching("V_ALT", {}, {}).size(), 1u);
  UndoVNEffects(eig, h);
  EXPECT_EQ(h.FindVN("V_GUA"), nullptr);
  EXPECT_NE(h.FindVN("V_ALT"), nullptr);  // a fixed one stays

  // a full caster replaces the quarter caster's loss while both are held
  theld c{Catalog()};
  c.ResetAttributes();
  TVN* viz = GiveVN(c, "V_VIZ");
  ApplyVNEffects(*viz, c);
  EXPECT_EQ(c.werte[kASP].modifier, -6);
  TVN voz;
  voz.id = "V_VOZ";
  // The modifier rises by 18: the loss of 6 is taken back and 12 is added. Undoing has to bring
  // the -6 back, since the hero still holds V_VIZ.
  ApplyVNEffects(voz, c);
  EXPECT_EQ(c.werte[kASP].modifier, 12);
  EXPECT_EQ(c.werte[kMR].modifier, 2);
  UndoVNEffects(voz, c);
  EXPECT_EQ(c.werte[kASP].modifier, -6);
  EXPECT_EQ(c.werte[kMR].modifier, 0);
}

// Advantages and disadvantages a template grants, in the GP account.
struct TTemplateVNCatalog {
  TTemplateVNCatalog() {
    ResetCatalog();
    CatTalent("T_KLET", "Klettern", kGroupPhysical, 'D', "MU/GE/KK", 0);
    CatTalent("T_SWIM", "Schwimmen", kGroupPhysical, 'B', "MU/GE/KK", 0);
    CatSpell("Z_FLAM", "Flammenstrahl", 'D', "MU/KL/CH", "P_MAG", "M_E_FUER");
    CatSpell("Z_BAND", "Bannbaladin", 'B', "IN/CH/CH", "P_MAG", "M_EINF");
    auto* flu = CatSF("RT_FLU", "Krötenfluch", 130);
    flu->category = 0;
    auto* bann = CatSF("RT_BANN", "Bannfluch", 200);
    bann->category = 0;
    CatSF("SF_KULT", "Kulturkunde", 100);
    Tables().merkmale = {{"M_E_FUER", "Elementar (Feuer)", 2}, {"M_HELL", "Hellsicht", 1}};
    CatVN("V_BTA", "Begabung für [...]", 1);
    CatVN("V_BTG", "Begabung für Talentgruppe", 1);
    CatVN("N_UNG", "Unfähigkeit für Talentgruppe", 1);
    CatVN("N_UNT", "Unfähigkeit für [...]", 1);
    CatVN("V_BES", "Besonderer Besitz", 1);
    CatVN("V_GUG", "Gutes Gedächtnis", 1);
    CatVN("V_BME", "Begabung für Merkmal", 1);
    CatVN("V_HEI", "Herausragende Eigenschaft", 10);
    CatVN("V_ZAEH", "Zäher Hund", 5, 2);
  }
};

class TemplateVNTest : public ::testing::Test {
 protected:
  TTemplateVNCatalog catalog_;
  theld h{Catalog()};
  void SetUp() override {
    h.ResetAttributes();
    h.professionsGP = 12;
    h.ComputeDerived();
  }
  // A template-given copy: fixed, level and start level as a template bonus sets them.
  TVN* GiveFixed(const std::string& id, const std::string& detail1, int level) {
    TVN* v = GiveVN(h, id, detail1, level);
    v->fixed = true;
    // Equal level and start level mean "not raised", which is what makes a fixed item free.
    v->startLevel = level;
    return v;
  }
};

// A template pays for what it grants: the special prices (and cost changes) must not charge a
// template-given item again, nor pay GP out for a template-given disadvantage.
TEST_F(TemplateVNTest, TemplateGivenItemsCostNothingUntilRaised) {
  struct Case {
    const char* id;
    const char* detail;
    int level;
    int boughtPrice;  ///< the same item bought, for contrast
  };
  const std::vector<Case> cases = {
      {"V_BTG", "[TG_1]", 0, 30}, {"N_UNG", "[TG_0]", 0, -15}, {"N_UNT", "T_KLET", 0, -8},
      {"V_BES", "", 0, 7},        {"V_GUG", "", 0, 7},         {"V_BME", "M_E_FUER", 0, 12},
      {"V_BTA", "T_KLET", 0, 12}, {"V_HEI", "MU", 1, 18},      {"V_ZAEH", "", 2, 10},
  };
  // Taken before anything is given, as the reference for both heroes. A disadvantage has a
  // negative price, so buying N_UNG raises the balance by 15.
  const int empty = h.GPBalance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    {
      theld bought{Catalog()};
      bought.ResetAttributes();
      bought.professionsGP = 12;
      bought.ComputeDerived();
      GiveVN(bought, c.id, c.detail, c.level);
      EXPECT_EQ(VNCost(bought, c.id, c.detail), c.boughtPrice);
      EXPECT_EQ(bought.GPBalance(), empty - c.boughtPrice);
    }
    // The same item as a grant must cost nothing when asked for by detail or by ID alone, and must
    // move neither the balance nor the disadvantage account.
    TVN* v = GiveFixed(c.id, c.detail, c.level);
    EXPECT_EQ(VNCost(h, c.id, c.detail), 0);
    EXPECT_EQ(VNCost(h, c.id, {}), 0);
    EXPECT_EQ(h.GPBalance(), empty);
    EXPECT_EQ(h.nachteilsGP, 0);
    // a template's cost change is a price for buying the item, not for the granted one
    h.vnkosten = {std::string(c.id) + ":4"};
    EXPECT_EQ(VNCost(h, c.id, c.detail), 0);
    h.vnkosten.clear();
    // acquiring it once more refunds nothing: nothing was paid
    h.verfuegbareGP = 0;
    TVN again;
    again.CopyFrom(*Catalog().FindVN(c.id));
    again.detail1 = c.detail;
    // Level 0 is set because an item with a level would raise the held one instead of taking the
    // refund path. Half of a price of 0 is 0.
    again.level = 0;
    EXPECT_EQ(AcquireVN(h, again), nullptr);
    EXPECT_EQ(h.verfuegbareGP, 0);
    // The hero is shared by all cases, so the item is removed before the next balance check.
    RemoveVN(h, v);
  }
}

TEST_F(TemplateVNTest, RaisedTemplateItemsAndOtherDetailsArePriced) {
  // raised above its start level, a template-given item is priced by the ordinary rules again
  TVN* hei = GiveFixed("V_HEI", "MU", 1);
  // Once raised, the full price applies. The start level is not deducted as it is for bad traits,
  // otherwise only 38 - 18 = 20 would be charged.
  hei->level = 2;
  EXPECT_EQ(VNCost(h, "V_HEI", "MU"), 38);  // 10 * 2 + 8 + 10
  RemoveVN(h, hei);
  // a template-given aptitude does not make an aptitude for another talent free
  GiveFixed("V_BTA", "T_KLET", 0);
  h.ComputeDerived();
  EXPECT_EQ(VNCost(h, "V_BTA", "T_SWIM"), 6);  // 3 * column B
  EXPECT_EQ(VNCost(h, "V_BTA", "T_KLET"), 0);
}

// Several items of one ID are each charged at their own detail and level.
TEST_F(TemplateVNTest, GPAccountChargesEachItemOfAnIDAtItsOwnDetail) {
  const int empty = h.GPBalance();
  struct Case {
    std::vector<std::pair<std::string, int>> held;  ///< detail and level of each item
    const char* id;
    int charged;
  };
  // Each pair appears in both orders. Charging every item like the last one of its ID would give
  // 18 + 18 or 38 + 38 for V_HEI instead of 56.
  const std::vector<Case> cases = {
      {{{"MU", 2}, {"KL", 1}}, "V_HEI", 38 + 18},  // 10 * 2 + 8 + 10, and 10 + 8
      {{{"KL", 1}, {"MU", 2}}, "V_HEI", 18 + 38},
      {{{"T_KLET", 0}, {"T_SWIM", 0}}, "V_BTA", 12 + 6},  // 3 * column D, 3 * column B
      {{{"T_SWIM", 0}, {"T_KLET", 0}}, "V_BTA", 6 + 12},
  };
  for (const Case& c : cases) {
    theld hero{Catalog()};
    hero.ResetAttributes();
    for (const auto& [detail, level] : c.held) GiveVN(hero, c.id, detail, level);
    hero.ComputeDerived();
    EXPECT_EQ(empty - hero.GPBalance(), c.charged) << c.id << " " << c.held[0].first;
  }
}

}  // namespace
}  // namespace ormel
