// Review of the special ability prices: what a purchase is offered at is what the GP account
// charges for the ability once it is held.
#include <gtest/gtest.h>

#include "rules/enginefixture.h"
#include "rules/sfrules.h"

namespace ormel {
namespace {

using namespace ormel::test;

// Buys special abilities in series and checks that three figures agree for each purchase: the
// price SFCost offers, the price it gives once the ability is held, and the drop in the GP
// balance. The struct fills the shared catalogue, the fixture builds a half caster on it, and the
// test walks a table of purchases. Order matters inside a series, because a price can depend on
// what was bought before.
struct TReviewSFCatalog {
  TReviewSFCatalog() {
    ResetCatalog();
    CatTalent("T_SCHW", "Schwerter", kGroupCombat, 'D', "A");
    CatTalent("T_SAEB", "Säbel", kGroupCombat, 'C', "A");
    CatTalent("T_KLET", "Klettern", kGroupPhysical, 'D', "MU/GE/KK");
    Tables().merkmale = {{"M_HELL", "Hellsicht", 1}, {"M_KRAF", "Kraft", 2}};
    CatSF("SF_GELA", "Geländekunde [...]", 150);
    CatSF("SF_WASP", "Waffenspezialisierung", 0);
    CatSF("SF_TALS", "Talentspezialisierung", 0);
    CatSF("SF_MERK", "Merkmalskenntnis", 300);
    CatSF("SF_REPR", "Repräsentation", 2000);
    CatSF("SF_TIER", "Tiergefährte", 300);
    CatVN("V_HLZ", "Halbzauberer", 15);
  }
};

class ReviewSFRulesTest : public ::testing::Test {
 protected:
  TReviewSFCatalog catalog_;
  theld h;
  void SetUp() override {
    h.ResetAttributes();
    h.generierung = true;
    GiveVN(h, "V_HLZ");  // a half caster: the first further representation costs 3000
    h.ComputeDerived();
  }
};

TEST_F(ReviewSFRulesTest, HeldPriceIsThePriceOfferedForThePurchase) {
  struct TBuy {
    const char* id;
    const char* d1;
    const char* d2;
    int ap;  ///< offered price
  };
  // The row order is part of the expected prices: for T_SCHW the first specialisation costs 40 and
  // the second 80, and the one for T_SAEB between them does not count towards that.
  const std::vector<std::vector<TBuy>> series = {
      {{"SF_GELA", "Wald", "", 150}, {"SF_GELA", "Gebirge", "", 100}, {"SF_GELA", "Eis", "", 100}},
      {{"SF_WASP", "WFLAN", "T_SCHW", 40}, {"SF_WASP", "WFSAE", "T_SAEB", 30}, {"SF_WASP", "WFBAS", "T_SCHW", 80}},
      {{"SF_TALS", "T_KLET", "Steilwand", 50}, {"SF_TALS", "T_KLET", "Bäume", 100}},
      {{"SF_MERK", "M_HELL", "", 60}, {"SF_MERK", "M_KRAF", "", 180}},
      {{"SF_REPR", "P_MAG", "", 2000}, {"SF_REPR", "P_ELF", "", 3000}, {"SF_REPR", "P_DRU", "", 4000}},
      {{"SF_TIER", "Wolf", "", 300}, {"SF_TIER", "Falke", "", 200}, {"SF_TIER", "Pferd", "", 200}},
  };
  for (const auto& buys : series) {
    h.sf.Clear();
    h.RebuildSFList();
    h.ComputeDerived();
    for (const TBuy& b : buys) {
      SCOPED_TRACE(std::string(b.id) + " " + b.d1 + " " + b.d2);
      TSF item;
      item.CopyFrom(*Catalog().FindSF(b.id));
      item.detail1 = b.d1;
      item.detail2 = b.d2;
      EXPECT_EQ(SFCost(h, item, true), b.ap);
      const int before = h.GPBalance();
      AcquireSF(h, item, false);
      h.ComputeDerived();
      EXPECT_EQ(SFCost(h, *h.sf.Items<TSF>().back(), false), b.ap);
      // Each ability is rounded up on its own: 40, 30 and 80 AP cost 1 + 1 + 2 = 4 GP, where
      // rounding their sum of 150 AP would give 3.
      EXPECT_EQ(before - h.GPBalance(), RoundUp(b.ap / 50.0));
    }
  }
}

}  // namespace
}  // namespace ormel
