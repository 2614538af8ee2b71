// What the purchase dialogs beside the editor write into the hero's journal: purchases with their
// price, removals, a lowered bad trait, and free input mode without cost; nothing while the hero
// is still in creation.
#include <gtest/gtest.h>

#include "base/dialogs.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/vn.h"
#include "editor/editorlink.h"
#include "editor/herochanges.h"
#include "editor/manwahlmodel.h"
#include "editor/sonderfmodel.h"
#include "editor/vnteilmodel.h"
#include "rules/enginefixture.h"
#include "rules/journal.h"
#include "support/testsupport.h"

namespace ormel {
namespace {

// The editor as the dialogs see it, with a journal of its own.
class TJournalLink : public IEditorLink {
 public:
  theld* Hero() override { return hero; }
  TJournal* Journal() override { return &journal; }
  THeroChanges* Changes() override { return &changes; }
  theld* hero = nullptr;
  TJournal journal;
  THeroChanges changes;
};

class PurchaseJournal : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetCatalog();
    test::CatSF("SF_AKKL", "Akklimatisierung", 150);
    test::CatVN("N_JAE", "Jähzorn", -5, 1)->badTrait = true;
    auto* m = Catalog().manoever.Add(std::make_unique<TManoever>());
    m->id = "MV_BISS";
    m->name = "Biss";
    m->ap = 3;
    hero = std::make_unique<theld>(Catalog());
    hero->ResetAttributes();
    test::SetAttributes(*hero, {12, 12, 12, 12, 12, 12, 12, 12});
    hero->apGesamt = 1000;
    hero->apKonto = 400;
    hero->ComputeDerived();
    link.hero = hero.get();
    for (TPurchaseModel* p : std::initializer_list<TPurchaseModel*>{&sonderf, &manwahl, &vnteil}) p->SetEditor(&link);
    sonderf.Shown();
  }
  void TearDown() override { EXPECT_TRUE(dialogs.AllAnswersUsed()); }
  const std::vector<TJournalEntry>& E() { return link.journal.Entries(); }

  test::TScriptedDialogs dialogs;
  bool freeInput = false;
  std::unique_ptr<theld> hero;
  TJournalLink link;
  TSonderfModel sonderf{Catalog(), dialogs, freeInput};
  TManwahlModel manwahl{Catalog(), dialogs, freeInput};
  TVnteilModel vnteil{Catalog(), dialogs, freeInput};
};

TEST_F(PurchaseJournal, PurchasesRemovalsAndALoweredBadTrait) {
  const int account = hero->apKonto;
  ASSERT_TRUE(sonderf.Buy(*hero, 0));
  ASSERT_TRUE(manwahl.Buy(*hero, 0));
  TVN* v = test::GiveVN(*hero, "N_JAE", {}, 3);
  v->fixed = true;
  ASSERT_TRUE(vnteil.LowerBadTrait(*hero, 0));
  ASSERT_EQ(E().size(), 3u);
  EXPECT_EQ(E()[0].kind, TJournalKind::Kauf);
  EXPECT_EQ(E()[0].what, "SF Akklimatisierung");
  EXPECT_EQ(E()[0].ap, 150);
  EXPECT_EQ(E()[1].kind, TJournalKind::Kauf);
  EXPECT_EQ(E()[1].what, "Manöver Biss");
  EXPECT_EQ(E()[1].ap, hero->ManeuverCost("MV_BISS"));
  EXPECT_EQ(E()[2].kind, TJournalKind::Steigerung);
  EXPECT_EQ(E()[2].from, 3);
  EXPECT_EQ(E()[2].to, 2);
  EXPECT_EQ(E()[2].ap, BadTraitPrice(3));
  EXPECT_EQ(SumJournal(E()).spent, account - hero->apKonto);

  // Free input mode: removing and adding cost nothing and are told as free input.
  freeInput = true;
  dialogs.Answer(kResYes);  // "Soll die SF ... wirklich gelöscht werden?"
  ASSERT_TRUE(sonderf.Remove(*hero, 0));
  dialogs.Answer(kResYes);
  ASSERT_TRUE(vnteil.Remove(*hero, 0));
  ASSERT_EQ(E().size(), 5u);
  EXPECT_EQ(E()[3].kind, TJournalKind::FreieEingabe);
  EXPECT_EQ(E()[3].ap, 0);
  EXPECT_EQ(JournalEntryText(E()[3]), "SF Akklimatisierung, Entfernung (freie Eingabe, ohne Kosten)");
  EXPECT_EQ(E()[4].what, "Nachteil Jähzorn (2)");
  EXPECT_EQ(SumJournal(E()).spent, account - hero->apKonto);
}

TEST_F(PurchaseJournal, NothingIsRecordedDuringCreationNorWithoutAnEditor) {
  hero->generierung = true;
  hero->restGP = 100;  // creation pays with the talent points
  ASSERT_TRUE(manwahl.Buy(*hero, 0));
  EXPECT_TRUE(E().empty());
  hero->generierung = false;
  manwahl.SetEditor(nullptr);
  hero->RemoveManeuver(hero->FindManeuver("MV_BISS"));
  ASSERT_TRUE(manwahl.Buy(*hero, 0));
  EXPECT_TRUE(E().empty());
}

// What changes the hero is announced once per action, after it is done; a refusal and a decline
// change nothing and announce nothing.
TEST_F(PurchaseJournal, EveryPurchaseAnnouncesItsChangeOnceWhenItIsDone) {
  std::vector<int> seen;  // the account each notice found
  const THeroChanges::TFollowing following = link.changes.Follow([&] { seen.push_back(hero->apKonto); });
  ASSERT_TRUE(sonderf.Buy(*hero, 0));
  EXPECT_EQ(seen, std::vector<int>{250});  // after the price was paid
  ASSERT_TRUE(manwahl.Buy(*hero, 0));
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.back(), hero->apKonto);

  EXPECT_TRUE(sonderf.Buy(*hero, 99).IsRefused());  // no such line
  freeInput = true;
  dialogs.Answer(kResNo);
  EXPECT_TRUE(sonderf.Remove(*hero, 0).IsDeclined());
  EXPECT_EQ(seen.size(), 2u);
  dialogs.Answer(kResYes);
  ASSERT_TRUE(manwahl.Remove(*hero, 0));
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace ormel
