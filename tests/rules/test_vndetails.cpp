// The detail prompts of advantages and disadvantages, answered by scripted dialogs.
#include <gtest/gtest.h>

#include "rules/enginefixture.h"
#include "rules/vnprox.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

using namespace ormel::test;

// Checks which questions AskVNDetails puts for an advantage or disadvantage, which choices it
// lists and what it writes into the item. A test shapes the hero, queues answers with Pick or
// Answer and then makes the call, which uses them up in the order they were queued. Afterwards the
// item holds the outcome, the return value tells whether it is complete, and the recorded prompts
// show texts and entries. Passing nullptr as the hero drops the limits that a hero sets. The
// catalog and tables are shared, so they are refilled before each test's hero is built.
struct TDetailCatalog {
  TDetailCatalog() {
    ResetCatalog();
    CatTalent("T_SCHW", "Schwerter", kGroupCombat, 'D', "A", 0);
    CatTalent("T_KLET", "Klettern", kGroupPhysical, 'D', "MU/GE/KK", 0);
    CatTalent("T_AKRO", "Akrobatik", kGroupPhysical, 'D', "MU/GE/KK", 1);
    CatTalent("T_FAEH", "Fährtensuchen", kGroupNature, 'C', "KL/IN/KO", 0);
    CatTalent("T_WILD", "Wildnisleben", kGroupNature, 'C', "IN/GE/KO", 0);
    CatTalent("T_SCHM", "Schmieden", kGroupCraft, 'B', "FF/KO/KK", 0);
    CatTalent("L_GARE", "Garethi", kGroupLanguages, 'A', "KL/IN/CH", 0);
    CatSpell("Z_FLAM", "Flammenstrahl", 'D', "MU/KL/CH", "P_MAG", "M_E_FUER");
    CatSpell("Z_BAND", "Bannbaladin", 'B', "IN/CH/CH", "P_MAG", "M_EINF");
    Tables().vertraute = {{"VTRAB", "Rabe", 6, 2}, {"VTKAT", "Katze", 5, 1}};
    Tables().merkmale = {{"M_E_FUER", "Elementar (Feuer)", 2}, {"M_EINF", "Einfluss", 1}};
  }
};

// gtest creates a new object of this class for each test, so answers left in the queue or changes
// to the hero cannot reach the next one.
class VNDetailsTest : public ::testing::Test {
 protected:
  // Has to stay above h: members are constructed in the order of declaration, and the hero is
  // built on the Catalog() that this constructor resets and fills.
  TDetailCatalog catalog_;
  TScriptedDialogs dialogs;
  theld h{Catalog()};
  void SetUp() override {
    h.ResetAttributes();
    h.ComputeDerived();
  }
  // Builds a loose item that is in neither the catalog nor the hero's list. A name without
  // brackets avoids the free detail question and level 0 avoids the level question, so a test
  // scripts only the answers its item really needs.
  static std::unique_ptr<TVN> Item(const std::string& id, const std::string& name, int level = 0) {
    auto v = std::make_unique<TVN>();
    v->id = id;
    v->name = name;
    v->level = level;
    return v;
  }
  const TPromptRecord& Last() { return dialogs.Prompts().back(); }
};

