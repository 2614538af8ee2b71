// Which special abilities are offered, and their detail prompts, answered by scripted dialogs.
#include "rules/sfdetails.h"

#include <gtest/gtest.h>

#include "rules/enginefixture.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

using namespace ormel::test;

// Rebuilds the process-wide catalog and its tables from scratch, so that each test meets the same
// talents, abilities, weapons, armour, features and spells. The tests below take an ability from
// it, queue answers in the scripted dialogs, let AskSFDetails fill the item, and then compare the
// recorded prompts and entry lists with what was entered here. A hero made with Catalog() reads
// this same data, so the catalog has to be filled before the hero is built.
struct TProxCatalog {
  TProxCatalog() {
    ResetCatalog();
    CatTalent("T_SCHW", "Schwerter", kGroupCombat, 'D', "A");
    CatTalent("T_ANDH", "Anderthalbhänder", kGroupCombat, 'E', "A");
    CatTalent("T_BOGE", "Bogen", kGroupCombat, 'E', "F");
    CatTalent("T_ARMB", "Armbrust", kGroupCombat, 'C', "F");
    CatTalent("T_RAUF", "Raufen", kGroupCombat, 'C', "N");
    CatTalent("T_RING", "Ringen", kGroupCombat, 'D', "N");
    CatTalent("T_KLET", "Klettern", kGroupPhysical, 'D', "MU/GE/KK");
    CatTalent("T_SCHM", "Schmieden", kGroupCraft, 'B', "FF/KO/KK");
    // These abilities carry their id as name. Prompts such as "Bitte ein Talent für SF
    // Scharfschütze wählen" therefore cannot come from the catalog name, and no name here holds a
    // bracket that would ask for a free detail.
    for (const char* id :
         {"SF_AUSW1", "SF_AUSW2", "SF_AUSW3", "SF_SCHS", "SF_LADE", "SF_MESC", "SF_WLGL", "SF_RUES1", "SF_ELHA"})
      CatSF(id, id, 200);
    // The price 0 in this group stands for abilities whose price is worked out from the detail and
    // from what the hero holds already; the labels expected below show the computed price.
    CatSF("SF_REPR", "Repräsentation", 0)->repeatable = true;
    CatSF("SF_WASP", "Waffenspezialisierung", 0)->repeatable = true;
    CatSF("SF_TALS", "Talentspezialisierung", 0)->repeatable = true;
    CatSF("SF_MERK", "Merkmalskenntnis", 0)->repeatable = true;
    CatSF("SF_RITK", "Ritualkenntnis", 250)->repeatable = true;
    CatSF("SF_ZAUS", "Zauberzeichen", 0)->repeatable = true;
    // The bracket in the name is what brings up the free detail prompt in FreeDetailText.
    CatSF("SF_KULT", "Kulturkunde [...]", 100)->repeatable = true;
    CatSF("SF_AKAD", "Akademische Ausbildung", 400, "VHZ");
    auto* group = CatSF("SF_RIT_HEX", "Hexenflüche", 0);
    group->category = 'R';
    auto* flu = CatSF("RT_FLU", "Krötenfluch", 130);
    flu->ritualGroup = "SF_RIT_HEX";
    flu->category = 0;
    auto* bann = CatSF("RT_BANN", "Bannfluch", 200);
    bann->ritualGroup = "SF_RIT_HEX";
    bann->category = 0;
    // Belongs to another group and must not turn up when SF_RIT_HEX is asked; the ritual test
    // compares the complete entry list and would notice it.
    auto* other = CatSF("RT_DRU", "Dolchritual", 100);
    other->ritualGroup = "SF_RIT_DRU";
    Tables().ritualGroups = {"SF_RIT_HEX", "SF_RIT_DRU"};
    // The last field lists the usable talents, separated by '|'. Two of them lead to a second
    // question, a single one is taken without asking. The rows are deliberately not in
    // alphabetical order, because the weapon chooser is expected to sort them.
    Tables().waffen = {{"WFLAN", "Langschwert", "T_SCHW|T_ANDH"},
                       {"WFKUR", "Kurzbogen", "T_BOGE"},
                       {"WFBAS", "Bastardschwert", "T_SCHW|T_ANDH"}};
    Tables().ruestungen = {{"RUKET", "Kettenhemd"}, {"RULED", "Lederharnisch"}};
    // The number of a feature sets its price level, so Kraft and Elementar (Feuer) get the same
    // price in the feature chooser.
    Tables().merkmale = {{"M_HELL", "Hellsicht", 1}, {"M_KRAF", "Kraft", 2}, {"M_E_FUER", "Elementar (Feuer)", 2}};
    Tables().traditionen = {{"TR_HEX", "Hexe"}, {"TR_DRU", "Druide"}};
    Tables().repr = {{"P_MAG", "Gildenmagisch"}, {"P_DRU", "Druidisch"}};
    // The cost column sets the price shown in the spell chooser: 40 AP for column D, and 20 AP for
    // column B below.
    CatSpell("Z_FLAM", "Flammenstrahl", 'D', "MU/KL/CH", "P_MAG", "M_E_FUER");
    CatSpell("Z_BAND", "Bannbaladin", 'B', "IN/CH/CH", "P_MAG", "M_EINF");
  }
};

