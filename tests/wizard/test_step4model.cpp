// Step 4 on its model: free activations, the shared pools, the limit of dilettantes, lowering,
// removing with its refund and "<<UNDO", and raising with AP.
#include <gtest/gtest.h>

#include "rules/costs.h"
#include "rules/herofile.h"
#include "talentfixture.h"

namespace ormel {
namespace {

using test::GiveSF;
using test::GiveVN;

// Runs the step 4 model on a hero built by the fixture and addresses spells by row number. Most
// tests place spells on the hero, call StartBoth, then act through Raise, Lower, Remove or Undo
// and compare the hero, a fresh View() and the free activations. Costs come from the pools
// wissensGP and restGP, and the spending list checked is the one of step3, so both steps have to
// work on the same hero. Step4AP reuses the setup for a finished hero, who pays from apKonto
// instead.
class Step4 : public test::TalentStep {
 protected:
  void SetUp() override {
    TalentStep::SetUp();
    GiveSF(*hero, "SF_REPR", "P_GIL");  // own representation: maximum = best attribute + 3
  }
  /// Steps 3 and 4 as the wizard starts them.
  TStep4Start StartBoth() {
    // Start has to run first, because its result supplies the free activations step 4 begins with.
    const TStep4Start s = Start();
    step4.StartCreation(*hero, s.freeActivations);
    return s;
  }
  int RowOf(const TZauber& z) {
    // Compares addresses, not ids, so several copies of one spell are told apart.
    for (int r = 0; r < kTalentRows; ++r)
      if (step4.SpellAt(r) == &z) return r;
    ADD_FAILURE() << z.id << " is not shown";
    return -1;
  }
};

TEST_F(Step4, AFullSpellcasterHasTenFreeActivationsAnyOtherHeroWithSpellsFive) {
  // Start() is asked again after V_VOZ is given, so the same hero first yields 5 and then 10.
  Spell("Z_BALS", 0);
  EXPECT_TRUE(Start().show);
  EXPECT_EQ(Start().freeActivations, 5);
  GiveVN(*hero, "V_VOZ");
  const TStep4Start s = StartBoth();
  EXPECT_TRUE(s.show);
  EXPECT_EQ(s.freeActivations, 10);
  EXPECT_EQ(step4.View().activations, 10);
  EXPECT_TRUE(step4.View().creation);
  EXPECT_EQ(step4.View().costHeading, "GP");
  EXPECT_FALSE(step4.View().modeButtons);
}

TEST_F(Step4, AHeroWithoutSpellsAndMagicHasNoStepFour) { EXPECT_FALSE(Start().show); }

TEST_F(Step4, ShowingMakesEverySpellActiveAtItsParts) {
  // The representation is emptied so that the start has to fill it in; P_GIL can then only come
  // from the SF_REPR set in SetUp.
  Spell("Z_BALS", 3).representation.clear();
  StartBoth();
  EXPECT_EQ(Z("Z_BALS").value.current, 3);
  EXPECT_TRUE(Z("Z_BALS").active);
  EXPECT_EQ(Z("Z_BALS").representation, "P_GIL");  // the main representation
  const TSpellRow r = step4.View().rows[RowOf(Z("Z_BALS"))];
  EXPECT_EQ(r.text, "Balsam (KL/IN/CH)");
  EXPECT_EQ(r.rep, "GIL");
  EXPECT_EQ(r.style, TNameStyle::Aktiviert);
}

TEST_F(Step4, ASevenPointSpellIsPaidFromTheKnowledgePool) {
  Spell("Z_ARCA", 0);  // column G: activation row 1 holds 7
  StartBoth();
  // Set after the start, with enough for one step: 10 - 7 leaves 3 here, and restGP keeps its 500.
  hero->wissensGP = 10;
  TZauber& z = Z("Z_ARCA");
  ASSERT_EQ(SpellStepCost(*hero, z, true, 0), 7);
  ASSERT_TRUE(step4.Raise(RowOf(z)));
  EXPECT_EQ(z.value.current, 1);
  EXPECT_EQ(hero->wissensGP, 3);
  EXPECT_EQ(hero->restGP, 500);
  ASSERT_EQ(step3.Spending().Entries().size(), 1u);
  EXPECT_EQ(step3.Spending().Entries()[0].item, &z);
  // lowering gives the entry back
  ASSERT_TRUE(step4.Lower(RowOf(z)));
  EXPECT_EQ(hero->wissensGP, 10);
  EXPECT_TRUE(step3.Spending().Entries().empty());
}

TEST_F(Step4, ADilettanteStopsAtFive) {
  hero->marken = "DIL,";
  TZauber& five = Spell("Z_BALS", 0);
  TZauber& four = Spell("Z_FULM", 0);
  StartBoth();
  // Written straight to the hero, so no activation is used and nothing is paid.
  five.active = four.active = true;
  five.value.current = 5;
  four.value.current = 4;
  // The spell's own maximum must lie higher, otherwise the refusal at 5 would prove nothing about
  // the dilettante's limit.
  ASSERT_GT(five.value.maximum, 6);
  EXPECT_FALSE(step4.View().rows[RowOf(five)].plus);
  EXPECT_FALSE(step4.Raise(RowOf(five)));
  EXPECT_TRUE(step4.View().rows[RowOf(four)].plus);
}

TEST_F(Step4, LoweringAnActiveSpellAtZeroDeactivatesItAndGivesBackAnActivation) {
  Spell("Z_BALS", 0);
  StartBoth();
  TZauber& z = Z("Z_BALS");
  // The number stays usable throughout, since a deactivated spell keeps its row.
  const int row = RowOf(z);
  EXPECT_TRUE(step4.View().rows[row].minus);
  ASSERT_TRUE(step4.Lower(row));
  EXPECT_FALSE(z.active);
  EXPECT_EQ(z.value.current, 0);
  // 5 + 1: the count may rise above the number the step began with.
  EXPECT_EQ(step4.FreeActivations(), 6);
  EXPECT_FALSE(step4.View().rows[row].minus);
  EXPECT_EQ(step4.View().rows[row].text, "  Balsam (KL/IN/CH)");
  // activating it again takes the activation
  ASSERT_TRUE(step4.Raise(row));
  EXPECT_TRUE(z.active);
  EXPECT_EQ(step4.FreeActivations(), 5);
}

TEST_F(Step4, WithoutFreeActivationsAnInactiveSpellCannotBeActivated) {
  Spell("Z_BALS", 0);
  StartBoth();
  TZauber& z = Z("Z_BALS");
  // Switched off directly, because Lower would add an activation and leave 6 instead of the 5
  // which the loop uses up.
  z.active = false;
  for (int i = 0; i < 5; ++i) {
    TZauber& other = *hero->AddSpellCopy("Z_FULM");
    step4.Added(&other).Ignore();  // recorded as added; the test only needs inactive spells
    ASSERT_TRUE(step4.Raise(RowOf(other)));
  }
  EXPECT_EQ(step4.FreeActivations(), 0);
  EXPECT_FALSE(step4.View().rows[RowOf(z)].plus);
}

TEST_F(Step4, RemovingASpellGivesBackItsPointsAndUndoBringsTheSameSpellBack) {
  Spell("Z_ARCA", 0);
  Spell("Z_BALS", 2);
  StartBoth();
  hero->wissensGP = 10;
  TZauber* z = &Z("Z_ARCA");
  ASSERT_TRUE(step4.Raise(RowOf(*z)));
  ASSERT_EQ(hero->wissensGP, 3);
  dialogs.Answer(kResNo);
  EXPECT_TRUE(step4.Remove(RowOf(*z)).IsDeclined());
  EXPECT_EQ(hero->zauber.count(), 2);
  dialogs.Answer(kResYes);
  ASSERT_TRUE(step4.Remove(RowOf(*z)));
  EXPECT_EQ(hero->FindSpell("Z_ARCA"), nullptr);
  EXPECT_EQ(hero->wissensGP, 10);
  EXPECT_TRUE(step3.Spending().Entries().empty());
  EXPECT_TRUE(step4.View().undo);
  ASSERT_TRUE(step4.Undo());
  EXPECT_EQ(hero->FindSpell("Z_ARCA"), z);
  EXPECT_EQ(z->value.current, 1);
  EXPECT_EQ(hero->wissensGP, 3);
  ASSERT_EQ(step3.Spending().Entries().size(), 1u);
  // and lowering it gives the point back once more
  ASSERT_TRUE(step4.Lower(RowOf(*z)));
  EXPECT_EQ(hero->wissensGP, 10);
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"Soll der Zauber \"Arkanum\" wirklich entfernt werden?",
                                                 "Soll der Zauber \"Arkanum\" wirklich entfernt werden?"}));
}

