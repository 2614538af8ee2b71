// The special abilities dialog on its model: offers with price and red marks, buying with the
// AP account and in free input mode, the overview of creation, removing.
#include <gtest/gtest.h>

#include "catalog/sf.h"
#include "editor/purchasemodelfixture.h"
#include "editor/sonderfmodel.h"
#include "rules/enginefixture.h"
#include "rules/sfrules.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

// Checks the special abilities model without its window, on a catalog of four abilities and a hero
// with 250 AP and every attribute at 12. The tests pass row numbers from the model's current lists
// to Buy and Remove, then compare account, abilities and list texts. Rows shift when an ability is
// bought, so they are looked up again for each purchase. Setting freeInput switches the same model
// between paid and free purchases, and answers to its questions are queued before the call that
// asks them.
class Sonderf : public test::TPurchaseModelFixture<TSonderfModel> {
 protected:
  void SetUp() override {
    test::ResetCatalog();
    test::CatTalent("T_ATHL", "Athletik", kGroupPhysical, 'A', "GE/KO/KK");
    test::CatSF("SF_AKKL", "Akklimatisierung", 150);
    // The attributes are set to 12 below, so this prerequisite stays unmet. The price of 200 fits
    // the account of 250, which leaves the prerequisite as the only reason for the red mark.
    test::CatSF("SF_EISE", "Eiserner Wille", 200)->prerequisite = std::make_unique<TVoraussetzung>(">MU;15");
    // With a catalog price of 0 it is listed at "x AP", and being repeatable it can be bought for
    // several talents.
    test::CatSF("SF_TALS", "Talentspezialisierung", 0)->repeatable = true;
    test::CatSF("SF_KARE", "Kampfreflexe", 300)->category = 'K';
    hero = std::make_unique<theld>(Catalog());  // with a copy of the catalog's talents
    hero->ResetAttributes();
    test::SetAttributes(*hero, {12, 12, 12, 12, 12, 12, 12, 12});
    hero->apGesamt = hero->apKonto = 250;
    hero->ComputeDerived();
    model.Shown();
  }
  // Finds an offer by the start of its text, as price and "%" follow the name. A miss is reported
  // without ending the test, and the caller goes on with -1.
  int Offer(const std::string& start) {
    const auto offers = model.Offers(*hero);
    for (size_t i = 0; i < offers.size(); ++i)
      if (offers[i].text.rfind(start, 0) == 0) return static_cast<int>(i);
    ADD_FAILURE() << start;
    return -1;
  }
};

TEST_F(Sonderf, OffersOfTheCategoryWithPricesAndRedEntries) {
  EXPECT_EQ(model.Category(), 'A');
  EXPECT_EQ(Texts(model.Offers(*hero)), (std::vector<std::string>{"Akklimatisierung: 150 AP", "Eiserner Wille: 200 AP%",
                                                                  "Talentspezialisierung: x AP"}));
  EXPECT_TRUE(model.Offers(*hero)[1].Red());
  EXPECT_EQ(model.OfferPrerequisite(*hero, 1), Catalog().FindSF("SF_EISE")->prerequisite->DisplayText(Catalog()));
  const std::string unmet =
      "Voraussetzung nicht erfüllt: " + Catalog().FindSF("SF_EISE")->prerequisite->DisplayText(Catalog());
  EXPECT_EQ(model.Offers(*hero)[1].hint, unmet);
  EXPECT_EQ(model.Offers(*hero)[0].hint, "");
  hero->apKonto = 100;  // too little for the price: red as well
  EXPECT_EQ(model.Offers(*hero)[0].text, "Akklimatisierung: 150 AP%");
  // The hint names the shortfall when the price is the obstacle: 150 AP against an account of 100.
  EXPECT_EQ(model.Offers(*hero)[0].hint, "Zu wenig AP: 150 AP nötig, 100 AP auf dem Konto");
  model.ChooseCategory('K');
  EXPECT_EQ(Texts(model.Offers(*hero)), std::vector<std::string>{"Kampfreflexe: 300 AP%"});
}