class SFDetailsTest : public ::testing::Test {
 protected:
  // Must stay declared before h: members are built in the order of their declaration, and h takes
  // its talents from the catalog that this member fills.
  TProxCatalog catalog_;
  TScriptedDialogs dialogs;
  theld h{Catalog()};
  // Tests that change the advantages afterwards call ComputeDerived again, since the kind of
  // caster they rely on is a derived value.
  void SetUp() override {
    h.ResetAttributes();
    h.ComputeDerived();
  }
  // Gives an item the hero does not hold, for AskSFDetails to write its details into. The lookup
  // is dereferenced unchecked, so the id must be in the catalog.
  static std::unique_ptr<TSF> Copy(const std::string& id) {
    auto s = std::make_unique<TSF>();
    s->CopyFrom(*Catalog().FindSF(id));
    return s;
  }
  // Needs at least one recorded prompt, as back() on an empty list is undefined.
  const TPromptRecord& Last() { return dialogs.Prompts().back(); }
};

TEST_F(SFDetailsTest, OfferOfSeriesHeroTypesAndRangedAbilities) {
  EXPECT_TRUE(SFOnOffer("SF_AUSW1", h));
  // Holding the second stage hides the first as well as the second, and leaves the third on offer.
  GiveSF(h, "SF_AUSW2");
  EXPECT_FALSE(SFOnOffer("SF_AUSW1", h));
  EXPECT_FALSE(SFOnOffer("SF_AUSW2", h));
  EXPECT_TRUE(SFOnOffer("SF_AUSW3", h));
  // An id that the catalog does not know is simply not offered.
  EXPECT_FALSE(SFOnOffer("SF_NONE", h));
  EXPECT_FALSE(SFOnOffer("SF_AKAD", h));  // only for spellcasters
  GiveVN(h, "V_VIZ");
  h.ComputeDerived();
  EXPECT_TRUE(SFOnOffer("SF_AKAD", h));

  // sharpshooter: during creation without a talent check, in the editor a ranged talent of 7
  theld e{Catalog()};
  // A second hero keeps this part free of the abilities and the advantage given to h above.
  e.ResetAttributes();
  e.generierung = true;
  EXPECT_TRUE(SFOnOffer("SF_SCHS", e));
  e.generierung = false;
  EXPECT_FALSE(SFOnOffer("SF_SCHS", e));
  EXPECT_FALSE(SFOnOffer("SF_LADE", e));
  e.FindTalent("T_BOGE")->value.current = 7;
  EXPECT_TRUE(SFOnOffer("SF_SCHS", e));
  // master sharpshooter needs the sharpshooter for that talent, and in creation a value above 14
  EXPECT_FALSE(SFOnOffer("SF_MESC", e));
  GiveSF(e, "SF_SCHS", "T_BOGE");
  EXPECT_TRUE(SFOnOffer("SF_MESC", e));
  // The value is still 7, which was enough in the editor, so the changed answer comes from the
  // creation flag alone. 15 is the first value above 14.
  e.generierung = true;
  EXPECT_FALSE(SFOnOffer("SF_MESC", e));
  e.FindTalent("T_BOGE")->value.current = 15;
  EXPECT_TRUE(SFOnOffer("SF_MESC", e));
}