TEST_F(Step4, RemovingASpellActivatedHereGivesBackTheActivation) {
  StartBoth();
  TZauber* z = hero->AddSpellCopy("Z_BALS");
  ASSERT_TRUE(step4.Added(z));
  ASSERT_TRUE(step4.Raise(RowOf(*z)));  // activation
  EXPECT_EQ(step4.FreeActivations(), 4);
  // The sum of both pools is compared, so the test does not depend on which of them paid for the
  // activation.
  const double rest = hero->restGP + hero->wissensGP;
  dialogs.Answer(kResYes);
  ASSERT_TRUE(step4.Remove(RowOf(*z)));
  EXPECT_EQ(step4.FreeActivations(), 5);
  EXPECT_GT(hero->restGP + hero->wissensGP, rest);
  // the removal is undone, then the addition
  ASSERT_TRUE(step4.Undo());
  EXPECT_EQ(step4.FreeActivations(), 4);
  // Taking back the addition takes its activation along: the count returns to 5 and the pools to
  // their full 500. A single Redo then brings back both, with 4 left.
  ASSERT_TRUE(step4.Undo());
  EXPECT_EQ(hero->FindSpell("Z_BALS"), nullptr);
  EXPECT_EQ(step4.FreeActivations(), 5);
  EXPECT_EQ(hero->restGP + hero->wissensGP, 500);
  ASSERT_TRUE(step4.Redo());
  EXPECT_EQ(hero->FindSpell("Z_BALS"), z);
  EXPECT_EQ(step4.FreeActivations(), 4);
}