TEST_F(Sonderf, BuyingTakesThePriceAndShowsTheAbilityOwned) {
  ASSERT_TRUE(model.Buy(*hero, Offer("Akklimatisierung")));
  EXPECT_EQ(hero->apKonto, 100);
  ASSERT_NE(hero->FindSF("SF_AKKL"), nullptr);
  EXPECT_EQ(Texts(model.Owned(*hero)), std::vector<std::string>{"Akklimatisierung"});
  // held and not repeatable: no longer on offer
  EXPECT_EQ(Texts(model.Offers(*hero))[0], "Eiserner Wille: 200 AP%");
}

TEST_F(Sonderf, ARedAbilityIsNotBoughtOutsideFreeInputAndBoughtFreeInIt) {
  // Refused although 200 AP are covered by the account of 250, because the prerequisite fails.
  EXPECT_FALSE(model.Buy(*hero, Offer("Eiserner Wille")));
  EXPECT_EQ(hero->FindSF("SF_EISE"), nullptr);
  freeInput = true;
  ASSERT_TRUE(model.Buy(*hero, Offer("Eiserner Wille")));
  EXPECT_NE(hero->FindSF("SF_EISE"), nullptr);
  EXPECT_EQ(hero->apKonto, 250);
  // the owned ability whose prerequisite fails is red too
  EXPECT_EQ(Texts(model.Owned(*hero)), std::vector<std::string>{"Eiserner Wille%"});
  EXPECT_EQ(model.Owned(*hero)[0].hint,
            "Voraussetzung nicht erfüllt: " + Catalog().FindSF("SF_EISE")->prerequisite->DisplayText(Catalog()));
}

TEST_F(Sonderf, APriceAboveTheAccountAfterTheDetailsIsRefused) {
  hero->apKonto = 10;  // the specialisation is listed at "x AP", its price follows from the talent
  // The talent sets the price at 20 AP, above the account of 10. This is known only once the
  // details are given, so both questions are asked before the refusal.
  dialogs.Pick("Athletik (20 AP)", true);
  dialogs.Answer(kResOK, "Sprint");
  const TStatus s = model.Buy(*hero, Offer("Talentspezialisierung"));
  EXPECT_TRUE(s.IsRefused());
  EXPECT_EQ(s.Reason(), kMsgNotEnoughAP);  // the window tells it
  ASSERT_EQ(dialogs.Prompts().size(), 2u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Bitte ein Talent für Spezialisierung wählen");
  EXPECT_EQ(dialogs.Prompts()[1].text, "Talentgebiet für Athletik:");
  EXPECT_EQ(hero->FindSF("SF_TALS"), nullptr);
  EXPECT_EQ(hero->apKonto, 10);
}

TEST_F(Sonderf, DeclinedDetailsBuyNothing) {
  dialogs.Pick("", true);
  // A decline is told apart from a refusal, so that the window can stay silent about what the
  // player chose himself.
  EXPECT_TRUE(model.Buy(*hero, Offer("Talentspezialisierung")).IsDeclined());
  EXPECT_EQ(hero->sf.count(), 0);
  EXPECT_EQ(hero->apKonto, 250);
}

TEST_F(Sonderf, OverviewModeOffersNothing) {
  model.SetPurchaseMode(false);
  EXPECT_TRUE(model.Offers(*hero).empty());
}

TEST_F(Sonderf, RemovingAsksAndWorksOnlyInFreeInputMode) {
  ASSERT_TRUE(model.Buy(*hero, Offer("Akklimatisierung")));
  EXPECT_FALSE(model.DeleteEnabled());
  // No answer is queued here, so the refusal has to come before the question is asked. The count
  // of two prompts at the end confirms it: only the two attempts in free input mode asked.
  EXPECT_FALSE(model.Remove(*hero, 0));
  freeInput = true;
  dialogs.Answer(kResNo);
  EXPECT_TRUE(model.Remove(*hero, 0).IsDeclined());
  dialogs.Answer(kResYes);
  ASSERT_TRUE(model.Remove(*hero, 0));
  EXPECT_EQ(hero->sf.count(), 0);
  EXPECT_EQ(hero->apKonto, 100);  // nothing is given back
  ASSERT_EQ(dialogs.Prompts().size(), 2u);
  EXPECT_EQ(dialogs.Prompts()[0].text, "Soll die SF \"Akklimatisierung\" wirklich gelöscht werden?");
}

}  // namespace
}  // namespace ormel
