// The maneuver dialog on its model: prices with and without a fitting style, what is offered for
// the account, buying and removing during creation and afterwards.
#include <gtest/gtest.h>

#include "catalog/manoever.h"
#include "editor/manwahlmodel.h"
#include "editor/purchasemodelfixture.h"
#include "rules/enginefixture.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

// Fixture with a catalog of one style, SF_WLHR, and two maneuvers: Biss, 3 AP, fits that style;
// Atemnot, 15 AP, lists SF_WLME. The hero starts without either style, so the tests below work
// with the fivefold prices 15 and 75.
class Manwahl : public test::TPurchaseModelFixture<TManwahlModel> {
 protected:
  void SetUp() override {
    // The catalog is shared, so it is reset before the entries are added, and the hero is built
    // only after they are in.
    test::ResetCatalog();
    test::CatSF("SF_WLHR", "Hruruzat", 100);
    Maneuver("MV_BISS", "Biss", 3, "SF_WLHR");
    Maneuver("MV_ATEM", "Atemnot", 15, "SF_WLME");
    hero = std::make_unique<theld>(Catalog());  // with a copy of the catalog's talents
    hero->apGesamt = 500;
    hero->apKonto = 100;
  }
  // The catalog owns the new maneuver; the returned pointer only serves to fill it in.
  static void Maneuver(const std::string& id, const std::string& name, int ap, const std::string& styles) {
    auto* m = Catalog().manoever.Add(std::make_unique<TManoever>());
    m->id = id;
    m->name = name;
    m->ap = ap;
    m->styles = styles;
  }
};

// 3 * 5 = 15 without the style and 3 with it. Atemnot stays at 15 * 5 = 75, because SF_WLHR is not
// its style.
TEST_F(Manwahl, AManeuverOfAStyleTheHeroHasCostsItsPriceAnyOtherFiveTimesAsMuch) {
  EXPECT_EQ(hero->ManeuverCost("MV_BISS"), 15);
  test::GiveSF(*hero, "SF_WLHR");
  EXPECT_EQ(hero->ManeuverCost("MV_BISS"), 3);
  EXPECT_EQ(hero->ManeuverCost("MV_ATEM"), 75);
}

TEST_F(Manwahl, WithTenAPAFifteenAPManeuverIsOfferedOnlyInFreeInputAndBoughtFree) {
  hero->apKonto = 10;
  EXPECT_TRUE(model.Offers(*hero).empty());
  freeInput = true;
  // Offers come sorted by name, not in catalog order, so index 1 below is Biss.
  EXPECT_EQ(Texts(model.Offers(*hero)), (std::vector<std::string>{"Atemnot (75 AP)", "Biss (15 AP)"}));
  ASSERT_TRUE(model.Buy(*hero, 1));
  EXPECT_NE(hero->FindManeuver("MV_BISS"), nullptr);
  // Free input still shows the prices but takes nothing from the account.
  EXPECT_EQ(hero->apKonto, 10);
  EXPECT_TRUE(hero->Has("MV_BISS"));
  EXPECT_EQ(Texts(model.Offers(*hero)), std::vector<std::string>{"Atemnot (75 AP)"});
}

TEST_F(Manwahl, BuyingWithAPAndNoDeletingAfterCreation) {
  hero->apKonto = 20;
  // 20 AP cover 15 but not 75, so Biss is the only offer and has index 0.
  ASSERT_EQ(Texts(model.Offers(*hero)), std::vector<std::string>{"Biss (15 AP)"});
  ASSERT_TRUE(model.Buy(*hero, 0));
  EXPECT_EQ(hero->apKonto, 5);
  EXPECT_EQ(Texts(model.Owned(*hero)), std::vector<std::string>{"Biss"});
  EXPECT_FALSE(model.DeleteEnabled(*hero, 0));
  EXPECT_FALSE(model.Remove(*hero, 0));
}

TEST_F(Manwahl, DuringCreationTheTalentPointsPayAndRemovingGivesThemBack) {
  hero->generierung = true;
  hero->restGP = 80;
  EXPECT_EQ(Texts(model.Offers(*hero)), (std::vector<std::string>{"Atemnot (75 GP)", "Biss (15 GP)"}));
  ASSERT_TRUE(model.Buy(*hero, 0));
  EXPECT_EQ(hero->restGP, 5);
  EXPECT_EQ(hero->apKonto, 100);
  // During creation an owned maneuver shows its price, which is what removing it gives back: 5 +
  // 75 = 80.
  EXPECT_EQ(Texts(model.Owned(*hero)), std::vector<std::string>{"Atemnot (75 GP)"});
  EXPECT_TRUE(model.Offers(*hero).empty());  // Biss costs more than 5
  EXPECT_TRUE(model.DeleteEnabled(*hero, 0));
  dialogs.Answer(kResNo);  // declined: nothing happens, and nothing is to be told
  EXPECT_TRUE(model.Remove(*hero, 0).IsDeclined());
  EXPECT_EQ(model.Owned(*hero).size(), 1u);
  dialogs.Answer(kResYes);
  ASSERT_TRUE(model.Remove(*hero, 0));
  EXPECT_EQ(hero->restGP, 80);
  EXPECT_EQ(hero->manoever.count(), 0);
  // Prompt 0 is the declined question.
  EXPECT_EQ(dialogs.Prompts()[0].text, "Soll das Manöver \"Atemnot\" wirklich gelöscht werden?");
  // a maneuver of the templates stays
  hero->AddManeuverCopy(*Catalog().FindManeuver("MV_BISS"));
  // The list was empty again, so the copy is at index 0. Being fixed, it is also listed without a
  // price.
  hero->manoever.AtAs<TManoever>(0)->fixed = true;
  EXPECT_FALSE(model.DeleteEnabled(*hero, 0));
  EXPECT_EQ(Texts(model.Owned(*hero)), std::vector<std::string>{"Biss"});
}

}  // namespace
}  // namespace ormel