// With V_VOZ two representations are the limit; with V_VIZ a third is allowed and a fourth is not.
TEST_F(SFDetailsTest, RepresentationsAreLimited) {
  GiveSF(h, "SF_REPR", "P_MAG");
  GiveSF(h, "SF_REPR", "P_DRU");
  GiveVN(h, "V_VOZ");
  h.ComputeDerived();
  EXPECT_FALSE(SFOnOffer("SF_REPR", h));
  // V_VOZ has to go first, and ComputeDerived has to run after the exchange, or the old limit
  // would still be in force.
  h.vn.Clear();
  GiveVN(h, "V_VIZ");
  h.ComputeDerived();
  EXPECT_TRUE(SFOnOffer("SF_REPR", h));  // a quarter caster may hold a third
  GiveSF(h, "SF_REPR", "P_ELF");
  EXPECT_FALSE(SFOnOffer("SF_REPR", h));
}

TEST_F(SFDetailsTest, WeaponSpecialisationAsksWeaponThenTalent) {
  auto s = Copy("SF_WASP");
  // Answers are queued before the call and used up in this order: first the weapon, then the
  // talent.
  dialogs.Pick("Langschwert", true);
  dialogs.Pick("Anderthalbhänder", true);
  h.generierung = true;
  EXPECT_TRUE(AskSFDetails(*s, &h, {Catalog(), dialogs}));
  // An assertion that stops the test, because the lines below index into the list.
  ASSERT_EQ(dialogs.Prompts().size(), 2u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Ein Waffentalent für Spezialisierung wählen");
  EXPECT_EQ(dialogs.Prompts()[0].entries, (std::vector<std::string>{"Bastardschwert", "Kurzbogen", "Langschwert"}));
  EXPECT_EQ(dialogs.Prompts()[1].text, "Bitte das bevorzugte Talent für Langschwert wählen");
  EXPECT_EQ(dialogs.Prompts()[1].entries, (std::vector<std::string>{"Anderthalbhänder", "Schwerter"}));
  EXPECT_EQ(s->detail1, "WFLAN");
  EXPECT_EQ(s->detail2, "T_ANDH");
  // one talent: taken without asking; in the editor the talent must be high enough
  GiveSF(h, "SF_WASP", "WFLAN", "T_ANDH");
  // Outside creation the talent value counts. The talents of Langschwert and Bastardschwert were
  // not raised, so Bogen at 7 leaves Kurzbogen as the single entry.
  h.generierung = false;
  h.FindTalent("T_BOGE")->value.current = 7;
  auto k = Copy("SF_WASP");
  dialogs.Pick("Kurzbogen", true);
  EXPECT_TRUE(AskSFDetails(*k, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Kurzbogen"}));
  EXPECT_EQ(k->detail2, "T_BOGE");
  // both details preset (a template bonus): no question at all
  auto preset = Copy("SF_WASP");
  preset->detail1 = "WFBAS";
  preset->detail2 = "T_SCHW";
  // Prompts pile up over the whole test, so the check compares the count before and after the
  // call.
  const size_t before = dialogs.Prompts().size();
  EXPECT_TRUE(AskSFDetails(*preset, &h, {Catalog(), dialogs}));
  EXPECT_EQ(dialogs.Prompts().size(), before);
  // without a hero the prompt is optional
  auto free = Copy("SF_WASP");
  dialogs.Pick("", true);
  EXPECT_FALSE(AskSFDetails(*free, nullptr, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Ein Waffentalent für Spezialisierung wählen (optional)");
}

TEST_F(SFDetailsTest, EmptyChooserDeclines) {
  // In the editor a talent must reach 7 to be listed, and no ranged talent of this hero does yet.
  h.generierung = false;
  auto s = Copy("SF_SCHS");
  dialogs.Pick("", true);  // the empty chooser is shown; all the user can do is cancel
  EXPECT_FALSE(AskSFDetails(*s, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Bitte ein Talent für SF Scharfschütze wählen");
  EXPECT_TRUE(Last().entries.empty());
  EXPECT_TRUE(s->detail1.empty());
  // The same item is asked again: the declined call left detail1 empty, so the question comes up
  // once more and now has an entry.
  h.FindTalent("T_ARMB")->value.current = 9;
  dialogs.Pick("Armbrust", true);
  EXPECT_TRUE(AskSFDetails(*s, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Armbrust"}));
  EXPECT_EQ(s->detail1, "T_ARMB");
  auto l = Copy("SF_LADE");
  dialogs.Pick("Armbrust", true);
  EXPECT_TRUE(AskSFDetails(*l, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Bitte ein Talent für SF Schnelladen wählen");
}

// The chooser for SF_MESC lists the talents for which SF_SCHS is held. Bogen is listed although
// its value is never raised here; the threshold of 14 belongs to SFOnOffer.
TEST_F(SFDetailsTest, MasterSharpshooterAndTalentSpecialisation) {
  GiveSF(h, "SF_SCHS", "T_BOGE");
  h.generierung = true;
  auto m = Copy("SF_MESC");
  dialogs.Pick("Bogen", true);
  EXPECT_TRUE(AskSFDetails(*m, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Bitte ein Talent für SF Meisterschütze wählen");
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Bogen"}));

  // The label is priced from the hero's own column: D costs 50 AP, which is 1 GP at 50 AP to the
  // GP.
  h.FindTalent("T_KLET")->column = 'D';
  h.FindTalent("T_SCHM")->column = 'B';
  // With two specialisations held for T_SCHM, the chooser below offers Klettern alone.
  GiveSF(h, "SF_TALS", "T_SCHM", "Waffen");
  GiveSF(h, "SF_TALS", "T_SCHM", "Rüstungen");
  auto t = Copy("SF_TALS");
  dialogs.Pick("Klettern (1 GP)", true);
  dialogs.Answer(kResOK, "Steilwand");
  EXPECT_TRUE(AskSFDetails(*t, &h, {Catalog(), dialogs}));
  EXPECT_EQ(dialogs.Prompts()[1].text, "Bitte ein Talent für Spezialisierung wählen");
  EXPECT_EQ(dialogs.Prompts()[1].entries, (std::vector<std::string>{"Klettern (1 GP)"}));
  EXPECT_EQ(Last().text, "Talentgebiet für Klettern:");
  EXPECT_EQ(t->detail1, "T_KLET");
  EXPECT_EQ(t->detail2, "Steilwand");
  // Outside creation the label shows AP. It is still 50, not the doubled price of a second
  // specialisation, because t was filled but never given to the hero.
  h.generierung = false;
  auto t2 = Copy("SF_TALS");
  dialogs.Pick("Klettern (50 AP)", true);
  dialogs.Answer(kResCancel);
  EXPECT_FALSE(AskSFDetails(*t2, &h, {Catalog(), dialogs}));
  // without a hero: bare names, optional prompt
  auto t3 = Copy("SF_TALS");
  dialogs.Pick("Schmieden", true);
  dialogs.Answer(kResOK, "Klingen");
  EXPECT_TRUE(AskSFDetails(*t3, nullptr, {Catalog(), dialogs}));
  // The free text is the last prompt, so the chooser is the one before it. The combat talents of
  // the catalog are missing from its entries.
  EXPECT_EQ(dialogs.Prompts()[dialogs.Prompts().size() - 2].entries,
            (std::vector<std::string>{"Klettern", "Schmieden"}));
}

TEST_F(SFDetailsTest, FixedChoicesArmourStyleFeatures) {
  auto r = Copy("SF_RUES1");
  dialogs.Pick("Lederharnisch", true);
  EXPECT_TRUE(AskSFDetails(*r, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Bitte die typische Rüstung wählen");
  EXPECT_EQ(r->detail1, "RULED");

  auto w = Copy("SF_WLGL");
  // This choice is between two fixed talents and does not depend on their values.
  dialogs.Pick("Ringen", false);
  EXPECT_TRUE(AskSFDetails(*w, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Bitte die bevorzugte Kampftechnik wählen:");
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Raufen", "Ringen"}));
  EXPECT_EQ(w->detail1, "T_RING");

  // Held features drop out of the list and raise the price of the others: as second feature, one
  // of number 2 costs 180 AP, and 180 / 50 = 3.6 is rounded up to 4 GP.
  GiveSF(h, "SF_MERK", "M_HELL");
  h.generierung = true;
  auto m = Copy("SF_MERK");
  dialogs.Pick("Elementar (Feuer) (4)", false);
  EXPECT_TRUE(AskSFDetails(*m, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Merkmal wählen");
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Kraft (4)", "Elementar (Feuer) (4)"}));  // 180 AP
  EXPECT_EQ(m->detail1, "M_E_FUER");
  auto free = Copy("SF_MERK");
  dialogs.Pick("Kraft", false);
  // Without a hero nothing is left out and no price is shown.
  EXPECT_TRUE(AskSFDetails(*free, nullptr, {Catalog(), dialogs}));
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Hellsicht", "Kraft", "Elementar (Feuer)"}));

  // Fire must be known as a feature before it can be harmonised, so this entry would be offered if
  // the held water aura did not block it.
  GiveSF(h, "SF_MERK", "M_E_FUER");
  GiveSF(h, "SF_ELHA", "M_E_WASS");
  auto e = Copy("SF_ELHA");
  dialogs.Pick("", false);
  EXPECT_FALSE(AskSFDetails(*e, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Element wählen");
  EXPECT_TRUE(Last().entries.empty());  // the opposite element is harmonised already
  h.sf.Remove(h.FindSF("SF_ELHA"));
  auto e2 = Copy("SF_ELHA");
  // The label is the bare element, while the feature table calls it "Elementar (Feuer)"; the
  // detail stored is still the feature code.
  dialogs.Pick("Feuer", false);
  EXPECT_TRUE(AskSFDetails(*e2, &h, {Catalog(), dialogs}));
  EXPECT_EQ(e2->detail1, "M_E_FUER");
}

// The tradition is asked first, without the one already held, then the value with 3 filled in.
// Unreadable input falls back to 3, whereas 0 is read and stored but makes the call fail.
TEST_F(SFDetailsTest, RitualKnowledgeValue) {
  GiveSF(h, "SF_RITK", "TR_HEX");
  struct Case {
    const char* typed;
    bool result;
    int points;
  };
  // A value beyond the range of numbers from files is no number either (the saved hero could not be
  // read again).
  for (Case c : {Case{"5", true, 5}, Case{"x", true, 3}, Case{"0", false, 0}, Case{"9999999", true, 9999999},
                 Case{"10000000", true, 3}}) {
    // A fresh copy for each case, so that points left by the case before cannot satisfy the check.
    auto s = Copy("SF_RITK");
    dialogs.Pick("Druide", false);
    dialogs.Answer(kResOK, c.typed);
    EXPECT_EQ(AskSFDetails(*s, &h, {Catalog(), dialogs}), c.result) << c.typed;
    EXPECT_EQ(s->points, c.points) << c.typed;
    EXPECT_EQ(dialogs.Prompts()[dialogs.Prompts().size() - 2].text, "Tradition wählen");
    EXPECT_EQ(dialogs.Prompts()[dialogs.Prompts().size() - 2].entries, (std::vector<std::string>{"Druide"}));
    EXPECT_EQ(Last().text, "Wert der Ritualkenntnis");
    EXPECT_EQ(Last().entries, (std::vector<std::string>{"3"}));
    // Holds for the refused 0 as well: a filled detail1 does not mean the question was answered in
    // full.
    EXPECT_EQ(s->detail1, "TR_DRU");
  }
}

TEST_F(SFDetailsTest, SpellSignRepresentationAndRituals) {
  auto z = Copy("SF_ZAUS");
  dialogs.Pick("Bannbaladin (20 AP)", false);
  dialogs.Answer(kResOK, "");
  EXPECT_FALSE(AskSFDetails(*z, &h, {Catalog(), dialogs}));  // the spell detail is required
  EXPECT_EQ(dialogs.Prompts()[0].text, "Zauber wählen");
  EXPECT_EQ(dialogs.Prompts()[0].entries, (std::vector<std::string>{"Flammenstrahl (40 AP)", "Bannbaladin (20 AP)"}));
  EXPECT_EQ(Last().text, "Detailangabe für den Zauber");
  // The spell chosen first stays in the item although the call failed, so callers have to go by
  // the result and not by detail1.
  EXPECT_EQ(z->detail1, "Z_BAND");

  GiveSF(h, "SF_REPR", "P_MAG");
  auto r = Copy("SF_REPR");
  dialogs.Pick("Druidisch (2000)", false);
  EXPECT_TRUE(AskSFDetails(*r, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Repräsentation wählen");
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Druidisch (2000)"}));
  EXPECT_EQ(r->detail1, "P_DRU");

  // The ritual held already is left out. The other costs 130 AP, and 130 / 50 = 2.6 becomes 3 GP.
  GiveSF(h, "SF_RIT_HEX", "RT_BANN");
  h.generierung = true;
  auto g = Copy("SF_RIT_HEX");
  dialogs.Pick("Krötenfluch (3 GP)", true);
  EXPECT_TRUE(AskSFDetails(*g, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Ritual wählen");
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Krötenfluch (3 GP)"}));
  EXPECT_EQ(g->detail1, "RT_FLU");
  // Without a hero both rituals are listed, priced in AP and sorted by name, although the catalog
  // was filled in the other order.
  auto g2 = Copy("SF_RIT_HEX");
  dialogs.Pick("Bannfluch (200 AP)", true);
  EXPECT_TRUE(AskSFDetails(*g2, nullptr, {Catalog(), dialogs}));
  EXPECT_EQ(Last().entries, (std::vector<std::string>{"Bannfluch (200 AP)", "Krötenfluch (130 AP)"}));
}

TEST_F(SFDetailsTest, FreeDetailText) {
  auto k = Copy("SF_KULT");
  // With a hero an empty text is refused, and the same item can be asked again afterwards.
  dialogs.Answer(kResOK, "");
  EXPECT_FALSE(AskSFDetails(*k, &h, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Detailangabe erforderlich für Kulturkunde [...]: ");
  dialogs.Answer(kResOK, "Horasreich");
  EXPECT_TRUE(AskSFDetails(*k, &h, {Catalog(), dialogs}));
  EXPECT_EQ(k->detail1, "Horasreich");
  auto free = Copy("SF_KULT");
  dialogs.Answer(kResCancel);
  EXPECT_FALSE(AskSFDetails(*free, nullptr, {Catalog(), dialogs}));
  EXPECT_EQ(Last().text, "Detailangabe für Kulturkunde [...] (optional): ");
  // an ability without details asks nothing
  auto plain = Copy("SF_AUSW1");
  const size_t before = dialogs.Prompts().size();
  EXPECT_TRUE(AskSFDetails(*plain, &h, {Catalog(), dialogs}));
  EXPECT_EQ(dialogs.Prompts().size(), before);
}

TEST_F(SFDetailsTest, TheFreeDetailComesLastAndDecides) {
  // a ritual group whose name also asks for a detail: a chosen ritual fills the detail, so the
  // free text is not asked; a declined ritual leaves it open, and the free text then decides
  auto* group = CatSF("SF_RIT_ELF", "Elfenlieder [Lied]", 0);
  group->category = 'R';
  CatSF("RT_LIED", "Friedenslied", 150)->ritualGroup = "SF_RIT_ELF";
  Tables().ritualGroups.push_back("SF_RIT_ELF");
  auto chosen = Copy("SF_RIT_ELF");
  dialogs.Pick("Friedenslied (150 AP)", true);
  EXPECT_TRUE(AskSFDetails(*chosen, &h, {Catalog(), dialogs}));
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(chosen->detail1, "RT_LIED");

  auto declined = Copy("SF_RIT_ELF");
  dialogs.Pick("", true);
  dialogs.Answer(kResOK, "Windlied");
  EXPECT_TRUE(AskSFDetails(*declined, &h, {Catalog(), dialogs}));
  // One prompt from the chosen item and two from the declined one, the ritual chooser and then the
  // free text.
  ASSERT_EQ(dialogs.Prompts().size(), 3u);
  EXPECT_EQ(dialogs.Prompts()[1].text, "Ritual wählen");
  EXPECT_EQ(Last().text, "Detailangabe erforderlich für Elfenlieder [Lied]: ");
  EXPECT_EQ(declined->detail1, "Windlied");
}

}  // namespace
}  // namespace ormel
