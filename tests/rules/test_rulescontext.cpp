// Two catalogs and two dialog objects in one process: each hero is computed against the catalog it
// was made with, each prompt goes to the dialogs it was handed, and nothing leaks from one to the
// other or to the program's own catalog.
#include <gtest/gtest.h>

#include "catalog/sf.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "rules/costs.h"
#include "rules/enginefixture.h"
#include "rules/herofile.h"
#include "rules/sfdetails.h"
#include "rules/vnprox.h"
#include "support/teststatus.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

using namespace ormel::test;

// The same codes with other names, prices and cost columns in each catalog.
void Fill(twertecontainer& c, const std::string& climbing, char column, int gp, const std::string& place) {
  CatTalent(c, "T_KLET", climbing, kGroupPhysical, column, "MU/GE/KK", 0);
  CatVN(c, "V_GUT", "Gutes Gedächtnis", gp);
  CatVN(c, "V_ORT", "Ortskenntnis [" + place + "]", 3);
  CatSF(c, "SF_GELK", "Geländekunde [" + place + "]", 150);
}

class RulesContextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCatalog();  // the program's catalog stays empty: neither hero may reach for it
    Fill(north, "Klettern", 'B', 5, "Gebirge");
    Fill(south, "Kraxeln", 'E', 9, "Wüste");
  }
  twertecontainer north;
  twertecontainer south;
};

TEST_F(RulesContextTest, EachHeroIsComputedAgainstItsOwnCatalog) {
  theld a{north};
  theld b{south};
  EXPECT_EQ(&a.catalog(), &north);
  EXPECT_EQ(&b.catalog(), &south);
  ASSERT_NE(a.FindTalent("T_KLET"), nullptr);
  ASSERT_NE(b.FindTalent("T_KLET"), nullptr);
  EXPECT_EQ(a.FindTalent("T_KLET")->name, "Klettern");
  EXPECT_EQ(b.FindTalent("T_KLET")->name, "Kraxeln");
  EXPECT_EQ(Catalog().talente.count(), 0);

  // A price the hero does not hold comes from the hero's own catalog.
  EXPECT_EQ(VNCost(a, "V_GUT", ""), 5);
  EXPECT_EQ(VNCost(b, "V_GUT", ""), 9);

  // The cost column a talent falls back to is its own catalog's.
  a.generierung = b.generierung = true;
  UpdateAllCosts(a);
  UpdateAllCosts(b);
  EXPECT_EQ(TalentColumnWithoutAptitude(a, *a.FindTalent("T_KLET")), 'B');
  EXPECT_EQ(TalentColumnWithoutAptitude(b, *b.FindTalent("T_KLET")), 'E');
  EXPECT_NE(TalentStepCost(a, *a.FindTalent("T_KLET"), true, 0), TalentStepCost(b, *b.FindTalent("T_KLET"), true, 0));

  // Names of codes the hero does not hold come from its catalog.
  EXPECT_EQ(a.DisplayName("V_ORT"), "Ortskenntnis [Gebirge]");
  EXPECT_EQ(b.DisplayName("V_ORT"), "Ortskenntnis [Wüste]");
}

TEST_F(RulesContextTest, EachPromptGoesToTheDialogsItWasHanded) {
  theld a{north};
  theld b{south};
  TScriptedDialogs first;
  TScriptedDialogs second;
  first.Answer(kResOK, "Nordmark");
  second.Answer(kResOK, "Khôm");
  second.Answer(kResOK, "Sumpf");

  TVN ortA;
  ortA.CopyFrom(*north.FindVN("V_ORT"));
  TVN ortB;
  ortB.CopyFrom(*south.FindVN("V_ORT"));
  ASSERT_TRUE(AskVNDetails(ortA, &a, {north, first}));
  ASSERT_TRUE(AskVNDetails(ortB, &b, {south, second}));
  EXPECT_EQ(ortA.detail1, "Nordmark");
  EXPECT_EQ(ortB.detail1, "Khôm");

  TSF gelk;
  gelk.CopyFrom(*south.FindSF("SF_GELK"));
  ASSERT_TRUE(AskSFDetails(gelk, &b, {south, second}));
  EXPECT_EQ(gelk.detail1, "Sumpf");

  ASSERT_EQ(first.Prompts().size(), 1u);
  EXPECT_EQ(first.Prompts()[0].text, "Detailangabe für Ortskenntnis [Gebirge] : ");
  ASSERT_EQ(second.Prompts().size(), 2u);
  EXPECT_EQ(second.Prompts()[0].text, "Detailangabe für Ortskenntnis [Wüste] : ");
  EXPECT_EQ(second.Prompts()[1].text, "Detailangabe erforderlich für Geländekunde [Wüste]: ");
}

TEST_F(RulesContextTest, AHeroFileIsReadAgainstTheCatalogItIsReadWith) {
  theld a{north};
  GiveVN(a, "V_GUT");
  TTempDir dir;
  const std::string path = dir.File("held.he4");
  ASSERT_TRUE(Ok(SaveHero(a, path)));

  theld fromNorth{north};
  theld fromSouth{south};
  ASSERT_TRUE(Ok(LoadHero(fromNorth, path)));
  ASSERT_TRUE(Ok(LoadHero(fromSouth, path)));
  // The stored records name codes; the items behind them are the reading catalog's.
  ASSERT_NE(fromNorth.FindTalent("T_KLET"), nullptr);
  ASSERT_NE(fromSouth.FindTalent("T_KLET"), nullptr);
  EXPECT_EQ(fromNorth.FindTalent("T_KLET")->name, "Klettern");
  EXPECT_EQ(fromSouth.FindTalent("T_KLET")->name, "Kraxeln");
  ASSERT_NE(fromSouth.FindVN("V_GUT"), nullptr);
  EXPECT_EQ(fromNorth.FindVN("V_GUT")->gp, 5);
  EXPECT_EQ(fromSouth.FindVN("V_GUT")->gp, 9);
}

}  // namespace
}  // namespace ormel