TEST_F(Step4, PuttingASpellBackNeedsThePoints) {
  Spell("Z_ARCA", 0);
  StartBoth();
  TZauber& z = Z("Z_ARCA");
  ASSERT_TRUE(step4.Raise(RowOf(z)));
  dialogs.Answer(kResYes);
  ASSERT_TRUE(step4.Remove(RowOf(z)));
  // The removal has just refunded the step; with 2 left, the Undo cannot pay for it again.
  hero->restGP = 2;  // spent elsewhere meanwhile
  const TStatus s = step4.Undo();
  EXPECT_FALSE(s);
  EXPECT_EQ(s.Reason(), "Die GP reichen nicht, um \"Arkanum\" zurückzuholen.");
  EXPECT_EQ(hero->FindSpell("Z_ARCA"), nullptr);
  // A refused Undo is not used up and can be tried again once there are points.
  EXPECT_TRUE(step4.View().undo);
}

// A hero after creation with one active spell at 4 and 100 AP to spend. The values are written by
// hand, so ComputeDerived has to run before ShowAP, which takes the place of StartBoth here.
class Step4AP : public Step4 {
 protected:
  void SetUp() override {
    Step4::SetUp();
    Spell("Z_BALS", 0);
    hero->generierung = false;
    hero->apGesamt = 500;
    hero->apKonto = 100;
    Z("Z_BALS").active = true;
    Z("Z_BALS").value.current = 4;
    hero->ComputeDerived();
    step4.ShowAP(*hero);
  }
};

TEST_F(Step4AP, RaisesCostAPWithUndoAndRedo) {
  TZauber& z = Z("Z_BALS");
  const int row = RowOf(z);
  const TStep4View v = step4.View();
  EXPECT_FALSE(v.creation);
  EXPECT_EQ(v.costHeading, "AP");
  EXPECT_TRUE(v.modeButtons);
  EXPECT_FALSE(v.rows[row].minus);
  // Read before raising, because afterwards the function would give the price of the next step,
  // from 5 on.
  const int cost = SpellStepCost(*hero, z, true, 0);
  ASSERT_TRUE(step4.Raise(row));
  EXPECT_EQ(z.value.current, 5);
  EXPECT_EQ(hero->apKonto, 100 - cost);
  ASSERT_TRUE(step4.Undo());
  EXPECT_EQ(z.value.current, 4);
  EXPECT_EQ(hero->apKonto, 100);
  ASSERT_TRUE(step4.Redo());
  EXPECT_EQ(hero->apKonto, 100 - cost);
  EXPECT_FALSE(step4.Lower(row));  // no lowering with AP
}

TEST_F(Step4AP, RemovingWithAPGivesNothingBackAndUndoRestoresIt) {
  TZauber* z = &Z("Z_BALS");
  dialogs.Answer(kResYes);
  ASSERT_TRUE(step4.Remove(RowOf(*z)));
  // The account stays as it was: AP spent on a spell are lost with it.
  EXPECT_EQ(hero->apKonto, 100);
  EXPECT_EQ(hero->zauber.count(), 0);
  ASSERT_TRUE(step4.Undo());
  EXPECT_EQ(hero->FindSpell("Z_BALS"), z);
  ASSERT_TRUE(step4.Redo());
  EXPECT_EQ(hero->zauber.count(), 0);
}