TEST_F(VNDetailsTest, TalentAptitudeOffersOpenTalentsSorted) {
  // The held inability takes Wildnisleben out of both lists below. Garethi is missing as a
  // language, and Akrobatik, the one talent created with a last argument of 1, is offered for the
  // aptitude but not for the inability.
  GiveVN(h, "N_UNT", "T_WILD");
  auto v = Item("V_BTA", "Begabung für Talent");
  // The pick names the line as displayed, while the item stores the ID behind it. The second
  // argument says whether the chooser sorts its lines.
  dialogs.Pick("Klettern", true);
  EXPECT_TRUE(AskVNDetails(*v, &h, {Catalog(), dialogs}));
  EXPECT_EQ(v->detail1, "T_KLET");
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(Last().text, "Bitte ein Talent wählen");
  EXPECT_EQ(Last().entries,
            (std::vector<std::string>{"Akrobatik", "Fährtensuchen", "Klettern", "Schmieden", "Schwerter"}));
  // an inability: only basic talents; declining makes the result false
  auto n = Item("N_UNT", "Unfähigkeit für Talent");
  dialogs.Pick("", true);
  EXPECT_FALSE(AskVNDetails(*n, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Fährtensuchen", "Klettern", "Schmieden", "Schwerter"}));
  EXPECT_TRUE(dialogs.AllAnswersUsed());
}

TEST_F(VNDetailsTest, GroupChoicesLeaveOutGroupsWithAptitudeOrInability) {
  // An aptitude for a single talent blocks its whole group: T_FAEH is a nature talent, so Natur is
  // missing from the five groups offered for V_BTG.
  GiveVN(h, "V_BTA", "T_FAEH");
  auto v = Item("V_BTG", "Begabung für Talentgruppe");
  dialogs.Pick("Handwerk", false);
  EXPECT_TRUE(AskVNDetails(*v, &h, {Catalog(), dialogs}));
  // A group is stored as its number in brackets, Handwerk being 5. The lines keep the order of the
  // groups instead of the alphabet, hence false in Pick.
  EXPECT_EQ(v->detail1, "[TG_5]");
  EXPECT_EQ(Last().text, "Bitte eine Talentgruppe für die Begabung wählen");
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Kampf", "Körperlich", "Gesellschaft", "Wissen", "Handwerk"}));
  auto n = Item("N_UNG", "Unbegabung");
  // Sprachen can be picked for an inability although the aptitude above does not offer it.
  dialogs.Pick("Sprachen", false);
  EXPECT_TRUE(AskVNDetails(*n, &h, {Catalog(), dialogs}));
  EXPECT_EQ(n->detail1, "[TG_6]");
  EXPECT_EQ(Last().text, "Bitte eine Talentgruppe für die Unbegabung wählen");
  EXPECT_EQ(Last().entries.size(), 6u);
  // without a hero every group is offered
  auto free = Item("V_BTG", "Begabung für Talentgruppe");
  dialogs.Pick("Natur", false);
  EXPECT_TRUE(AskVNDetails(*free, nullptr, {Catalog(), dialogs}));
  EXPECT_EQ(Last().entries.size(), 6u);
  EXPECT_EQ(free->detail1, "[TG_3]");
}

TEST_F(VNDetailsTest, AttributeChoices) {
  h.generierung = true;
  auto v = Item("V_HEI", "Herausragende Eigenschaft");
  EXPECT_FALSE(AskVNDetails(*v, &h, {Catalog(), dialogs}));
  EXPECT_TRUE(dialogs.Prompts().empty());  // no attribute of 14: no chooser at all
  // Only KL passes. KK has a base of 15 but a race share of -1, which rules it out, and MU with 16
  // is already held as V_HEI.
  h.werte[kKL].base = 14;
  h.werte[kKK].base = 15;
  h.werte[kKK].race = -1;
  GiveVN(h, "V_HEI", "MU");
  h.werte[kMU].base = 16;
  dialogs.Pick("KL", false);
  EXPECT_TRUE(AskVNDetails(*v, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Bitte eine herausragende Eigenschaft wählen");
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"KL"}));
  EXPECT_EQ(v->detail1, "KL");
  // The choice also lifts the level from 0 to 1, so the item counts as one step.
  EXPECT_EQ(v->level, 1);

  auto m = Item("N_MIE", "Miserable Eigenschaft");
  // The rest is found by elimination: MU, KL and KK were changed above, GE drops out through its
  // culture share and CH is already held as N_MIE. That leaves IN, FF and KO, in attribute order.
  h.werte[kGE].culture = 1;
  GiveVN(h, "N_MIE", "CH");
  dialogs.Pick("FF", false);
  EXPECT_TRUE(AskVNDetails(*m, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Bitte eine miserable Eigenschaft wählen");
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"IN", "FF", "KO"}));
  EXPECT_EQ(m->detail1, "FF");
}

