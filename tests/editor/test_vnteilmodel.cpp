// The dialog "Vor-/Nachteile" on its model: the lists in and out of free input mode, adding and
// removing, and lowering a bad trait for AP.
#include <gtest/gtest.h>

#include "catalog/tables.h"
#include "catalog/vn.h"
#include "editor/purchasemodelfixture.h"
#include "editor/vnteilmodel.h"
#include "rules/enginefixture.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

class Vnteil : public test::TPurchaseModelFixture<TVnteilModel> {
 protected:
  void SetUp() override {
    test::ResetCatalog();
    test::CatVN("V_AUS", "Ausdauernd", 3);
    test::CatVN("V_GUT", "Gutaussehend", 5);
    test::CatVN("V_FLI", "Flink", 9);
    test::CatVN("N_JAE", "Jähzorn", -5, 1)->badTrait = true;
    test::CatVN("N_ARR", "Arroganz", -5, 1)->badTrait = true;
    test::CatVN("N_MIE", "Miserable Eigenschaft", -5);
    hero = std::make_unique<theld>(Catalog());  // with a copy of the catalog's talents
    hero->apGesamt = 1000;
    hero->apKonto = 100;
    hero->empfohlen = "V_GUT";
    hero->ungeeignet = "V_FLI,N_ARR";
  }
  TVN* Give(const std::string& id, int level) {
    TVN* v = test::GiveVN(*hero, id, {}, level);
    v->fixed = true;
    return v;
  }
};

TEST_F(Vnteil, OutsideFreeInputNothingIsOfferedOrDeletedButBadTraitsCanBeLowered) {
  Give("N_JAE", 3);
  EXPECT_TRUE(model.Offers(*hero).empty());
  EXPECT_FALSE(model.DeleteEnabled());
  EXPECT_FALSE(model.Remove(*hero, 0));
  EXPECT_EQ(Texts(model.Owned(*hero)), std::vector<std::string>{"Jähzorn (3)"});
  EXPECT_TRUE(model.LowerEnabled(*hero, 0));
  ASSERT_TRUE(model.LowerBadTrait(*hero, 0));
  EXPECT_EQ(hero->FindVN("N_JAE")->level, 2);
  EXPECT_EQ(hero->apKonto, 100 - BadTraitPrice(3));
}

TEST_F(Vnteil, FreeInputOffersAdvantagesOrDisadvantagesMarkedAndSorted) {
  freeInput = true;
  EXPECT_EQ(Texts(model.Offers(*hero)), (std::vector<std::string>{"++ Gutaussehend", "-- Flink", "Ausdauernd"}));
  model.ShowAdvantages(false);
  EXPECT_EQ(Texts(model.Offers(*hero)), (std::vector<std::string>{"-- Arroganz", "Jähzorn", "Miserable Eigenschaft"}));
  dialogs.Answer(kResOK, "6");  // the level of the bad trait
  ASSERT_TRUE(model.Add(*hero, 1));
  ASSERT_NE(hero->FindVN("N_JAE"), nullptr);
  EXPECT_EQ(hero->FindVN("N_JAE")->level, 6);
  EXPECT_EQ(hero->apKonto, 100);  // nothing is charged
  dialogs.Answer(kResYes);
  ASSERT_TRUE(model.Remove(*hero, 0));
  EXPECT_EQ(hero->FindVN("N_JAE"), nullptr);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Wert des Vor-/Nachteils:");
  EXPECT_EQ(dialogs.Prompts()[1].text, "Soll der Vor-/Nachteil \"Jähzorn\" wirklich gelöscht werden?");
}

TEST_F(Vnteil, ABadTraitAtLevelOneLoweredOnceIsRemoved) {
  Give("N_JAE", 1);
  EXPECT_EQ(model.LowerPrice(*hero, 0), 74);  // column G, row 20: 7 * 21 / 2 rounded up
  ASSERT_TRUE(model.LowerBadTrait(*hero, 0));
  EXPECT_EQ(hero->FindVN("N_JAE"), nullptr);
  EXPECT_EQ(hero->apKonto, 26);
  EXPECT_FALSE(model.LowerEnabled(*hero, 0));
}

TEST_F(Vnteil, ABadTraitAtSevenShowsThePriceOfRowFourteen) {
  Give("N_JAE", 7);
  Give("V_AUS", 2);
  const auto owned = model.Owned(*hero);
  ASSERT_EQ(Texts(owned), (std::vector<std::string>{"Ausdauernd (2)", "Jähzorn (7)"}));
  EXPECT_EQ(model.LowerPrice(*hero, 1), RoundUp(Tables().skt[6][14]));
  EXPECT_EQ(model.LowerPriceText(*hero, 1), "(53 AP)");
  // other items: no price, the button disabled
  EXPECT_EQ(model.LowerPriceText(*hero, 0), "");
  EXPECT_FALSE(model.LowerEnabled(*hero, 0));
  // the price is charged in free input mode too, and needs the account
  freeInput = true;
  hero->apKonto = 52;
  EXPECT_FALSE(model.LowerEnabled(*hero, 1));
  EXPECT_FALSE(model.LowerBadTrait(*hero, 1));
  hero->apKonto = 53;
  ASSERT_TRUE(model.LowerBadTrait(*hero, 1));
  EXPECT_EQ(hero->apKonto, 0);
}

TEST(BadTraitPrices, RowsFollowTheLevel) {
  test::ResetCatalog();
  EXPECT_EQ(BadTraitPrice(7), RoundUp(Tables().skt[6][14]));
  EXPECT_EQ(BadTraitPrice(20), RoundUp(Tables().skt[6][1]));
  EXPECT_EQ(BadTraitPrice(25), RoundUp(Tables().skt[6][1]));  // at least row 1
}

}  // namespace
}  // namespace ormel