// A spell taken out and brought back by redo (or undo) comes back with the maximum and column of
// the hero as it is now, not as it was when it went.
TEST_F(Step4AP, ASpellBroughtBackHasTheMaximumOfTheHeroAsItIsNow) {
  TZauber* z = &Z("Z_BALS");
  const int before = z->value.maximum;
  dialogs.Answer(kResYes);
  ASSERT_TRUE(step4.Remove(RowOf(*z)));
  hero->werte[kIN].base += 3;  // the best attribute of its probe rises meanwhile
  hero->ComputeDerived();
  ASSERT_TRUE(step4.Undo());
  ASSERT_EQ(hero->FindSpell("Z_BALS"), z);
  EXPECT_EQ(z->value.maximum, before + 3);
  const char column = z->column;
  const int maximum = z->value.maximum;
  hero->ComputeDerived();
  EXPECT_EQ(z->value.maximum, maximum);
  EXPECT_EQ(z->column, column);
}

// A hero whose file holds its spells in another order: adding a spell and taking it back gives
// the hero back line for line.
TEST_F(Step4AP, AddingASpellAndTakingItBackGivesTheHeroBackAsItWas) {
  Spell("Z_ARCA", 0).active = true;
  Spell("Z_FULM", 0);
  hero->AppendSpell(hero->DetachSpell(&Z("Z_ARCA")));  // "Fulminictus" before "Arkanum"
  hero->ComputeDerived();
  step4.ShowAP(*hero);
  const TStrings shown = HeroLines(*hero);
  TZauber* z = &Z("Z_FULM");
  dialogs.Answer(kResYes);
  ASSERT_TRUE(step4.Remove(RowOf(*z)));
  ASSERT_TRUE(step4.Undo());
  EXPECT_EQ(HeroLines(*hero), shown);
}

// Two spells of one name (one spell in two representations) keep their order through adding
// another, its undo and its redo.
TEST_F(Step4AP, SpellsOfOneNameKeepTheirOrderThroughAddUndoAndRedo) {
  Spell("Z_FULM", 0).representation = "P_GIL";
  Spell("Z_FULM", 0).representation = "P_MAG";
  hero->ComputeDerived();
  step4.ShowAP(*hero);
  const TStrings before = HeroLines(*hero);
  TZauber* added = hero->AddSpellCopy("Z_ARCA");
  added->representation = "P_GIL";
  UpdateSpellCosts(*hero, *added);  // as the spell choice gives it
  ASSERT_TRUE(step4.Added(added));
  EXPECT_EQ(hero->zauber.At(0), added);  // "Arkanum" before "Balsam" and the two "Fulminictus"
  const TStrings after = HeroLines(*hero);
  ASSERT_TRUE(step4.Undo());
  EXPECT_EQ(HeroLines(*hero), before);
  ASSERT_TRUE(step4.Redo());
  EXPECT_EQ(HeroLines(*hero), after);
}

TEST_F(Step4AP, FreeInputSetsTheValue) {
  freeInput = true;
  TZauber& z = Z("Z_BALS");
  const int row = RowOf(z);
  EXPECT_TRUE(step4.View().rows[row].valueEdit);
  EXPECT_FALSE(step4.View().rows[row].plus);
  ASSERT_TRUE(step4.TypeValue(row, "9"));
  EXPECT_EQ(z.value.current, 9);
  // Typed values are free of charge, although 4 to 9 would be five paid steps.
  EXPECT_EQ(hero->apKonto, 100);
  ASSERT_TRUE(step4.Undo());
  EXPECT_EQ(z.value.current, 4);
  ASSERT_TRUE(step4.TypeValue(row, "-1"));
  EXPECT_FALSE(z.active);
  // Beyond the range of numbers from files is no number, which counts as 0 (the hero saved with
  // it could not be read again).
  ASSERT_TRUE(step4.TypeValue(row, "9999999"));
  EXPECT_EQ(z.value.current, 9999999);
  // One above the last accepted number. The call still succeeds, but the spell ends at 0.
  ASSERT_TRUE(step4.TypeValue(row, "10000000"));
  EXPECT_EQ(z.value.current, 0);
}

}  // namespace
}  // namespace ormel