TEST_F(VNDetailsTest, NumbersOfStigmaAndFear) {
  auto ang = Item("N_ANG", "Angst");
  // The first answer becomes the divisor, the second the GP. With a hero a divisor of 0 makes the
  // result false, yet both numbers stay in the item; the next test gets true with 2 and -1.
  dialogs.Answer(kResOK, "0");
  dialogs.Answer(kResOK, "-3");
  EXPECT_FALSE(AskVNDetails(*ang, &h, {Catalog(), dialogs}));
  ASSERT_EQ(dialogs.Prompts().size(), 2u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Punkte pro Steigerung (Los)");
  EXPECT_EQ(dialogs.Prompts()[0].entries, (std::vector<std::string>{"1"}));  // the preset value
  EXPECT_EQ(dialogs.Prompts()[1].text, "Kosten pro Los");
  EXPECT_EQ(dialogs.Prompts()[1].entries, (std::vector<std::string>{"-1"}));
  EXPECT_EQ(ang->divisor, 0);
  EXPECT_EQ(ang->gp, -3);
  // without a hero the same answers are kept
  auto ang2 = Item("N_ANG", "Angst");
  dialogs.Answer(kResOK, "0");
  dialogs.Answer(kResOK, "-3");
  EXPECT_TRUE(AskVNDetails(*ang2, nullptr, {Catalog(), dialogs}));
  EXPECT_EQ(ang2->divisor, 0);
  EXPECT_EQ(ang2->gp, -3);

  auto sti = Item("N_STI", "Stigma");
  // A stigma asks for its GP value alone, so the divisor is set by hand here and a single answer
  // is queued.
  sti->divisor = 1;
  dialogs.Answer(kResOK, "-4");
  EXPECT_TRUE(AskVNDetails(*sti, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Wert des Stigmas");
  EXPECT_EQ(sti->gp, -4);
  auto sti2 = Item("N_STI", "Stigma");
  sti2->divisor = 1;
  // Text that is no number makes the call fail and leaves the GP at 0.
  dialogs.Answer(kResOK, "viel");
  EXPECT_FALSE(AskVNDetails(*sti2, &h, {Catalog(), dialogs}));
  EXPECT_EQ(sti2->gp, 0);
}

TEST_F(VNDetailsTest, FreeDetailComesBeforeTheItemsOwnQuestions) {
  // the trigger of the fear first, then its numbers, which are asked even when the trigger is empty
  for (const char* trigger : {"Spinnen", ""}) {
    auto ang = Item("N_ANG", "Angst vor [Auslöser]");
    dialogs.Answer(kResOK, trigger);
    dialogs.Answer(kResOK, "2");
    dialogs.Answer(kResOK, "-1");
    // The record keeps growing over both rounds of the loop, so the prompts of this round are
    // addressed relative to the count before the call.
    const size_t before = dialogs.Prompts().size();
    // The condition looks at the first character: it is the terminating zero for the empty
    // trigger, so false is expected there and true for "Spinnen".
    EXPECT_EQ(AskVNDetails(*ang, &h, {Catalog(), dialogs}), *trigger != 0) << trigger;
    ASSERT_EQ(dialogs.Prompts().size(), before + 3) << trigger;
    EXPECT_EQ(dialogs.Prompts()[before].text, "Detailangabe für Angst vor [Auslöser] : ");
    EXPECT_EQ(dialogs.Prompts()[before + 1].text, "Punkte pro Steigerung (Los)");
    EXPECT_EQ(dialogs.Prompts()[before + 2].text, "Kosten pro Los");
    EXPECT_EQ(ang->detail1, trigger);
    EXPECT_EQ(ang->divisor, 2);
    EXPECT_EQ(ang->gp, -1);
  }
}

TEST_F(VNDetailsTest, FreeDetailAndLevelQuestion) {
  auto v = Item("V_ZAEH", "Vorliebe für [...]", 2);
  // Two answers are needed because the item has a level: first the detail, then the level with 2
  // preset. The new level 3 is kept even though the empty detail makes the result false.
  dialogs.Answer(kResOK, "");
  dialogs.Answer(kResOK, "3");
  EXPECT_FALSE(AskVNDetails(*v, &h, {Catalog(), dialogs}));  // an empty detail is not enough with a hero
  EXPECT_EQ(dialogs.Prompts()[0].text, "Detailangabe für Vorliebe für [...] : ");
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kOKAbbruch);
  EXPECT_EQ(dialogs.Prompts()[1].text, "Wert des Vor-/Nachteils:");
  EXPECT_EQ(dialogs.Prompts()[1].entries, (std::vector<std::string>{"2"}));
  EXPECT_EQ(v->level, 3);
  // a level beyond the range of numbers from files is no level (the saved hero could not be read
  // again): the item is not taken and keeps its level
  dialogs.Answer(kResOK, "Nüsse");
  // The detail is asked again, since the first call left it empty. The level to be kept is
  // therefore the 3 from that call, not the original 2.
  dialogs.Answer(kResOK, "10000000");
  EXPECT_FALSE(AskVNDetails(*v, &h, {Catalog(), dialogs}));
  EXPECT_EQ(v->level, 3);
  // any bracketed part asks for the detail
  auto ort = Item("V_ORT", "Ortskenntnis [Ort]");
  dialogs.Answer(kResOK, "Gareth");
  EXPECT_TRUE(AskVNDetails(*ort, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Detailangabe für Ortskenntnis [Ort] : ");
  EXPECT_EQ(ort->detail1, "Gareth");
  // without a hero "auslassen" is offered and accepted
  auto w = Item("V_ZAEH", "Vorliebe für [...]");
  // Leaving the question out also gives an empty detail, but without a hero that is enough. The
  // item has level 0, so no second question follows.
  dialogs.Answer(kResIgnore);
  EXPECT_TRUE(AskVNDetails(*w, nullptr, {Catalog(), dialogs}));
  EXPECT_EQ(Last().buttons, kOKAbbruchAuslassen);
  EXPECT_EQ(w->detail1, "");
  // a preset detail is not asked again; during creation the level is not asked either
  auto x = Item("V_ZAEH", "Vorliebe für [...]", 2);
  // With the detail preset and creation switched on, both questions fall away, which the unchanged
  // prompt count proves. Once creation is switched off, only the level question returns, and
  // "drei" fails as it is not written in digits.
  x->detail1 = "Wein";
  h.generierung = true;
  const size_t before = dialogs.Prompts().size();
  EXPECT_TRUE(AskVNDetails(*x, &h, {Catalog(), dialogs}));
  EXPECT_EQ(dialogs.Prompts().size(), before);
  h.generierung = false;
  dialogs.Answer(kResOK, "drei");
  EXPECT_FALSE(AskVNDetails(*x, &h, {Catalog(), dialogs}));
  EXPECT_EQ(x->level, 2);
}

TEST_F(VNDetailsTest, SocialLimitsOfConnections) {
  h.werte[kSO].base = 12;
  // SetUp computed the derived values for the old SO, so they are computed again after the change.
  h.ComputeDerived();
  auto v = Item("V_VER", "Verbindungen", 1);
  // The preset detail and creation mode leave nothing to ask, so no answer is queued. With SO 12
  // the limits become 7 and 15, and level 1, being below the lower one, is lifted to 7. Arroganz
  // gets an upper limit of 12 from the same SO.
  v->detail1 = "Zunft";
  h.generierung = true;
  EXPECT_TRUE(AskVNDetails(*v, &h, {Catalog(), dialogs}));
  EXPECT_EQ(v->maxLevel, 15);
  EXPECT_EQ(v->lowerLimit, 7);
  EXPECT_EQ(v->level, 7);
  auto a = Item("V_ARV", "Arroganz");
  EXPECT_TRUE(AskVNDetails(*a, &h, {Catalog(), dialogs}));
  EXPECT_EQ(a->maxLevel, 12);
}

TEST_F(VNDetailsTest, SpellFeatureFamiliarAndCraftChoices) {
  // Bannbaladin carries the feature M_EINF, for which the hero now has an aptitude, so it is left
  // out of the spells and only Flammenstrahl remains.
  GiveVN(h, "V_BME", "M_EINF");
  auto bza = Item("V_BZA", "Begabung für Zauber");
  dialogs.Pick("Flammenstrahl", true);
  EXPECT_TRUE(AskVNDetails(*bza, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Bitte einen Zauber für die Begabung wählen");
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Flammenstrahl"}));
  EXPECT_EQ(bza->detail1, "Z_FLAM");

  auto bme = Item("N_UNM", "Unfähigkeit für Merkmal");
  // The held aptitude for M_EINF does not remove that feature from this list. The table has the
  // fire feature first, so the expected order also shows the sorting.
  dialogs.Pick("Einfluss", true);
  EXPECT_TRUE(AskVNDetails(*bme, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Bitte ein Merkmal wählen");
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Einfluss", "Elementar (Feuer)"}));
  EXPECT_EQ(bme->detail1, "M_EINF");

  auto frv = Item("V_FRV", "Vertrauter");
  // A familiar is stored by its name, not by its ID VTRAB, and its price of 6 GP is taken over
  // from the table row.
  dialogs.Pick("Rabe", true);
  EXPECT_TRUE(AskVNDetails(*frv, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Bitte einen Vertrauten wählen");
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Katze", "Rabe"}));
  EXPECT_EQ(frv->detail1, "Rabe");
  EXPECT_EQ(frv->gp, 6);

  auto aff = Item("V_AFF", "Affinität");
  dialogs.Pick("Dämonen", false);
  EXPECT_TRUE(AskVNDetails(*aff, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Elementare", "Geister", "Dämonen"}));
  EXPECT_EQ(aff->detail1, "Dämonen");

  // A craft already held as Meisterhandwerk is not offered a second time. Besides talents the list
  // holds attribute codes such as GS and KK, and a general entry that is stored as the craft group
  // [TG_5].
  GiveVN(h, "V_MHA", "T_SCHM");
  auto mha = Item("V_MHA", "Meisterhandwerk");
  dialogs.Pick("[ein Handwerkstalent]", true);
  EXPECT_TRUE(AskVNDetails(*mha, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Bitte ein Meisterhandwerk wählen");
  EXPECT_EQ(mha->detail1, "[TG_5]");
  // This refers into the recorded prompts, so it is read before the next call adds a record.
  const auto& e = Last().entries;
  EXPECT_EQ(std::count(e.begin(), e.end(), "Schmieden"), 0);
  EXPECT_EQ(std::count(e.begin(), e.end(), "GS"), 1);
  EXPECT_EQ(std::count(e.begin(), e.end(), "KK"), 1);
  // The general entry leads the list although the chooser sorts; in plain byte order "[" would
  // come after the capital letters.
  EXPECT_EQ(e.front(), "[ein Handwerkstalent]");

  auto the = Item("N_THE", "Theorie");
  dialogs.Pick("", true);
  EXPECT_FALSE(AskVNDetails(*the, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Bitte einen Zauber wählen");
  EXPECT_TRUE(Last().entries.empty());  // the hero knows no spell
}

TEST_F(VNDetailsTest, LowerABadTrait) {
  h.generierung = true;
  auto v = Item("V_NSE", "Niedrige Schlechte Eigenschaft");
  // Without a hero there is no bad trait to lower, so the call fails before any answer is needed.
  EXPECT_FALSE(AskVNDetails(*v, nullptr, {Catalog(), dialogs}));
  TVN* bad = GiveVN(h, "N_JAEH", {}, 8);
  bad->name = "Jähzorn";
  bad->badTrait = true;
  bad->fixed = true;
  bad->gp = -1;
  bad->divisor = 2;
  // The item takes its numbers from the chosen trait: GP -1 turns into 1, divisor 2 is copied, and
  // the trait's level 8 becomes the highest level. Level and start level both begin at 1.
  dialogs.Pick("Jähzorn", false);
  EXPECT_TRUE(AskVNDetails(*v, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Bitte eine niedrige Schlechte Eigenschaft wählen");
  EXPECT_EQ(v->detail1, "N_JAEH");
  EXPECT_EQ(v->gp, 1);
  EXPECT_EQ(v->divisor, 2);
  EXPECT_EQ(v->maxLevel, 8);
  EXPECT_EQ(v->level, 1);
  EXPECT_EQ(v->startLevel, 1);
}

TEST_F(VNDetailsTest, PromptsAndEntriesOfSpellRitualAndGroupChoices) {
  // Both are created in reverse alphabetical order, so the expected ritual list shows that the
  // chooser sorts.
  CatSF("RT_FLU", "Krötenfluch", 130)->category = 0;
  CatSF("RT_BANN", "Bannfluch", 200)->category = 0;
  struct Case {
    const char* id;
    const char* prompt;
    std::vector<std::string> entries;
    const char* pick;
    const char* detail;
    bool sorted;  ///< whether the chooser sorts its lines
  };
  GiveVN(h, "V_UBE", "Z_FLAM");
  const std::vector<Case> cases = {
      {"V_UBE", "Bitte eine übernatürliche Begabung wählen", {"Bannbaladin"}, "Bannbaladin", "Z_BAND", true},
      {"V_BRI",
       "Bitte ein Ritual für die Begabung wählen",
       {"Bannfluch", "Krötenfluch"},
       "Krötenfluch",
       "RT_FLU",
       true},
      {"V_AFF", "Bitte eine Gruppe wählen", {"Elementare", "Geister", "Dämonen"}, "Dämonen", "Dämonen", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // The ID serves as the name too. It has no brackets, so the free detail question stays out of
    // the way. The item is never given to the hero, which is why the declined round sees the same
    // choices.
    auto v = Item(c.id, c.id);
    dialogs.Pick(c.pick, c.sorted);
    EXPECT_TRUE(AskVNDetails(*v, &h, {Catalog(), dialogs}));
    EXPECT_EQ(v->detail1, c.detail);
    EXPECT_EQ(dialogs.Prompts().back().text, c.prompt);
    EXPECT_EQ(dialogs.Prompts().back().entries, c.entries);
    // declining leaves the item incomplete
    auto declined = Item(c.id, c.id);
    dialogs.Pick("", c.sorted);
    EXPECT_FALSE(AskVNDetails(*declined, &h, {Catalog(), dialogs}));
    EXPECT_EQ(declined->detail1, "");
  }
  // without a hero nothing is left out of the inborn-spell choice
  auto noHero = Item("V_UBE", "V_UBE");
  dialogs.Pick("Flammenstrahl", true);
  EXPECT_TRUE(AskVNDetails(*noHero, nullptr, {Catalog(), dialogs}));
  EXPECT_EQ(dialogs.Prompts().back().entries, (std::vector<std::string>{"Bannbaladin", "Flammenstrahl"}));
  EXPECT_TRUE(dialogs.AllAnswersUsed());
}

}  // namespace
}  // namespace ormel
