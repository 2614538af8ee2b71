// Review of the rules engine: template-given advantages in the GP account, and detail prompts
// whose texts and entry lists no other test reads.
#include <gtest/gtest.h>

#include "rules/enginefixture.h"
#include "rules/vnprox.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

using namespace ormel::test;

struct TReviewCatalog {
  TReviewCatalog() {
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

class ReviewRulesTest : public ::testing::Test {
 protected:
  TReviewCatalog catalog_;
  theld h;
  void SetUp() override {
    h.ResetAttributes();
    h.professionsGP = 12;
    h.ComputeDerived();
  }
  // A template-given copy: fixed, level and start level as a template bonus sets them.
  TVN* GiveFixed(const std::string& id, const std::string& detail1, int level) {
    TVN* v = GiveVN(h, id, detail1, level);
    v->fixed = true;
    v->startLevel = level;
    return v;
  }
};

// A template pays for what it grants: the special prices (and cost changes) must not charge a
// template-given item again, nor pay GP out for a template-given disadvantage.
TEST_F(ReviewRulesTest, TemplateGivenItemsCostNothingUntilRaised) {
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
  const int empty = h.GPBalance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    {
      theld bought;
      bought.ResetAttributes();
      bought.professionsGP = 12;
      bought.ComputeDerived();
      GiveVN(bought, c.id, c.detail, c.level);
      EXPECT_EQ(VNCost(bought, c.id, c.detail), c.boughtPrice);
      EXPECT_EQ(bought.GPBalance(), empty - c.boughtPrice);
    }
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
    again.level = 0;
    EXPECT_EQ(AcquireVN(h, again), nullptr);
    EXPECT_EQ(h.verfuegbareGP, 0);
    RemoveVN(h, v);
  }
}

TEST_F(ReviewRulesTest, RaisedTemplateItemsAndOtherDetailsArePriced) {
  // raised above its start level, a template-given item is priced by the ordinary rules again
  TVN* hei = GiveFixed("V_HEI", "MU", 1);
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
TEST_F(ReviewRulesTest, GPAccountChargesEachItemOfAnIDAtItsOwnDetail) {
  const int empty = h.GPBalance();
  struct Case {
    std::vector<std::pair<std::string, int>> held;  ///< detail and level of each item
    const char* id;
    int charged;
  };
  const std::vector<Case> cases = {
      {{{"MU", 2}, {"KL", 1}}, "V_HEI", 38 + 18},  // 10 * 2 + 8 + 10, and 10 + 8
      {{{"KL", 1}, {"MU", 2}}, "V_HEI", 18 + 38},
      {{{"T_KLET", 0}, {"T_SWIM", 0}}, "V_BTA", 12 + 6},  // 3 * column D, 3 * column B
      {{{"T_SWIM", 0}, {"T_KLET", 0}}, "V_BTA", 6 + 12},
  };
  for (const Case& c : cases) {
    theld hero;
    hero.ResetAttributes();
    for (const auto& [detail, level] : c.held) GiveVN(hero, c.id, detail, level);
    hero.ComputeDerived();
    EXPECT_EQ(empty - hero.GPBalance(), c.charged) << c.id << " " << c.held[0].first;
  }
}

class ReviewDetailsTest : public ReviewRulesTest {
 protected:
  TScriptedDialogs dialogs;
  static std::unique_ptr<TVN> Item(const std::string& id, const std::string& name) {
    auto v = std::make_unique<TVN>();
    v->id = id;
    v->name = name;
    return v;
  }
};

TEST_F(ReviewDetailsTest, PromptsAndEntriesOfSpellRitualAndGroupChoices) {
  struct Case {
    const char* id;
    const char* prompt;
    std::vector<std::string> entries;
    const char* pick;
    const char* detail;
  };
  GiveVN(h, "V_UBE", "Z_FLAM");
  const std::vector<Case> cases = {
      {"V_UBE", "Bitte eine übernatürliche Begabung wählen", {"Bannbaladin"}, "Bannbaladin", "Z_BAND"},
      {"V_BRI", "Bitte ein Ritual für die Begabung wählen", {"Bannfluch", "Krötenfluch"}, "Krötenfluch", "RT_FLU"},
      {"V_AFF", "Bitte eine Gruppe wählen", {"Elementare", "Geister", "Dämonen"}, "Dämonen", "Dämonen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto v = Item(c.id, c.id);
    dialogs.Pick(c.pick);
    EXPECT_TRUE(AskVNDetails(*v, &h));
    EXPECT_EQ(v->detail1, c.detail);
    EXPECT_EQ(dialogs.Prompts().back().text, c.prompt);
    EXPECT_EQ(dialogs.Prompts().back().entries, c.entries);
    // declining leaves the item incomplete
    auto declined = Item(c.id, c.id);
    dialogs.Pick("");
    EXPECT_FALSE(AskVNDetails(*declined, &h));
    EXPECT_EQ(declined->detail1, "");
  }
  // without a hero nothing is left out of the inborn-spell choice
  auto noHero = Item("V_UBE", "V_UBE");
  dialogs.Pick("Flammenstrahl");
  EXPECT_TRUE(AskVNDetails(*noHero, nullptr));
  EXPECT_EQ(dialogs.Prompts().back().entries, (std::vector<std::string>{"Bannbaladin", "Flammenstrahl"}));
  EXPECT_TRUE(dialogs.AllAnswersUsed());
}

}  // namespace
}  // namespace ormel
