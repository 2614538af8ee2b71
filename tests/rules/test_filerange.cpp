// Every number a file can bring in, at the ends of its range, on the sample catalog and a sample
// hero: the prices of advantages, disadvantages and special abilities, the GP account, the costs
// and the derived values are formed without wrapping. The sanitizer build sees any overflow left.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

#include "base/runwide.h"
#include "base/textutil.h"
#include "catalog/catalogload.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/wertecontainer.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/sfrules.h"
#include "rules/vnprox.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

using namespace ormel::test;

class FileRangeTest : public ::testing::Test {
 protected:
  void SetUp() override { RunWide().StartDir = SampleDir() + "/"; }
  void TearDown() override { ReleaseCatalog(Catalog()); }
};

// The catalog's prices and the hero's numbers all at `extreme`, levels at the top of the range;
// every advantage and disadvantage is taken twice (the levels of one item add up), every special
// ability once. Costs are positive for a positive extreme and negative for a negative one, so the
// true GP account lies far beyond 32 bits on one side: it must be held at that end.
TEST_F(FileRangeTest, PricesAndTheGPAccountAreHeldAtTheEndsOfTheRange) {
  for (int extreme : {kFileNumberLimit, -kFileNumberLimit}) {
    TScriptedDialogs dialogs;
    ASSERT_TRUE(LoadCatalog(Catalog(), test::NoDialogs()).IsOk());
    for (TVN* v : Catalog().vn.Items<TVN>()) {
      v->gp = extreme;
      v->level = kFileNumberLimit;
      v->fixed = false;
      v->divisor = 1;
    }
    for (TSF* s : Catalog().sf.Items<TSF>()) s->ap = extreme;
    theld h{Catalog()};
    ASSERT_TRUE(LoadHero(h, SampleDir() + "/helden/Alrik_Eisenfaust.he4").IsOk());
    h.generierung = true;
    h.verfuegbareGP = -extreme;
    for (TWert& w : h.werte) {
      w.base = w.race = w.culture = w.profession = w.modifier = w.purchased = w.bonus = extreme;
    }
    for (TTalent* t : h.talente.Items<TTalent>()) t->value.base = t->value.purchased = extreme;
    for (const TVN* v : Catalog().vn.Items<TVN>()) {
      AcquireVN(h, *v);
      AcquireVN(h, *v);
    }
    for (const TSF* s : Catalog().sf.Items<TSF>()) AcquireSF(h, *s, true);
    h.RebuildLists();
    UpdateAllCosts(h);
    h.ComputeDerived();
    const int account = h.GPBalance();
    EXPECT_EQ(account, extreme > 0 ? INT_MIN : INT_MAX) << extreme;
    EXPECT_EQ(h.gpKonto, account);
    // With positive GP every part of a price is positive, so a negative price is a wrapped product;
    // a special price of its own (a fixed number of GP) stays within the range of numbers from files.
    // (With negative GP a special price may add positive parts: there the sanitizer build checks.)
    for (const TVN* v : h.vn.Items<TVN>()) {
      const int cost = VNCost(h, v->id, v->detail1);
      if (extreme > 0) {
        EXPECT_TRUE(cost > 0 || std::abs(cost) <= kFileNumberLimit) << v->id << " " << VNText(h, *v);
      }
    }
    for (const TSF* s : h.sf.Items<TSF>()) SFText(h, *s);
    ReleaseCatalog(Catalog());
  }
}

// A hero file may name one advantage in every line of its list: the levels add up and are held at
// the end of the range instead of wrapping to a negative level.
TEST_F(FileRangeTest, LevelsOfOneItemAddUpWithoutWrapping) {
  TScriptedDialogs dialogs;
  ASSERT_TRUE(LoadCatalog(Catalog(), dialogs).IsOk());
  ASSERT_GT(Catalog().vn.count(), 0);
  TVN item;
  item.CopyFrom(*Catalog().vn.Items<TVN>()[0]);
  item.level = kFileNumberLimit;
  theld h{Catalog()};
  h.ResetAttributes();
  for (int i = 0; i < 300; ++i) AcquireVN(h, item);
  ASSERT_EQ(h.vn.count(), 1);
  EXPECT_EQ(h.vn.Items<TVN>()[0]->level, INT_MAX);
  EXPECT_EQ(h.vn.Items<TVN>()[0]->startLevel, INT_MAX);
}

}  // namespace
}  // namespace ormel
