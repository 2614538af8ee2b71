// Step 3 on its model: the pools and start values of creation, activations, the spending list
// and its refunds, attack and parry, finishing the hero, and raising with AP with undo and redo.
#include <gtest/gtest.h>

#include "catalog/sf.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "rules/costs.h"
#include "talentfixture.h"

namespace ormel {
namespace {

using test::GiveSF;
using test::GiveVN;

// The hero is prepared first and Start() then derives the pools and start values from it, so a
// profession part of 3 set beforehand shows up as a talent value of 3. Pools changed by hand must
// be set after Start(), which would fill them again.
class Step3Creation : public test::TalentStep {};

// The gift at level 2 fills the knowledge pool with 60 and leaves the general pool at its 500. The
// view carries the same numbers as text.
TEST_F(Step3Creation, PoolsComeFromKlugheitIntuitionAndTheGift) {
  GiveVN(*hero, "V_GEB", {}, 2);
  Start();
  EXPECT_EQ(hero->restGP, 500);  // (KL 12 + IN 13) * 20
  EXPECT_EQ(hero->wissensGP, 60);
  const TStep3View v = step3.View();
  EXPECT_EQ(v.restGP, "500");
  EXPECT_EQ(v.wissensGP, "60");
  EXPECT_EQ(v.costHeading, "GP");
  EXPECT_EQ(v.activations, 5);
  EXPECT_TRUE(v.finish);
  EXPECT_FALSE(v.modeButtons);
  EXPECT_FALSE(v.history);
}

// The two levels take 2 * 30 from the general pool, 500 - 60 = 440. Without the gift the knowledge
// pool stays at 0.
TEST_F(Step3Creation, UnbildungTakesThirtyPerLevelAndTheVeteranHasEightActivations) {
  GiveVN(*hero, "N_UNB", {}, 2);
  GiveVN(*hero, "V_VET");
  Start();
  EXPECT_EQ(hero->restGP, 440);
  EXPECT_EQ(hero->wissensGP, 0);
  EXPECT_EQ(step3.View().activations, 8);
}

TEST_F(Step3Creation, MotherTongueAndSecondLanguageStartFromKlugheit) {
  T("L_GARE").value.culture = 3;  // the parts are added to the start value
  Start();
  // With KL 12 the mother tongue starts at 12 - 2 = 10 and the culture part lifts it to 13. The
  // second language starts at 12 - 4 = 8.
  EXPECT_EQ(T("L_GARE").value.current, 12 - 2 + 3);
  EXPECT_TRUE(T("L_GARE").active);
  EXPECT_EQ(T("L_THOR").value.current, 12 - 4);
  EXPECT_TRUE(T("L_THOR").active);
  EXPECT_FALSE(T("L_BOSP").active);
  EXPECT_EQ(RowOf("L_GARE").text, "Garethi (0) [M]");
  EXPECT_EQ(RowOf("L_THOR").text, "Thorwalsch (0) [Z]");
  // An inactive language is indented by two blanks and has no letter in brackets.
  EXPECT_EQ(RowOf("L_BOSP").text, "  Bosparano (0)");
  // start values cannot be lowered
  EXPECT_FALSE(RowOf("L_GARE").minus);
}

TEST_F(Step3Creation, StartStateOfTalents) {
  T("T_ATHL").value.profession = 3;   // a template part activates it
  T("T_KLET").value.profession = -1;  // negative values stay inactive
  T("T_SCHL").kind = 0;               // basic talents are always active
  Start();
  EXPECT_TRUE(T("T_ATHL").active);
  EXPECT_EQ(T("T_ATHL").value.current, 3);
  // The start value is stored in base as well as in current.
  EXPECT_EQ(T("T_ATHL").value.base, 3);
  EXPECT_FALSE(T("T_KLET").active);
  EXPECT_TRUE(T("T_SCHL").active);
  EXPECT_FALSE(T("T_TANZ").active);
  EXPECT_EQ(RowOf("T_ATHL").style, TNameStyle::Aktiviert);
  EXPECT_EQ(RowOf("T_TANZ").style, TNameStyle::Inaktiv);
  EXPECT_EQ(RowOf("T_ATHL").text, "Körper T_ATHL (MU/GE/KO)");
}

TEST_F(Step3Creation, KnowledgeRaisesTakeTheKnowledgePoolFirstAndLoweringGivesBothBack) {
  GiveVN(*hero, "V_GEB", {}, 1);
  T("T_MAGK").value.profession = 4;
  Start();
  // Start() has already set this pool, so it is overwritten afterwards. With 4 left and a price of
  // 6 the raise has to draw on both pools.
  hero->wissensGP = 4;
  const int row = Row("T_MAGK");
  // column B: raising from 4 to 5 costs the cell of row 5
  ASSERT_EQ(TalentStepCost(*hero, T("T_MAGK"), true, 0), 6);
  EXPECT_EQ(step3.View().rows[row].cost, "6");
  ASSERT_TRUE(step3.Raise(row));
  EXPECT_EQ(T("T_MAGK").value.current, 5);
  EXPECT_EQ(hero->wissensGP, 0);
  EXPECT_EQ(hero->restGP, 500 - 2);
  ASSERT_EQ(step3.Spending().Entries().size(), 1u);
  // The entry keeps the two shares apart, 4 and 2, so that lowering can return each to the pool it
  // came from: 0 + 4 = 4 and 498 + 2 = 500.
  EXPECT_EQ(step3.Spending().Entries()[0].wissen, 4);
  EXPECT_EQ(step3.Spending().Entries()[0].rest, 2);
  EXPECT_TRUE(step3.View().rows[row].minus);
  ASSERT_TRUE(step3.Lower(row));
  EXPECT_EQ(T("T_MAGK").value.current, 4);
  EXPECT_EQ(hero->wissensGP, 4);
  EXPECT_EQ(hero->restGP, 500);
  EXPECT_TRUE(step3.Spending().Entries().empty());
  EXPECT_FALSE(step3.View().rows[row].minus);
  EXPECT_FALSE(step3.Lower(row));  // back at the start value
}

// The price is the cell for the value being reached, row 3 for the step from 2 to 3, and the whole
// of it comes from restGP.
TEST_F(Step3Creation, OtherGroupsPayAndRefundRestGP) {
  T("T_ATHL").value.profession = 2;
  Start();
  const int row = Row("T_ATHL");
  ASSERT_TRUE(step3.Raise(row));  // column B, row 3
  EXPECT_EQ(hero->restGP, 500 - test::Cell('B', 3));
  ASSERT_TRUE(step3.Lower(row));
  EXPECT_EQ(hero->restGP, 500);
}

TEST_F(Step3Creation, TheSixthActivationIsRefusedWithoutVeteran) {
  Start();
  step3.ChooseGroup(1);
  // The first raise of an inactive talent only activates it at 0 and uses up one activation, so
  // five different talents exhaust the five a hero without the veteran advantage has.
  for (int i = 0; i < 5; ++i) {
    const int row = Row(std::vector<std::string>{"T_ATHL", "T_KLET", "T_SCHL", "T_SCHW2", "T_SING"}[i]);
    ASSERT_TRUE(step3.Raise(row)) << i;
  }
  EXPECT_EQ(step3.Activations(), 0);
  const int row = Row("T_TANZ");
  // The view and the action agree: the plus is hidden, and calling Raise() anyway fails without
  // touching the talent.
  EXPECT_FALSE(step3.View().rows[row].plus);
  EXPECT_FALSE(step3.Raise(row));
  EXPECT_FALSE(T("T_TANZ").active);
  // an activated talent at 0 can be deactivated again, which frees an activation
  const int first = Row("T_ATHL");
  EXPECT_TRUE(step3.View().rows[first].minus);
  ASSERT_TRUE(step3.Lower(first));
  EXPECT_FALSE(T("T_ATHL").active);
  EXPECT_EQ(step3.Activations(), 1);
  EXPECT_TRUE(step3.View().rows[Row("T_TANZ")].plus);
}

TEST_F(Step3Creation, InabilityHidesPlus) {
  GiveVN(*hero, "N_UNT", "T_ATHL");
  // The first disadvantage names a single talent. This one names a group in brackets and takes the
  // plus from T_MAGK, while T_KLET, covered by neither, keeps it.
  GiveVN(*hero, "N_UNG", "[TG_4]");
  T("T_ATHL").value.profession = 1;
  Start();
  EXPECT_FALSE(RowOf("T_ATHL").plus);
  EXPECT_FALSE(RowOf("T_MAGK").plus);
  EXPECT_TRUE(RowOf("T_KLET").plus);
}

// Throughout, attack plus parry equals both base values plus the talent value: 7 + 7 + 2 = 16 at
// the start, 18 after two raises and 17 after the lowering.
TEST_F(Step3Creation, CombatTalentOfTypeNPutsTheRaiseOnAttackWhileParryIsNotBelow) {
  T("T_SCHW").value.profession = 2;
  Start();
  TTalent& t = T("T_SCHW");
  const int atbas = hero->werte[kATBAS].current, pabas = hero->werte[kPABAS].current;
  ASSERT_EQ(atbas, 7);
  ASSERT_EQ(pabas, 7);
  // The other point of the 2 belongs to the parry, which is why both sides come to 7 + 1 = 8.
  EXPECT_EQ(t.attackShare, 1);  // half of 2, rounded up
  EXPECT_EQ(t.attack, 8);
  EXPECT_EQ(t.parry, 8);
  const int row = Row("T_SCHW");
  // Attack and parry are level at 8, so the third point goes to the attack.
  ASSERT_TRUE(step3.Raise(row));
  EXPECT_EQ(t.value.current, 3);
  EXPECT_EQ(t.attack, 9);
  EXPECT_EQ(t.parry, 8);
  ASSERT_TRUE(step3.Raise(row));  // parry below attack: the point goes to the parry
  EXPECT_EQ(t.attack, 9);
  EXPECT_EQ(t.parry, 9);
  const TTalentRow r = step3.View().rows[row];
  EXPECT_TRUE(r.at);
  EXPECT_TRUE(r.pa);
  EXPECT_EQ(r.attack, 9);
  EXPECT_EQ(r.parry, 9);
  // lowering takes the point from the attack while the attack is not below the parry
  ASSERT_TRUE(step3.Lower(row));
  EXPECT_EQ(t.attack, 8);
  EXPECT_EQ(t.parry, 9);
  // a ranged talent shows no parry
  EXPECT_FALSE(RowOf("T_BOGE").pa);
  EXPECT_TRUE(RowOf("T_BOGE").at);
}

TEST_F(Step3Creation, AttackAndParryShifting) {
  T("T_SCHW").value.profession = 2;
  T("T_DOLC").value.profession = 1;
  Start();
  TTalent& dolch = T("T_DOLC");
  // A talent value of 1 gives its single point to the attack, half of 1 rounded up, so the parry
  // starts at its base value.
  ASSERT_EQ(dolch.attackShare, 1);
  const int row = Row("T_DOLC");
  // "AT" moves the point to the parry; then the attack equals AT-Basis and "AT" does nothing
  ASSERT_TRUE(step3.ShiftToParry(row));
  EXPECT_EQ(dolch.attack, hero->werte[kATBAS].current);
  EXPECT_EQ(dolch.parry, hero->werte[kPABAS].current + 1);
  EXPECT_FALSE(step3.ShiftToParry(row));
  // attackShare counts the talent points placed on the attack. Shifting changes the share but not
  // the talent value, and neither side can drop below its base value.
  EXPECT_EQ(dolch.attackShare, 0);
  ASSERT_TRUE(step3.ShiftToAttack(row));
  EXPECT_EQ(dolch.attackShare, 1);
  EXPECT_FALSE(step3.ShiftToAttack(row));  // the parry is at PA-Basis
  // A ranged talent has no parry to move points to, so the shift fails.
  EXPECT_FALSE(step3.ShiftToParry(Row("T_BOGE")));
}

TEST_F(Step3Creation, ALanguageOfTheMotherTonguesFamilyStartsAtOneAndOneMinusDeactivatesIt) {
  Start();
  const int row = Row("L_BOSP");
  // The account is a double. It is kept here so that the refund can be compared with the exact
  // amount before the activation.
  const double before = hero->restGP;
  ASSERT_TRUE(step3.Raise(row));
  EXPECT_TRUE(T("L_BOSP").active);
  // One raise both activates the language and brings it to 1. The one Lower() below therefore has
  // to take back the value, the activation and the points together.
  EXPECT_EQ(T("L_BOSP").value.current, 1);
  EXPECT_EQ(step3.Activations(), 4);
  EXPECT_LT(hero->restGP, before);
  ASSERT_TRUE(step3.Lower(row));
  EXPECT_FALSE(T("L_BOSP").active);
  EXPECT_EQ(T("L_BOSP").value.current, 0);
  EXPECT_EQ(step3.Activations(), 5);
  EXPECT_EQ(hero->restGP, before);
  // a language of another family starts at 0
  T("L_THOR").secondLanguage = false;
  T("L_THOR").active = false;
  T("L_THOR").value.current = 0;
  ASSERT_TRUE(step3.Raise(Row("L_THOR")));
  EXPECT_EQ(T("L_THOR").value.current, 0);
}

TEST_F(Step3Creation, LinkedGiftAndRitualKnowledge) {
  test::CatSF("SF_RITK", "Ritualkenntnis", 0);
  Start();
  // Add() takes over the talent and hands back a plain pointer for filling it in. The list stays
  // the owner.
  auto* gift = hero->talente.Add(std::make_unique<TTalent>());
  gift->id = "T_V_GEB";
  gift->name = "Gabe";
  gift->group = kGroupGiftsAndRituals;
  gift->active = true;
  GiveVN(*hero, "V_GEB", {}, 0);
  for (const char* d : {"HEX", "DRU"}) {
    auto* t = hero->talente.Add(std::make_unique<TTalent>());
    // The talent id is "T_" followed by the id of the ability and its detail, so T_SF_RITK_HEX
    // belongs to SF_RITK with "HEX". The gift's T_V_GEB is built the same way from V_GEB.
    t->id = std::string("T_SF_RITK_") + d;
    t->name = std::string("Ritualkenntnis ") + d;
    t->group = kGroupGiftsAndRituals;
    t->active = true;
    GiveSF(*hero, "SF_RITK", d)->points = 0;
  }
  // The talents and the ability entries were added after Start(), so the costs are worked out
  // again before raising.
  UpdateAllCosts(*hero);
  ASSERT_TRUE(step3.Raise(Row("T_V_GEB")));
  EXPECT_EQ(hero->FindVN("V_GEB")->level, 1);
  // each ritual knowledge keeps the points of its own talent
  ASSERT_TRUE(step3.Raise(Row("T_SF_RITK_HEX")));
  EXPECT_EQ(hero->FindSF("SF_RITK", "HEX")->points, 1);
  EXPECT_EQ(hero->FindSF("SF_RITK", "DRU")->points, 0);
}

TEST_F(Step3Creation, FinishingWithPointsLeftAsksAndANegativeAccountIsRefused) {
  Start();
  hero->restGP = 3;
  // Answers are laid down before the call that asks. "Nein" makes Finish() return a declined
  // status and leaves the hero unfinished, so the same step can be finished by a second call.
  dialogs.Answer(kResNo);
  EXPECT_TRUE(step3.Finish().IsDeclined());
  EXPECT_FALSE(step3.Fertig());
  dialogs.Answer(kResYes);
  EXPECT_TRUE(step3.Finish());
  EXPECT_TRUE(step3.Fertig());
  EXPECT_EQ(Prompts(), (std::vector<std::string>{kMsgPointsLapse, kMsgPointsLapse}));
}

// Step 2 sells special abilities with talents in their prerequisites on trust; finishing looks
// again and names the bought ones still unmet. A template's own are not asked about.
TEST_F(Step3Creation, FinishingNamesBoughtSpecialAbilitiesWhoseTalentPrerequisitesFail) {
  // Only abilities with fixed == false were bought. The template's own SF_VORL is passed as fixed
  // and must stay out of the question although its prerequisite is not met.
  auto give = [&](const std::string& id, const std::string& name, const std::string& prerequisite, bool fixed) {
    TSF* s = hero->AddSF();
    s->id = id;
    s->name = name;
    s->fixed = fixed;
    s->prerequisite = std::make_unique<TVoraussetzung>(prerequisite);
  };
  give("SF_KLEX", "Kletterexperte", ">T_KLET;6", false);
  give("SF_TANZ", "Tanzmeister", ">T_TANZ;3|>T_SING;3", false);
  give("SF_VORL", "Vorlagengabe", ">T_ATHL;9", true);
  give("SF_RECH", "Rechenkunst", "", false);
  hero->RebuildSFList();
  Start();
  // With no points left the question about lapsing points cannot appear, and the prompts checked
  // at the end come from the prerequisites alone.
  hero->restGP = 0;
  // The comparison is strict: ">T_KLET;6" fails at 6 and holds at 7. In the same way T_SING fails
  // at 2 and satisfies ">T_SING;3" at 4.
  T("T_KLET").value.current = 6;
  T("T_SING").value.current = 2;
  const std::string question = std::string(kMsgUnmetSF) + "Kletterexperte, Tanzmeister" + kMsgFinishAnyway;
  EXPECT_EQ(question,
            "Die Voraussetzungen dieser Sonderfertigkeiten sind nicht erfüllt: Kletterexperte, Tanzmeister "
            "Trotzdem fertigstellen?");
  dialogs.Answer(kResNo);
  EXPECT_TRUE(step3.Finish().IsDeclined());
  EXPECT_FALSE(step3.Fertig());
  // One met (either side of the "|" will do), one still asked about.
  T("T_SING").value.current = 4;
  dialogs.Answer(kResNo);
  EXPECT_TRUE(step3.Finish().IsDeclined());
  T("T_KLET").value.current = 7;
  EXPECT_TRUE(step3.Finish());
  EXPECT_TRUE(step3.Fertig());
  // Three calls of Finish() leave two prompts, because the last one finds nothing unmet and no
  // points left.
  EXPECT_EQ(Prompts(),
            (std::vector<std::string>{question, std::string(kMsgUnmetSF) + "Kletterexperte" + kMsgFinishAnyway}));
}

TEST_F(Step3Creation, YesToUnmetPrerequisitesFinishesThenThePointsLeftAreAsked) {
  TSF* s = hero->AddSF();
  s->id = "SF_KLEX";
  s->name = "Kletterexperte";
  s->prerequisite = std::make_unique<TVoraussetzung>(">T_KLET;6");
  hero->RebuildSFList();
  Start();
  hero->restGP = 2;
  // "Ja" finishes with the ability as it stands; the points left are asked about after it.
  dialogs.Answer(kResYes);
  // Finish() asks both questions within one call, so both answers have to be ready beforehand, in
  // the order in which they are asked.
  dialogs.Answer(kResYes);
  EXPECT_TRUE(step3.Finish());
  EXPECT_TRUE(step3.Fertig());
  EXPECT_EQ(Prompts(), (std::vector<std::string>{std::string(kMsgUnmetSF) + "Kletterexperte" + kMsgFinishAnyway,
                                                 kMsgPointsLapse}));
}

TEST_F(Step3Creation, FinishingAtMinusOneIsRefused) {
  Start();
  hero->restGP = -1;
  // A refusal differs from a declined question: no dialog is opened, and the status itself carries
  // the reason.
  const TStatus s = step3.Finish();
  EXPECT_TRUE(s.IsRefused());
  EXPECT_EQ(s.Reason(), kMsgNegativeGP);  // the window tells it
  EXPECT_FALSE(step3.Fertig());
  EXPECT_TRUE(Prompts().empty());
}

// Zero is the border between the two other outcomes: -1 is refused, and a remainder such as 2 or 3
// leads to a question.
TEST_F(Step3Creation, FinishingAtZeroAsksNothing) {
  Start();
  hero->restGP = 0;
  EXPECT_TRUE(step3.Finish());
  EXPECT_TRUE(dialogs.Prompts().empty());
}

// The answer decides the result, and after a "Nein" the next attempt to close asks again.
TEST_F(Step3Creation, ClosingUnfinishedAsksBeforeAbandoning) {
  Start();
  dialogs.Answer(kResNo);
  EXPECT_FALSE(step3.MayClose());
  dialogs.Answer(kResYes);
  EXPECT_TRUE(step3.MayClose());
  EXPECT_EQ(Prompts(), (std::vector<std::string>{kMsgAbandonWizard, kMsgAbandonWizard}));
}

TEST_F(Step3Creation, TheFinishedHeroGetsMaximaAppearanceAndWealth) {
  // The wizard's profession and race are put in place by hand here. EndCreation() takes the
  // starting money and the possessions from the profession.
  wizard.professionen[0] = std::make_unique<TTyp>();
  wizard.professionen[0]->startkapital = "KL*10";
  wizard.professionen[0]->besitz = {"ein Magierstab"};
  wizard.rasse = std::make_unique<TTyp>();
  GiveVN(*hero, "V_BES");
  hero->werte[kMU].race = 1;
  hero->werte[kMU].base = 11;  // MU 12
  hero->werte[kKK].base = 16;
  hero->werte[kSO].base = 25;
  hero->werte[kSO].maximum = 99;
  hero->somax = 14;
  hero->groesse = "170+1W6";
  hero->gewichtsabzug = 100;
  // The colour tables are filled from 1 to 20 with one colour each, so the result does not depend
  // on which entry is drawn.
  for (int i = 1; i <= 20; ++i) {
    hero->haarfarben[i] = "schwarz";
    hero->augenfarben[i] = "grün";
  }
  Start();
  hero->restGP = 0;
  // The order matters: the hero has to be finished before EndCreation() writes the maxima,
  // appearance and wealth. With a finished hero MayClose() needs no answer.
  ASSERT_TRUE(step3.Finish());
  ASSERT_TRUE(step3.MayClose());
  step3.EndCreation();
  // Ending the creation also clears the templates the wizard held.
  EXPECT_TRUE(wizard.Empty());
  // MU: min(race 1 + 21, 12 * 1.5 = 18 + modifier 0); KK 16: min(21, 24)
  EXPECT_EQ(hero->werte[kMU].maximum, 18);
  EXPECT_EQ(hero->werte[kKK].maximum, 21);
  // The hero's own somax of 14 replaces the earlier maximum of 99.
  EXPECT_EQ(hero->werte[kSO].maximum, 14);
  EXPECT_EQ(hero->haarfarbe, "schwarz");
  EXPECT_EQ(hero->augenfarbe, "grün");
  // "170+1W6" is 170 plus one six-sided die, hence 171 to 176. The weight is checked against the
  // height actually rolled.
  EXPECT_GE(hero->groesseCm, 171);
  EXPECT_LE(hero->groesseCm, 176);
  EXPECT_EQ(hero->gewichtKg, hero->groesseCm - 100);
  // "KL*10" with KL 12 gives 120. The notes list the possessions first and the wealth after them.
  EXPECT_EQ(hero->vermoegen, 120);
  EXPECT_EQ(hero->notizen, (TStrings{"ein Magierstab", "Vermögen: 120 Heller"}));
}

TEST_F(Step3Creation, SoIsLimitedToTwentyOneAndAbandoningLeavesTheHeroIncomplete) {
  hero->werte[kSO].base = 25;
  hero->werte[kSO].maximum = 99;
  // A somax of 0 sets no limit of its own, so the general limit of 21 applies.
  hero->somax = 0;
  Start();
  hero->restGP = 0;
  ASSERT_TRUE(step3.Finish());
  step3.EndCreation();
  EXPECT_EQ(hero->werte[kSO].maximum, 21);
  // an abandoned hero gets nothing of that
  SetUp();
  Start();
  dialogs.Answer(kResYes);
  ASSERT_TRUE(step3.MayClose());
  step3.EndCreation();
  EXPECT_TRUE(hero->notizen.empty());
  EXPECT_EQ(hero->werte[kSO].maximum, 99);
}

TEST_F(Step3Creation, GroupsScrollAndEnterMovesOn) {
  Start();
  step3.ChooseGroup(1);
  TStep3View v = step3.View();
  EXPECT_FALSE(v.scrollBar);
  // The group fills rows 0 to 6. The view still has entries beyond them, marked as not visible, so
  // a row must be checked for visible before it is used.
  EXPECT_TRUE(v.rows[6].visible);
  EXPECT_FALSE(v.rows[7].visible);
  const TNextField next = step3.NextField(5);
  // Enter moves from row 5 to row 6. From row 6, the last one, it moves to the next group instead.
  EXPECT_EQ(next.row, 6);
  EXPECT_FALSE(next.groupChanged);
  const TNextField end = step3.NextField(6);
  EXPECT_TRUE(end.groupChanged);
  EXPECT_EQ(step3.Group(), 2);
  // after Schriften comes Kampf again when the hero has no gifts or rituals
  step3.ChooseGroup(7);
  EXPECT_TRUE(step3.NextField(0).groupChanged);
  EXPECT_EQ(step3.Group(), 0);
}

TEST_F(Step3Creation, ManyTalentsScrollEighteenAtATime) {
  for (int i = 0; i < 25; ++i)
    test::CatTalent("T_N" + std::to_string(100 + i), "Natur " + std::to_string(100 + i), 3, 'B');
  // The hero is built from the catalog, so it has to be made again once the catalog has grown. The
  // creation flag must then be set again too.
  hero = std::make_unique<theld>(Catalog());
  hero->generierung = true;
  Start();
  step3.ChooseGroup(3);
  TStep3View v = step3.View();
  EXPECT_TRUE(v.scrollBar);
  // 25 talents with 18 shown at a time leave 25 - 18 = 7 steps to scroll.
  EXPECT_EQ(v.scrollMax, 7);
  EXPECT_EQ(v.rows[0].text, "  Natur 100 (MU/KL/IN)");
  step3.Wheel(true);
  EXPECT_EQ(step3.View().rows[0].text, "  Natur 101 (MU/KL/IN)");
  // Offsets beyond the end are cut to the maximum of 7. The last row then shows entry 7 + 17 = 24,
  // which is "Natur 124".
  step3.Scroll(99);
  EXPECT_EQ(step3.ScrollOffset(), 7);
  EXPECT_EQ(step3.View().rows[17].text, "  Natur 124 (MU/KL/IN)");
  step3.Scroll(3);
  EXPECT_EQ(step3.NextField(17).row, 17);  // Enter in the last row scrolls by one
  EXPECT_EQ(step3.ScrollOffset(), 4);
}

TEST_F(Step3Creation, PrerequisiteColoursTheTalentAndStopsTheRaise) {
  TTalent* cat = test::CatTalent("T_ZAUB", "Zauberkunde", kGroupPhysical, 'B', "MU/GE/KO");
  // The prerequisite applies from the threshold on. At 2 the talent is still shown as a normal
  // active one, and its colour changes only when the value stands at 3 with the prerequisite
  // unmet.
  cat->prerequisite = std::make_unique<TVoraussetzung>(">MU;14");
  cat->threshold = 3;
  hero = std::make_unique<theld>(Catalog());
  hero->ResetAttributes();
  test::SetAttributes(*hero, {12, 12, 13, 12, 12, 12, 12, 12});
  hero->generierung = true;
  T("T_ZAUB").value.profession = 2;
  Start();
  TTalentRow r = RowOf("T_ZAUB");
  EXPECT_EQ(r.style, TNameStyle::Aktiviert);
  EXPECT_FALSE(r.plus);  // raising to 3 would reach the threshold
  // Searching backwards from position 0 can match only at the very beginning, so this checks how
  // the hint starts and leaves the rest of its text open.
  EXPECT_EQ(r.hint.rfind("ab 3: ", 0), 0u) << r.hint;
  T("T_ZAUB").value.current = 3;
  EXPECT_EQ(RowOf("T_ZAUB").style, TNameStyle::Gesperrt);
}

TEST_F(Step3Creation, FreeInputSetsTheValue) {
  freeInput = true;
  Start();
  const int row = Row("T_SCHW");
  TTalentRow r = step3.View().rows[row];
  EXPECT_TRUE(r.valueEdit);
  EXPECT_FALSE(r.plus);
  EXPECT_FALSE(r.minus);
  // Typing writes current and base together, activates the talent and divides the points anew:
  // half of 6 gives an attackShare of 3.
  ASSERT_TRUE(step3.TypeValue(row, "6"));
  EXPECT_EQ(T("T_SCHW").value.current, 6);
  EXPECT_EQ(T("T_SCHW").value.base, 6);
  EXPECT_TRUE(T("T_SCHW").active);
  EXPECT_EQ(T("T_SCHW").attackShare, 3);
  EXPECT_TRUE(step3.TypeValue(row, "6"));  // unchanged: nothing to do, and nothing to tell
  EXPECT_EQ(T("T_SCHW").value.current, 6);
  ASSERT_TRUE(step3.TypeValue(row, "x"));  // not a number: 0
  EXPECT_EQ(T("T_SCHW").value.current, 0);
  EXPECT_TRUE(T("T_SCHW").active);  // it was active
}

// ---------------------------------------------------------------------------------------------
// AP mode

class Step3AP : public test::TalentStep {
 protected:
  // This hero is past creation and pays from an account of 100 AP. ShowAP() takes the place of
  // Start(), after the talent has been changed and the derived values computed.
  void SetUp() override {
    TalentStep::SetUp();
    hero->generierung = false;
    hero->apGesamt = 500;
    hero->apKonto = 100;
    T("T_ATHL").active = true;
    T("T_ATHL").value.current = 4;
    hero->ComputeDerived();
    step3.ShowAP(*hero);
  }
};

TEST_F(Step3AP, RaisesCostAPAndUndoAndRedoTakeThemBackAndAgain) {
  const TStep3View v = step3.View();
  EXPECT_EQ(v.costHeading, "AP");
  EXPECT_FALSE(v.finish);
  EXPECT_TRUE(v.modeButtons);
  EXPECT_FALSE(v.undo);
  const int row = Row("T_ATHL");
  // There is no minus in this mode. A raise is taken back through Undo().
  EXPECT_FALSE(step3.View().rows[row].minus);
  const int cost = TalentStepCost(*hero, T("T_ATHL"), true, 0);
  ASSERT_TRUE(step3.Raise(row));
  ASSERT_TRUE(step3.Raise(row));
  EXPECT_EQ(T("T_ATHL").value.current, 6);
  // The price is read after the raise, with false for the step downwards: from 6 that is the step
  // between 5 and 6. The first price was read beforehand, with true for the step up from 4.
  const int cost2 = TalentStepCost(*hero, T("T_ATHL"), false, 0);
  EXPECT_EQ(hero->apKonto, 100 - cost - cost2);
  EXPECT_TRUE(step3.View().undo);
  ASSERT_TRUE(step3.Undo());
  ASSERT_TRUE(step3.Undo());
  EXPECT_EQ(T("T_ATHL").value.current, 4);
  EXPECT_EQ(hero->apKonto, 100);
  EXPECT_FALSE(step3.View().undo);
  EXPECT_TRUE(step3.View().redo);
  // With nothing left to undo the call fails and changes nothing.
  EXPECT_FALSE(step3.Undo());
  ASSERT_TRUE(step3.Redo());
  EXPECT_EQ(T("T_ATHL").value.current, 5);
  EXPECT_EQ(hero->apKonto, 100 - cost);
  // a new raise cuts off what could still be redone
  ASSERT_TRUE(step3.Raise(Row("T_KLET")));
  EXPECT_FALSE(step3.View().redo);
  // The redone raise and the new one remain. The second raise of T_ATHL, undone but not redone,
  // would make it three if it were still kept.
  EXPECT_EQ(step3.History().size(), 2u);
}

// The raise had activated the talent, so undoing it has to restore the inactive state as well as
// the AP.
TEST_F(Step3AP, UndoOfAnActivationDeactivates) {
  const int row = Row("T_KLET");
  ASSERT_TRUE(step3.Raise(row));
  EXPECT_TRUE(T("T_KLET").active);
  ASSERT_TRUE(step3.Undo());
  EXPECT_FALSE(T("T_KLET").active);
  EXPECT_EQ(hero->apKonto, 100);
}

TEST_F(Step3AP, RaiseModesAskAndShiftTheColumn) {
  const int row = Row("T_ATHL");
  step3.ToggleSpecial();
  EXPECT_EQ(step3.RaiseMode(), kRaiseSpecial);
  // The last argument shifts the cost column, here by -1. The declined raise below leaves the
  // talent at 4, so this price still holds for the accepted one.
  const int special = TalentStepCost(*hero, T("T_ATHL"), true, -1);
  EXPECT_EQ(step3.View().rows[row].cost, IntToStr(special));
  dialogs.Answer(kResNo);
  EXPECT_TRUE(step3.Raise(row).IsDeclined());
  EXPECT_EQ(T("T_ATHL").value.current, 4);
  dialogs.Answer(kResYes);
  ASSERT_TRUE(step3.Raise(row));
  EXPECT_EQ(hero->apKonto, 100 - special);
  // The two modes exclude each other: switching to self-study replaces the special one, and
  // switching it off leads to the normal mode, not back to the special one.
  step3.ToggleSelfStudy();
  EXPECT_EQ(step3.RaiseMode(), kRaiseSelfStudy);
  dialogs.Answer(kResYes);
  ASSERT_TRUE(step3.Raise(row));
  step3.ToggleSelfStudy();
  EXPECT_EQ(step3.RaiseMode(), kRaiseNormal);
  const std::string name = "\"" + T("T_ATHL").name + "\"";
  // The declined attempt has asked as well, so the special question appears twice.
  EXPECT_EQ(Prompts(), (std::vector<std::string>{name + kAskSpecial, name + kAskSpecial, name + kAskSelfStudy}));
}

TEST_F(Step3AP, PlusNeedsTheAPAndTheHistoryBelongsToOneHero) {
  hero->apKonto = 0;
  EXPECT_FALSE(RowOf("T_ATHL").plus);
  hero->apKonto = 100;
  ASSERT_TRUE(step3.Raise(Row("T_ATHL")));
  step3.ShowAP(*hero);  // shown again on the same hero: the history stays
  EXPECT_TRUE(step3.View().undo);
  // The name is part of what identifies the hero. Changing it makes ShowAP() treat the same object
  // as another hero and drop the history.
  hero->name = "Rondrian";
  step3.ShowAP(*hero);  // another hero key
  EXPECT_FALSE(step3.View().undo);
  EXPECT_FALSE(step3.Undo());
}

// The first ritual knowledge of the hero's list has its own column. Showing the step sorts the
// list by name; the columns follow the sorted list at once, as they do when the file is read back.
TEST_F(Step3AP, RitualKnowledgeColumnsFollowTheSortedList) {
  // The ids are added in the opposite order to their names: "Schamane" comes first here, but
  // "Hexe" sorts before it.
  for (const char* id : {"T_SF_RITK_TR_SCA", "T_SF_RITK_TR_HEX"}) {
    auto t = std::make_unique<TTalent>();
    t->id = id;
    // Position 13 is the first letter after "T_SF_RITK_TR_", an S or an H.
    t->name = std::string("Ritualkenntnis ") + (id[13] == 'S' ? "Schamane" : "Hexe");
    t->group = kGroupGiftsAndRituals;
    t->active = true;
    t->value.current = 3;
    hero->talente.Add(std::move(t));
  }
  hero->RebuildTalentList();
  hero->ComputeDerived();
  EXPECT_EQ(T("T_SF_RITK_TR_SCA").column, 'E');  // first in the list as it came
  step3.ShowAP(*hero);
  EXPECT_EQ(T("T_SF_RITK_TR_HEX").column, 'E');  // first once sorted
  EXPECT_EQ(T("T_SF_RITK_TR_SCA").column, 'G');
  // Computing the derived values again must leave the column alone, since the order of the list no
  // longer changes.
  const char hex = T("T_SF_RITK_TR_HEX").column;
  hero->ComputeDerived();
  EXPECT_EQ(T("T_SF_RITK_TR_HEX").column, hex);
}

}  // namespace
}  // namespace ormel
