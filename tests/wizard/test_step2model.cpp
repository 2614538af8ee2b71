// Step 2 on its model: the attribute limits, the check after a change, the advantage and
// special-ability panels and the checks before going on, with every question scripted.
#include "wizard/step2model.h"

#include <gtest/gtest.h>

#include "base/runwide.h"
#include "rules/enginefixture.h"
#include "rules/sfrules.h"
#include "rules/typ.h"
#include "rules/vnprox.h"
#include "support/testsupport.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

using namespace ormel::test;

/// A catalog advantage or disadvantage without a divisor (CatVN gives every item one).
TVN* Item(const std::string& id, const std::string& name, int gp, int maxLevel = 0, int startLevel = 0) {
  TVN* v = CatVN(id, name, gp, startLevel);
  // Without a divisor the price of an item with levels is gp times level: Ausrüstungsvorteil at 4
  // costs 4 GP, Niedrige Magieresistenz at 6 gives 18. A test that wants a divisor sets it
  // afterwards, as Jähzorn does below.
  v->divisor = 0;
  // The default 0 is for items without levels; their texts show no number in brackets.
  v->maxLevel = maxLevel;
  v->startLevel = startLevel;
  return v;
}

TSF* Ability(const std::string& id, const std::string& name, int ap, const std::string& prerequisite = {},
             char category = 'A') {
  // The price is given in AP, but the step shows and charges GP, 50 AP to the point and rounded
  // up: 100 AP are 2 GP, 120 AP are 3 GP.
  TSF* s = CatSF(id, name, ap);
  // Decides under which group of the special-ability panel the offer lists it.
  s->category = category;
  // Left null when there is no condition; the panel then reads "Voraussetzungen: keine".
  if (!prerequisite.empty()) s->prerequisite = std::make_unique<TVoraussetzung>(prerequisite);
  return s;
}

// A test puts catalog items and templates in place, makes a hero with MakeHero, gives it what it
// should hold, and calls Show, which prepares the panels from the hero and the templates. After
// that it changes the hero through the model and compares prices, controls and prompts. Changes
// written straight into the hero, the templates or the run settings need another Show before the
// panels are read. Answers are queued before the action that asks, and one left over fails the
// test at the end.
class Step2ModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCatalog();
    CatTalent("T_SCHW", "Schwerter", kGroupCombat, 'E', "A");
    Item("V_HEI", "Herausragende Eigenschaft", 8, 7, 1);
    Item("V_VER", "Verbindungen", 1, 15, 1);
    Item("V_ARV", "Ausrüstungsvorteil", 1, 10, 1);
    Item("V_SOZ", "Soziale Anpassungsfähigkeit", 10);
    Item("V_ADE", "Adlige Abstammung", 7);
    // Names its upgrade by id, so the target may be added later or even be missing from the
    // catalog.
    Item("V_GUG", "Gutes Gedächtnis", 7)->upgrade = "V_EID";
    Item("V_EID", "Eidetisches Gedächtnis", 20);
    Item("V_GLU", "Glück", 6);
    Item("V_AUS", "Ausdauernd", 1, 6, 1);
    Item("V_VIZ", "Viertelzauberer", 5)->upgrade = "V_HLZ";
    Item("V_HLZ", "Halbzauberer", 15);
    Item("N_NIM", "Niedrige Magieresistenz", -3, 3, 1);
    Item("N_MIE", "Miserable Eigenschaft", -5);
    Item("N_GOL", "Goldgier", -1, 12, 5);
    // The one bad trait among these items. With divisor 2 its start level 5 brings 2 GP, not 5.
    TVN* jaehzorn = Item("N_JAE", "Jähzorn", -1, 12, 5);
    jaehzorn->badTrait = true;
    jaehzorn->divisor = 2;
    Catalog().RebuildLists();

    wizard.Clear();
    // Empty templates: they ask for nothing and drop nothing, so each test adds just the field it
    // is about.
    wizard.rasse = std::make_unique<TTyp>();
    wizard.kultur = std::make_unique<TTyp>();
    wizard.professionen[0] = std::make_unique<TTyp>();
  }
  void TearDown() override {
    EXPECT_TRUE(dialogs.AllAnswersUsed()) << "a scripted answer was not asked for";
    wizard.Clear();
    ResetCatalog();
  }

  /// The hero of step 2a: attributes at their start, `gp` to spend, in creation.
  theld& MakeHero(int gp = 110) {
    // Replaces an earlier hero, so loops over cases start fresh, and pointers into the previous
    // hero are no longer valid.
    wizard.held = std::make_unique<theld>(Catalog());
    theld& h = *wizard.held;
    // The first eight attributes start at 8 and SO at 1. That is 65 GP already spent, the figure
    // behind the budgets and the RestGP expectations below.
    h.ResetAttributes();
    h.verfuegbareGP = gp;
    h.generierung = true;
    // Fills the current values, which the conditions and panels read.
    h.ComputeDerived();
    return h;
  }
  theld& Hero() { return *wizard.held; }
  void Show() {
    TStatus s = model.Show();
    ASSERT_TRUE(s) << s.Reason();
  }
  /// Gives the hero an item the way acquiring does: its effects first.
  TVN* Give(const std::string& id, const std::string& detail1 = {}, int level = -1, bool fixed = false) {
    TVN* v = GiveVN(Hero(), id, detail1, level);
    v->fixed = fixed;
    // A template-given item cannot be lowered below the level it came with, so that level becomes
    // its start.
    if (fixed) v->startLevel = v->level;
    // Effects go into the modifiers first and the current values are computed from them
    // afterwards: MU 14 with an outstanding attribute of level 1 becomes 15.
    ApplyVNEffects(*v, Hero());
    Hero().ComputeDerived();
    return v;
  }
  void SelectHeld(const TDaten* item) {
    // Rows are matched by the item's address, because two held items can show the same name.
    for (size_t i = 0; i < model.VNHeld().size(); ++i)
      if (model.VNHeld()[i].item == item) model.SelectVN(static_cast<int>(i));
    ASSERT_EQ(model.VNHeld()[model.SelectedVN()].item, item);
  }
  void SelectHeldSF(const TDaten* item) {
    for (size_t i = 0; i < model.SFHeld().size(); ++i)
      if (model.SFHeld()[i].item == item) model.SelectSF(static_cast<int>(i));
    // Nothing selected is -1, which must not be used as a row in the next line.
    ASSERT_GE(model.SelectedSF(), 0);
    ASSERT_EQ(model.SFHeld()[model.SelectedSF()].item, item);
  }
  static std::vector<std::string> Texts(const std::vector<TStep2Line>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.text);
    return out;
  }
  std::vector<std::string> PromptTexts() const {
    std::vector<std::string> out;
    for (const auto& p : dialogs.Prompts()) out.push_back(p.text);
    return out;
  }
  // The check asks one question for all affected items: the fixed warning, a line break, then the
  // items separated by commas.
  static std::string Warning(const std::string& list) { return std::string(TStep2Model::kCheckWarning) + "\n" + list; }

  TScriptedDialogs dialogs;
  TWizardState wizard;
  // Holds the budget, the attribute percentage and the test mode. Tests change it after the model
  // has been constructed, and the model goes by the new values.
  TRunWide run;
  TStep2Model model{Catalog(), wizard, run, dialogs};
};

// -------------------------------------------------------------------------------------------------
// Showing the step

TEST_F(Step2ModelTest, WithoutAHeroTheStepDoesNotShow) {
  // No hero has been made, so wizard.held is null and the step has to refuse with a reason instead
  // of showing empty panels.
  TStatus s = model.Show();
  EXPECT_FALSE(s);
  EXPECT_EQ(s.Reason(), "Es gibt keinen Helden in Erschaffung: die Heldenerschaffung beginnt mit Schritt 1.");
}

// Both professions, the culture and the race each contribute something, so the joined texts reveal
// the order: professions by slot, then culture, then race.
TEST_F(Step2ModelTest, ShowingJoinsThePrerequisitesAndMarksAndDropsWhatTheProfessionsDrop) {
  wizard.professionen[0]->voraussetzungen = std::make_unique<TVoraussetzung>(">MU;11");
  wizard.professionen[1] = std::make_unique<TTyp>();
  wizard.professionen[1]->voraussetzungen = std::make_unique<TVoraussetzung>(">KK;11");
  wizard.rasse->voraussetzungen = std::make_unique<TVoraussetzung>(">KL;10");
  wizard.professionen[0]->marken = "GIL,";
  wizard.professionen[1]->marken = "HEL,";
  wizard.kultur->marken = "ZWE";
  wizard.rasse->marken = "ELF";
  // Glück goes although it is marked as template-given, and naming an item the hero does not hold
  // does no harm.
  wizard.professionen[1]->wegfallend = "V_GLU|N_GOL";
  theld& h = MakeHero();
  Give("V_GLU", {}, -1, true);
  Give("V_AUS", {}, 2, true);
  // A leftover from upgrading that showing the step has to set back to 0.
  h.aufruestGP = 5;
  Show();
  ASSERT_TRUE(wizard.voraussetzung);
  // The parts are joined with "&" into a new condition owned by the wizard. The culture has none
  // and leaves no gap.
  EXPECT_EQ(wizard.voraussetzung->SourceText(), ">MU;11&>KK;11&>KL;10");
  EXPECT_EQ(wizard.professionen[0]->voraussetzungen->SourceText(), ">MU;11");  // the template keeps its own
  EXPECT_EQ(model.Basis().prerequisite, "Mut>11; Körperkraft>11; Klugheit>10");
  // The marks are strung together as written: "GIL," and "HEL," bring their own commas, and one
  // more is put before the culture's and before the race's. That explains the double comma, which
  // must not keep Has from finding "HEL".
  EXPECT_EQ(h.marken, "GIL,HEL,,ZWE,ELF");
  EXPECT_TRUE(h.Has("HEL"));
  EXPECT_EQ(h.FindVN("V_GLU"), nullptr);
  EXPECT_NE(h.FindVN("V_AUS"), nullptr);
  EXPECT_EQ(h.aufruestGP, 0);
  EXPECT_EQ(model.Panel(), TStep2Panel::Basis);
  EXPECT_FALSE(model.ShowsDisadvantages());
  EXPECT_EQ(model.Group(), 'A');
  EXPECT_EQ(model.StatusText(), "");
  // The attributes the prerequisite asks more of are red; the others show in the value colour.
  for (int i = kMU; i <= kSO; ++i) {
    const bool red = i == kMU || i == kKK || i == kKL;
    EXPECT_EQ(model.Basis().attributes[i].valueLook, red ? TStep2Look::Red : TStep2Look::Value) << i;
  }
  // Showing again makes the same.
  Show();
  EXPECT_EQ(wizard.voraussetzung->SourceText(), ">MU;11&>KK;11&>KL;10");
}

// -------------------------------------------------------------------------------------------------
// The attribute panel

TEST_F(Step2ModelTest, TheAttributeLimitFollowsBudgetAndPercentRoundedHalfUp) {
  struct Case {
    int budget, percent, limit;
  } cases[] = {{110, 91, 100}, {120, 91, 109}, {100, 50, 50}, {111, 50, 56}};
  // The limit is budget times percent: 110 at 91 % is 100.1 and gives 100, while 111 at 50 % is
  // 55.5 and gives 56.
  MakeHero();
  for (const Case& c : cases) {
    run.GPBudget = c.budget;
    run.ProzentEigenschaftenGP = c.percent;
    // The limit is read from the run settings here, so the step must be shown again after they
    // change.
    Show();
    EXPECT_EQ(model.AttributeLimit(), c.limit) << c.budget << "/" << c.percent;
    EXPECT_EQ(model.Basis().limits[0], "(max. " + std::to_string(c.limit) + "):");
  }
  // The limits for disadvantages and bad traits do not follow the budget: they still read 50 and
  // 30 after a case with a budget of 111.
  EXPECT_EQ(model.Basis().limits[1], "(max. 50):");
  EXPECT_EQ(model.Basis().limits[2], "(max. 30):");
}

TEST_F(Step2ModelTest, PlusIsHiddenForTheFirstEightAtTheLimitButNotForSO) {
  theld& h = MakeHero();
  // Four times 13 and four times 12 make 100. The ninth number is SO, which is not part of that
  // sum and therefore not held back by its limit.
  SetAttributes(h, {13, 13, 13, 13, 12, 12, 12, 12, 5});  // 100 GP in the first eight
  Show();
  EXPECT_EQ(model.Basis().eigenschaftsGP, 100);
  EXPECT_FALSE(model.Basis().attributes[kKK].plus);
  EXPECT_TRUE(model.Basis().attributes[kSO].plus);
  // A refused raise reports a reason and must leave the attribute as it was.
  TStatus s = model.Raise(kKK);
  EXPECT_FALSE(s);
  EXPECT_EQ(s.Reason(), "Körperkraft kann nicht weiter gesteigert werden.");
  EXPECT_EQ(h.werte[kKK].base, 12);
  ASSERT_TRUE(model.Raise(kSO));
  EXPECT_EQ(h.werte[kSO].base, 6);
  // One point back below the limit, and "+" comes back for every attribute below 14.
  ASSERT_TRUE(model.Lower(kMU));
  EXPECT_EQ(model.Basis().eigenschaftsGP, 99);
  EXPECT_TRUE(model.Basis().attributes[kKK].plus);
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(Step2ModelTest, PlusAndMinusStopAtTheRangeOfBaseAndValue) {
  struct Case {
    int attribute, base, minimum, maximum;
    bool plus, minus;
  } cases[] = {
      {kMU, 14, -99, 99, false, true}, {kMU, 13, -99, 99, true, true}, {kMU, 8, -99, 99, true, false},
      {kSO, 12, -99, 99, false, true}, {kSO, 11, -99, 99, true, true}, {kSO, 1, -99, 99, true, false},
      {kKL, 10, -99, 10, false, true}, {kKL, 10, 10, 99, true, false},
  };
  for (const Case& c : cases) {
    theld& h = MakeHero();
    h.werte[c.attribute].base = c.base;
    h.werte[c.attribute].minimum = c.minimum;
    h.werte[c.attribute].maximum = c.maximum;
    // The fields above were written past the model, so the rows have to be prepared again.
    Show();
    const TStep2Attribute& a = model.Basis().attributes[c.attribute];
    EXPECT_EQ(a.plus, c.plus) << c.attribute << " at " << c.base;
    EXPECT_EQ(a.minus, c.minus) << c.attribute << " at " << c.base;
  }
}

TEST_F(Step2ModelTest, TheAttributeRowsShowBaseModifierAndValueAndTheDerivedValuesTheirParts) {
  theld& h = MakeHero();
  // A bonus from a template changes the value but costs nothing: MU shows 8 + 2 = 10, and the
  // points spent stay at 65.
  h.werte[kMU].race = 2;
  h.werte[kKL].culture = -1;
  Show();
  const TStep2Basis& b = model.Basis();
  EXPECT_EQ(b.attributes[kMU].modifier, "+2");
  EXPECT_EQ(b.attributes[kMU].modifierLook, TStep2Look::Value);
  EXPECT_EQ(b.attributes[kMU].value, 10);
  EXPECT_EQ(b.attributes[kKL].modifier, "-1");
  EXPECT_EQ(b.attributes[kIN].modifier, "0");
  EXPECT_EQ(b.attributes[kIN].modifierLook, TStep2Look::Grey);
  // MR from MU 10, KL 7, KO 8: 5; the modifier sum is written with its sign, 0 as "+0".
  EXPECT_EQ(b.derived[0].text, "5");
  EXPECT_EQ(b.derived[0].hint, "Grundw.: 5, Mod.: +0");
  EXPECT_EQ(b.derived[3].text, "--");  // no AsP without a spell-casting advantage
  EXPECT_EQ(model.RestGP(), 110 - 65);
  ASSERT_TRUE(model.Raise(kMU));
  // Only the raised base is charged, one point here because the step from 8 to 9 stays in the
  // cheap range of one GP per point.
  EXPECT_EQ(model.RestGP(), 110 - 66);
  EXPECT_EQ(model.Basis().attributes[kMU].value, 11);
}

TEST_F(Step2ModelTest, LoweringMUListsTheAdvantageThatNeedsItAndAbbruchKeepsBoth) {
  theld& h = MakeHero();
  h.werte[kMU].base = 14;
  // Level 1 adds 1 to MU, so the value is 15 while the base is 14. It is the base of 14 that the
  // advantage depends on.
  TVN* high = Give("V_HEI", "MU", 1);
  Show();
  ASSERT_EQ(h.werte[kMU].current, 15);

  // "Abbruch" is a decision of the user and not an error, so Lower still returns success although
  // nothing has changed.
  dialogs.Answer(kResCancel);
  ASSERT_TRUE(model.Lower(kMU));
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(dialogs.Prompts()[0].text, Warning("Herausragende Eigenschaft: Mut (1): 16 GP"));
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kOKAbbruch);
  EXPECT_EQ(h.werte[kMU].base, 14);
  // The very same object must still be held; pointers to it stay usable after the change was taken
  // back.
  EXPECT_EQ(h.FindVN("V_HEI"), high);
  EXPECT_EQ(h.werte[kMU].current, 15);

  // "OK" drops the advantage with its effect.
  dialogs.Answer(kResOK);
  ASSERT_TRUE(model.Lower(kMU));
  EXPECT_EQ(h.werte[kMU].base, 13);
  EXPECT_EQ(h.FindVN("V_HEI"), nullptr);
  // Removing the item without undoing its effect would leave MU at 14 instead of 13.
  EXPECT_EQ(h.werte[kMU].modifier, 0);
  EXPECT_EQ(h.werte[kMU].current, 13);
}

// Each case sets up one item and changes an attribute by one. In most cases that is KL, which has
// nothing to do with the item: the check goes through what the hero holds, whichever attribute was
// changed.
TEST_F(Step2ModelTest, TheCheckListsEveryItemThatLostItsPrerequisite) {
  struct Case {
    const char* what;
    const char* id;
    const char* detail;
    int level;
    int so;
    bool soz;
    int attribute;  ///< changed by `delta` to trigger the check
    int delta;
    const char* listed;  ///< nullptr: the check passes
  } cases[] = {
      {"Verbindungen above SO + 5", "V_VER", "", 9, 3, false, kKL, 1, "Verbindungen (9): 9 GP"},
      {"Verbindungen at SO + 5", "V_VER", "", 8, 3, false, kKL, 1, nullptr},
      {"Verbindungen above SO + 7", "V_VER", "", 9, 3, true, kKL, 1, nullptr},
      {"Verbindungen below SO - 5", "V_VER", "", 1, 6, false, kSO, 1, "Verbindungen (1): 1 GP"},
      {"Ausrüstungsvorteil above SO", "V_ARV", "", 4, 3, false, kKL, 1, "Ausrüstungsvorteil (4): 4 GP"},
      {"Miserable Eigenschaft above 8", "N_MIE", "MU", 0, 3, false, kMU, 1, "Miserable Eigenschaft: Mut: -5 GP"},
      {"Niedrige Magieresistenz below MR 0", "N_NIM", "", 6, 3, false, kKL, 1, "Niedrige Magieresistenz (6): -18 GP"},
      {"Adlige Abstammung at SO 7", "V_ADE", "", 0, 8, false, kSO, -1, "Adlige Abstammung: 7 GP"},
  };
  for (const Case& c : cases) {
    theld& h = MakeHero();
    h.werte[kSO].base = c.so;
    // Leaves SO room to be raised in the case that needs it.
    h.werte[kSO].maximum = 12;
    if (c.soz) Give("V_SOZ");
    Give(c.id, c.detail, c.level);
    Show();
    // Queued only where a question is due; an unused answer would fail the test at the end.
    if (c.listed) dialogs.Answer(kResOK);
    // The record of prompts goes on through the loop, so each case counts from where it starts.
    const size_t before = dialogs.Prompts().size();
    ASSERT_TRUE(c.delta > 0 ? model.Raise(c.attribute) : model.Lower(c.attribute)) << c.what;
    if (!c.listed) {
      EXPECT_EQ(dialogs.Prompts().size(), before) << c.what;
      EXPECT_NE(h.FindVN(c.id), nullptr) << c.what;
      continue;
    }
    ASSERT_EQ(dialogs.Prompts().size(), before + 1) << c.what;
    EXPECT_EQ(dialogs.Prompts().back().text, Warning(c.listed)) << c.what;
    EXPECT_EQ(h.FindVN(c.id), nullptr) << c.what;
  }
}

TEST_F(Step2ModelTest, TemplateGivenItemsAndSeveralInvalidItemsInTheCheck) {
  theld& h = MakeHero();
  h.werte[kSO].base = 3;
  // Level 9 lies above the bound for SO 2 or 3, so it would be listed if template-given items were
  // checked.
  Give("V_VER", {}, 9, true);  // from a template: never checked
  Give("V_ARV", {}, 5);
  // The ability is not in this fixture's catalog; name and condition are written onto the hero's
  // own item, and it costs 0 GP.
  TSF* shield = GiveSF(h, "SF_SCHI");
  shield->name = "Schildkampf";
  shield->prerequisite = std::make_unique<TVoraussetzung>(">SO;3");
  // Ausrüstungsvorteil at 5 is already above SO 3 at this point, yet showing the step asks
  // nothing. The question comes with the next change.
  Show();
  dialogs.Answer(kResOK);
  ASSERT_TRUE(model.Lower(kSO));
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  // Both items are in one question, advantages before abilities, so a single "OK" removes them
  // together.
  EXPECT_EQ(dialogs.Prompts()[0].text, Warning("Ausrüstungsvorteil (5): 5 GP, Schildkampf: 0 GP"));
  EXPECT_NE(h.FindVN("V_VER"), nullptr);
  EXPECT_EQ(h.FindVN("V_ARV"), nullptr);
  EXPECT_EQ(h.FindSF("SF_SCHI"), nullptr);
}

TEST_F(Step2ModelTest, MinimumRaisesWhatThePrerequisiteAsksAsFarAsPlusMay) {
  // ">MU;11" is a strict comparison and needs 12. The value counts, not the base, so KK with 1
  // from the race gets there with a base of 11.
  wizard.professionen[0]->voraussetzungen = std::make_unique<TVoraussetzung>(">MU;11&>KK;11&>T_SCHW;5");
  theld& h = MakeHero();
  h.werte[kKK].race = 1;
  Show();
  ASSERT_TRUE(model.SetMinimum());
  EXPECT_EQ(h.werte[kMU].base, 12);
  EXPECT_EQ(h.werte[kKK].base, 11);  // 11 + 1 from the race
  EXPECT_EQ(h.werte[kKL].base, 8);
  // The talent condition is not the attributes' business and stays red on going on.
  EXPECT_EQ(model.Basis().attributes[kMU].valueLook, TStep2Look::Value);
  // The attributes are in order now; it is the condition on Schwerter that still holds the step
  // back.
  TStatus s = model.GoOn();
  EXPECT_EQ(s.Reason(), "Alle Voraussetzungen müssen erfüllt sein!");

  // A demand beyond 14 is raised to 14 and then refused.
  wizard.professionen[0]->voraussetzungen = std::make_unique<TVoraussetzung>(">IN;15");
  // The changed template takes effect only when the conditions are joined again.
  Show();
  s = model.SetMinimum();
  EXPECT_FALSE(s);
  EXPECT_EQ(s.Reason(), "Voraussetzung ist nicht zu erfüllen!");
  // More than 15 would be needed, but "+" ends at a base of 14. The points raised on the way there
  // are kept in spite of the refusal.
  EXPECT_EQ(h.werte[kIN].base, 14);
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(Step2ModelTest, MinimumEndsWhenTheUserCancelsTheCheck) {
  wizard.professionen[0]->voraussetzungen = std::make_unique<TVoraussetzung>(">MU;10");
  theld& h = MakeHero();
  // Miserable Eigenschaft allows MU 8 at most, so the first step towards the demanded value
  // already triggers the check.
  Give("N_MIE", "MU");
  Show();
  dialogs.Answer(kResCancel);
  ASSERT_TRUE(model.SetMinimum());
  // After "Abbruch" MU is back at 8 and the demand is still open. Going on would ask the same
  // question again, so raising ends here and counts as success.
  EXPECT_EQ(dialogs.Prompts().size(), 1u);
  EXPECT_EQ(h.werte[kMU].base, 8);
  EXPECT_NE(h.FindVN("N_MIE"), nullptr);
}

// -------------------------------------------------------------------------------------------------
// Going on

TEST_F(Step2ModelTest, GoingOnChecksInOrderAndStopsAtTheFirstFailure) {
  Item("N_BIG", "Großer Nachteil", -50);
  Item("N_ONE", "Kleiner Nachteil", -1);
  // A bad trait worth 31 GP at level 1 with divisor 1: above the limit of 30 for bad traits, but
  // below the 50 for disadvantages.
  TVN* trait = Item("N_BAD", "Schlechte Eigenschaft", -31);
  trait->badTrait = true;
  trait->divisor = 1;
  trait->level = 1;
  struct Case {
    const char* what;
    std::vector<const char*> items;
    int gp;  ///< verfuegbareGP
    const char* prerequisite;
    const char* reason;  ///< nullptr: the step goes on
  } cases[] = {
      {"disadvantages at the limit", {"N_BIG"}, 15, "", nullptr},
      {"disadvantages above the limit",
       {"N_BIG", "N_ONE"},
       14,
       "",
       "Durch Nachteile dürfen nicht mehr als 50 GP erworben werden!"},
      {"above the limit and GP left",
       {"N_BIG", "N_ONE"},
       20,
       "",
       "Durch Nachteile dürfen nicht mehr als 50 GP erworben werden!"},
      {"prerequisite not met", {}, 65, ">MU;11", "Alle Voraussetzungen müssen erfüllt sein!"},
      {"bad traits above the limit",
       {"N_BAD"},
       34,
       "",
       "Durch schlechte Eigenschaften dürfen nicht mehr als 30 GP erworben werden!"},
      {"GP left", {}, 70, "", "Das GP-Konto muss genau auf 0 stehen!"},
      {"GP below 0", {}, 60, "", "Das GP-Konto muss genau auf 0 stehen!"},
      {"everything in order", {}, 65, ">MU;7", nullptr},
  };
  for (const Case& c : cases) {
    // An empty text makes a condition that is always met.
    wizard.professionen[0]->voraussetzungen = std::make_unique<TVoraussetzung>(c.prerequisite);
    MakeHero(c.gp);
    for (const char* id : c.items) Give(id);
    Show();
    TStatus s = model.GoOn();
    if (c.reason) {
      EXPECT_FALSE(s) << c.what;
      EXPECT_EQ(s.Reason(), c.reason) << c.what;
      // Weiter tells whether the step may be left, so a refusal must not set it.
      EXPECT_FALSE(model.Weiter()) << c.what;
    } else {
      EXPECT_TRUE(s) << c.what << ": " << s.Reason();
      EXPECT_TRUE(model.Weiter()) << c.what;
    }
  }
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(Step2ModelTest, InTestModeTheStepGoesOnWithGPLeftAfterTheMessage) {
  // With 70 GP and 65 spent, 5 are left. Outside test mode this refuses the step; here the same
  // sentence is shown as a message with "OK" and the step goes on.
  run.TestMode = true;
  MakeHero(70);
  Show();
  ASSERT_EQ(model.RestGP(), 5);
  dialogs.Answer(kResOK);
  ASSERT_TRUE(model.GoOn());
  EXPECT_TRUE(model.Weiter());
  EXPECT_EQ(PromptTexts(), std::vector<std::string>{"Das GP-Konto muss genau auf 0 stehen!"});
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kBtnOK);
}

TEST_F(Step2ModelTest, ClosingAsksAndAbandonsTheWizardOnlyOnJa) {
  MakeHero();
  Show();
  // "Nein" must leave the hero untouched, while "Ja" below empties the whole wizard state,
  // templates included.
  dialogs.Answer(kResNo);
  EXPECT_FALSE(model.AskAbandon());
  EXPECT_TRUE(wizard.held);
  dialogs.Answer(kResYes);
  EXPECT_TRUE(model.AskAbandon());
  EXPECT_TRUE(wizard.Empty());
  EXPECT_EQ(PromptTexts(), (std::vector<std::string>{"Soll die Generierung abgebrochen werden?",
                                                     "Soll die Generierung abgebrochen werden?"}));
  EXPECT_EQ(dialogs.Prompts()[0].buttons, kJaNein);
}

// -------------------------------------------------------------------------------------------------
// The advantage panel

TEST_F(Step2ModelTest, TheOfferMarksRecommendedAndUnsuitableItemsAndShowsFreeOnesWithX) {
  theld& h = MakeHero();
  // V_GUG is in both lists to show which mark wins.
  h.empfohlen = "V_GUG,V_GLU";
  h.ungeeignet = "V_AUS,V_GUG";
  // A price of 0 for this hero, written as id and price. The offer shows it as "x GP".
  h.vnkosten = {"V_GLU:0"};
  Show();
  const auto lines = Texts(model.VNOffer());
  // A recommendation wins over "unsuitable"; SO 1 keeps "Adlige Abstammung" off the offer, no attribute
  // of 14 "Herausragende Eigenschaft", and "Halbzauberer" comes from templates only.
  EXPECT_EQ(lines, (std::vector<std::string>{"++ Glück: x GP", "++ Gutes Gedächtnis: 7 GP", "-- Ausdauernd: 1 GP",
                                             "Ausrüstungsvorteil: 1 GP", "Eidetisches Gedächtnis: 20 GP",
                                             "Soziale Anpassungsfähigkeit: 10 GP", "Verbindungen: 1 GP",
                                             "Viertelzauberer: 5 GP"}));
  model.ShowDisadvantages(true);
  EXPECT_EQ(Texts(model.VNOffer()),
            (std::vector<std::string>{"Goldgier: -5 GP", "Jähzorn: -2 GP+", "Miserable Eigenschaft: -5 GP",
                                      "Niedrige Magieresistenz: -3 GP"}));
}

TEST_F(Step2ModelTest, BuyingAnAdvantageAsksForItsDetailAndAppliesItsEffect) {
  theld& h = MakeHero();
  // The advantage is offered only with an attribute of at least 14, and KK is now the only one,
  // hence the single entry in the question.
  h.werte[kKK].base = 14;
  Show();
  const auto lines = Texts(model.VNOffer());
  const int row =
      static_cast<int>(std::find(lines.begin(), lines.end(), "Herausragende Eigenschaft: 16 GP") - lines.begin());
  dialogs.Pick("", false);  // declined: nothing is bought
  // Declining the detail counts as success, and no item may be left half bought.
  ASSERT_TRUE(model.BuyVN(row));
  EXPECT_EQ(h.FindVN("V_HEI"), nullptr);
  dialogs.Pick("KK", false);
  ASSERT_TRUE(model.BuyVN(row));
  EXPECT_EQ(PromptTexts(), (std::vector<std::string>{"Bitte eine herausragende Eigenschaft wählen",
                                                     "Bitte eine herausragende Eigenschaft wählen"}));
  EXPECT_EQ(dialogs.Prompts()[1].entries, std::vector<std::string>{"KK"});
  ASSERT_NE(h.FindVN("V_HEI", "KK"), nullptr);
  EXPECT_EQ(h.werte[kKK].current, 15);
  EXPECT_EQ(Texts(model.VNHeld()), std::vector<std::string>{"Herausragende Eigenschaft: Körperkraft (1): 16 GP"});
  // The attributes cost 71, eight at their start and KK six higher, and the advantage 16, which
  // leaves 23.
  EXPECT_EQ(model.RestGP(), 110 - 71 - 16);
}

TEST_F(Step2ModelTest, AnAdvantageThatItsHeldOppositeCancelsBringsNoEffects) {
  Item("V_HLE", "Hohe Lebenskraft", 6, 6, 1);
  // The link to the opposite is set on the disadvantage only and still has to work when the other
  // one is bought.
  Item("N_NIL", "Niedrige Lebenskraft", -4, 6, 1)->opposite = "V_HLE";
  theld& h = MakeHero();
  Give("N_NIL", {}, 1);
  Show();
  ASSERT_EQ(h.werte[kLEP].modifier, -1);
  const auto lines = Texts(model.VNOffer());
  const int row = static_cast<int>(std::find(lines.begin(), lines.end(), "Hohe Lebenskraft: 6 GP") - lines.begin());
  ASSERT_TRUE(model.BuyVN(row));
  EXPECT_EQ(h.FindVN("V_HLE"), nullptr);
  // The advantage was refused its place, so LEP must still show just the -1 of the disadvantage.
  // Applying its effect would leave points on the hero without an item behind them.
  EXPECT_EQ(h.werte[kLEP].modifier, -1);
}

TEST_F(Step2ModelTest, LevelsOfHeldItemsFollowTheirLimitsAndTemplateGivenOnesStayAboveTheirStart) {
  MakeHero();
  TVN* bought = Give("V_AUS", {}, 2);  // start level 1 from the catalog
  TVN* given = Give("V_HEI", "MU", 1, true);
  TVN* trait = Give("N_JAE", {}, 6, true);
  // Give made 6 the start level because the item is fixed. Lowering it to 5 leaves exactly one
  // step to go down.
  trait->startLevel = 5;
  Show();
  // Nothing selected: nothing to change.
  EXPECT_FALSE(model.VNControls().loeschen);
  EXPECT_FALSE(model.VNControls().wert);
  EXPECT_FALSE(model.RaiseVN());

  SelectHeld(bought);
  EXPECT_TRUE(model.VNControls().minus);
  EXPECT_TRUE(model.VNControls().plus);
  EXPECT_TRUE(model.VNControls().loeschen);
  ASSERT_TRUE(model.RaiseVN());
  EXPECT_EQ(bought->level, 3);
  // The effect follows the level: at level 3 the item adds 3 to AUP.
  EXPECT_EQ(Hero().werte[kAUP].modifier, 3);
  ASSERT_TRUE(model.LowerVN());
  ASSERT_TRUE(model.LowerVN());
  EXPECT_EQ(bought->level, 1);
  EXPECT_FALSE(model.VNControls().minus);  // its start level

  // Given by a template and no bad trait: neither raised nor dropped.
  SelectHeld(given);
  EXPECT_FALSE(model.VNControls().plus);
  EXPECT_FALSE(model.VNControls().minus);
  EXPECT_FALSE(model.VNControls().wert);
  EXPECT_FALSE(model.VNControls().loeschen);
  TStatus s = model.DropVN();
  EXPECT_EQ(s.Reason(), "\"Herausragende Eigenschaft\" ist von einer Vorlage gegeben und kann nicht gelöscht werden.");

  // A template-given bad trait may be raised, and lowered back to its start level only.
  SelectHeld(trait);
  EXPECT_TRUE(model.VNControls().plus);
  EXPECT_TRUE(model.VNControls().minus);
  ASSERT_TRUE(model.LowerVN());
  EXPECT_EQ(trait->level, 5);
  EXPECT_FALSE(model.VNControls().minus);
  EXPECT_TRUE(model.VNControls().plus);
  // At the start level the refusal must not change the trait.
  EXPECT_FALSE(model.LowerVN());
  EXPECT_EQ(trait->level, 5);
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(Step2ModelTest, TheUpgradePriceIsTheDifferenceAndNeverBelowZero) {
  // The upgrade is cheaper than the item it replaces, 4 against 12, which would give a difference
  // of -8.
  Item("V_BIG", "Großer Vorteil", 12)->upgrade = "V_SMA";
  Item("V_SMA", "Kleiner Vorteil", 4);
  MakeHero();
  TVN* memory = Give("V_GUG", {}, -1, true);
  TVN* big = Give("V_BIG", {}, -1, true);
  TVN* luck = Give("V_GLU", {}, -1, true);
  Show();
  // "Eidetisches Gedächtnis" costs 23 beside "Gutes Gedächtnis", which costs 7.
  SelectHeld(memory);
  EXPECT_TRUE(model.VNControls().aufruesten);
  // 23 minus 7. The price the hero would pay now counts, not the catalog's 20.
  EXPECT_EQ(model.VNControls().aufruestenText, "aufrüsten (16)");
  SelectHeld(big);
  // The difference of -8 is raised to 0, so an upgrade cannot pay points back.
  EXPECT_EQ(model.VNControls().aufruestenText, "aufrüsten (0)");
  SelectHeld(luck);  // no upgrade
  EXPECT_FALSE(model.VNControls().aufruesten);
}

TEST_F(Step2ModelTest, UpgradingAsksFirstPaysTheDifferenceAndSwapsTheEffects) {
  theld& h = MakeHero();
  TVN* quarter = Give("V_VIZ", {}, -1, true);
  Show();
  ASSERT_EQ(h.werte[kASP].modifier, -6);
  const int before = model.RestGP();
  SelectHeld(quarter);
  // "Nein" keeps the same object, not a replacement with the same id.
  dialogs.Answer(kResNo);
  ASSERT_TRUE(model.UpgradeVN());
  EXPECT_EQ(h.FindVN("V_VIZ"), quarter);

  dialogs.Answer(kResYes);
  ASSERT_TRUE(model.UpgradeVN());
  EXPECT_EQ(PromptTexts(), (std::vector<std::string>{"Wirklich aufrüsten (kann nicht rückgängig gemacht werden) ?",
                                                     "Wirklich aufrüsten (kann nicht rückgängig gemacht werden) ?"}));
  EXPECT_EQ(dialogs.Prompts()[1].buttons, kJaNein);
  EXPECT_EQ(h.FindVN("V_VIZ"), nullptr);
  const TVN* half = h.FindVN("V_HLZ");
  ASSERT_NE(half, nullptr);
  // The successor takes over the template mark, so it cannot be dropped to win points back.
  EXPECT_TRUE(half->fixed);
  // The difference of 15 and 5 is booked separately as aufruestGP and comes off the remaining
  // points.
  EXPECT_EQ(h.aufruestGP, 10);
  EXPECT_EQ(model.RestGP(), before - 10);
  // The quarter caster's -6 AsP went with it; the half caster brings +6 AsP and +1 MR.
  EXPECT_EQ(h.werte[kASP].modifier, 6);
  EXPECT_EQ(h.werte[kMR].modifier, 1);
  EXPECT_EQ(h.zauberart, 'H');
  ASSERT_GE(model.SelectedVN(), 0);
  // The selection moves on to the new item; the old one no longer exists.
  EXPECT_EQ(model.VNHeld()[model.SelectedVN()].item, half);
  EXPECT_FALSE(model.VNControls().aufruesten);
}

TEST_F(Step2ModelTest, AnUpgradeMissingFromTheCatalogIsRefusedWithAReason) {
  MakeHero();
  TVN* luck = Give("V_GLU", {}, -1, true);
  // Set on the hero's own item. The button goes by whether an upgrade is named, and the catalog is
  // searched only when upgrading, before the question is asked.
  luck->upgrade = "V_XXX";
  Show();
  SelectHeld(luck);
  EXPECT_TRUE(model.VNControls().aufruesten);
  TStatus s = model.UpgradeVN();
  EXPECT_EQ(s.Reason(), "Die Aufrüstung \"V_XXX\" gibt es im Katalog nicht.");
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(Step2ModelTest, DroppingAnAdvantageThatAnAbilityNeedsRunsTheCheck) {
  // A leading "e" in a condition asks for an item the hero has to hold, here Glück.
  Ability("SF_GLUE", "Glückskind", 100, "eV_GLU");
  theld& h = MakeHero();
  Give("V_AUS", {}, 1);
  TVN* luck = Give("V_GLU");
  // Stands behind Glück in the list, so putting Glück back at the end would show up as a wrong
  // position.
  Give("V_SOZ");
  AcquireSF(h, *Catalog().FindSF("SF_GLUE"), false);
  Show();
  const int before = model.RestGP();
  SelectHeld(luck);
  dialogs.Answer(kResCancel);
  ASSERT_TRUE(model.DropVN());
  EXPECT_EQ(dialogs.Prompts().back().text, Warning("Glückskind: 2 GP"));
  // Back in its place in the list, still selected, nothing paid.
  const TVN* back = h.FindVN("V_GLU");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(h.vn.At(1), back);
  EXPECT_EQ(model.VNHeld()[model.SelectedVN()].item, back);
  EXPECT_EQ(model.RestGP(), before);

  dialogs.Answer(kResOK);
  ASSERT_TRUE(model.DropVN());
  EXPECT_EQ(h.FindVN("V_GLU"), nullptr);
  EXPECT_EQ(h.FindSF("SF_GLUE"), nullptr);
  EXPECT_EQ(model.SelectedVN(), -1);
  // Both items are refunded: 6 for Glück and 2 for the ability that went with it, 100 AP being 2
  // GP.
  EXPECT_EQ(model.RestGP(), before + 6 + 2);
}

// Raising, lowering and buying an advantage or disadvantage run the check as an attribute change
// does: what would lose its prerequisite is named; "Abbruch" takes the change back.
TEST_F(Step2ModelTest, RaisingAndBuyingAdvantagesRunTheCheckAndAbbruchTakesThemBack) {
  Ability("SF_GLUE", "Glückskind", 100, "eV_AUS");
  theld& h = MakeHero();
  // The bound for Ausrüstungsvorteil is SO, so level 3 is just allowed and the next level is not.
  h.werte[kSO].base = 3;
  h.ComputeDerived();
  TVN* arv = Give("V_ARV", {}, 3);
  Show();
  const int before = model.RestGP();
  SelectHeld(arv);
  ASSERT_TRUE(model.VNControls().plus);
  dialogs.Answer(kResCancel);
  ASSERT_TRUE(model.RaiseVN());  // level 4 above SO 3
  ASSERT_EQ(dialogs.Prompts().size(), 1u);
  // rfind with position 0 tests for a beginning, so only the warning is compared and not the item
  // list behind it.
  EXPECT_EQ(dialogs.Prompts()[0].text.rfind(TStep2Model::kCheckWarning, 0), 0u) << dialogs.Prompts()[0].text;
  EXPECT_EQ(arv->level, 3);
  EXPECT_EQ(model.RestGP(), before);
  // Asks the rules directly whether the hero is in order again after the change was taken back.
  EXPECT_TRUE(ItemsLosingPrerequisites(h).vns.empty());
  dialogs.Answer(kResOK);
  // The raised item itself is the one that lost its condition, so confirming removes it altogether
  // instead of returning it to level 3.
  ASSERT_TRUE(model.RaiseVN());  // "OK": the item that lost its condition goes
  EXPECT_EQ(h.FindVN("V_ARV"), nullptr);

  // A disadvantage that takes MR below 0 is itself no longer valid once bought.
  h.werte[kMR].modifier -= h.werte[kMR].current;  // MR 0
  h.ComputeDerived();
  Show();
  model.ShowDisadvantages(true);
  int row = -1;
  for (size_t i = 0; i < model.VNOffer().size(); ++i)
    if (model.VNOffer()[i].text.rfind("Niedrige Magieresistenz", 0) == 0) row = static_cast<int>(i);
  ASSERT_GE(row, 0);
  dialogs.Answer(kResCancel);
  ASSERT_EQ(h.werte[kMR].current, 0);
  ASSERT_TRUE(model.BuyVN(row));
  // The item was on the hero while the check ran; "Abbruch" has to take it off again together with
  // its effect on MR.
  EXPECT_EQ(h.FindVN("N_NIM"), nullptr);
  EXPECT_TRUE(ItemsLosingPrerequisites(h).vns.empty());
}

// -------------------------------------------------------------------------------------------------
// The special-ability panel

TEST_F(Step2ModelTest, TheAbilityOfferShowsGPFromAPAndMarksOnlyWhatTheAttributesMiss) {
  Ability("SF_AUSW1", "Ausweichen I", 120);
  Ability("SF_KULT", "Kulturkunde [...]", 0);
  Ability("SF_TALS", "Schwertmeister", 200, ">T_SCHW;10");
  Ability("SF_STAR", "Starker Arm", 100, ">KK;12");
  Ability("SF_ZAUS", "Zauberspezialisierung", 100);
  Ability("SF_FINT", "Finte", 150, {}, 'K');
  MakeHero();
  Show();
  // An unmet condition on an attribute adds "%", while the unmet one on Schwerter leaves its line
  // unmarked. 120 AP round up to 3 GP, and a price of 0 reads "x GP". Zauberspezialisierung has no
  // condition here and is still kept off the offer.
  EXPECT_EQ(Texts(model.SFOffer()), (std::vector<std::string>{"Ausweichen I: 3 GP", "Kulturkunde [...]: x GP",
                                                              "Schwertmeister: 4 GP", "Starker Arm: 2 GP%"}));
  model.ShowGroup('K');
  EXPECT_EQ(Texts(model.SFOffer()), std::vector<std::string>{"Finte: 3 GP"});
  EXPECT_EQ(model.SelectedSFOffer(), 0);  // the first entry counts as clicked
  EXPECT_EQ(model.StatusText(), "Voraussetzungen: keine");
  model.ShowGroup('A');
  // Row 3 is Starker Arm, the marked one. It can be clicked to read its condition, but buying it
  // is refused below.
  model.ClickSFOffer(3);
  EXPECT_EQ(model.StatusText(), "Voraussetzungen: Körperkraft>12");
  // Only the red entry has a hint, which says why.
  for (const TStep2Line& l : model.SFOffer())
    EXPECT_EQ(l.hint, l.text.back() == '%' ? "Voraussetzung nicht erfüllt: Körperkraft>12" : "") << l.text;
  // A red entry cannot be taken.
  TStatus s = model.BuySF(3);
  EXPECT_EQ(s.Reason(), "Die Voraussetzungen für \"Starker Arm\" sind nicht erfüllt.");
  EXPECT_EQ(Hero().FindSF("SF_STAR"), nullptr);
  EXPECT_TRUE(dialogs.Prompts().empty());
}

TEST_F(Step2ModelTest, BuyingAnAbilityAsksForItsDetailAndChargesItsPrice) {
  // The bracketed part of the name is what asks for a detail as free text.
  Ability("SF_KULT", "Kulturkunde [...]", 150);
  theld& h = MakeHero();
  Show();
  const int before = model.RestGP();
  dialogs.Answer(kResCancel);
  // Cancelling the text buys nothing and charges nothing; only the answered question below leads
  // to the ability.
  ASSERT_TRUE(model.BuySF(0));
  EXPECT_EQ(h.FindSF("SF_KULT"), nullptr);
  dialogs.Answer(kResOK, "Horasreich");
  ASSERT_TRUE(model.BuySF(0));
  EXPECT_EQ(PromptTexts(), (std::vector<std::string>{"Detailangabe erforderlich für Kulturkunde [...]: ",
                                                     "Detailangabe erforderlich für Kulturkunde [...]: "}));
  ASSERT_NE(h.FindSF("SF_KULT", "Horasreich"), nullptr);
  EXPECT_EQ(model.RestGP(), before - 3);
  // The bracketed part gives way to the detail, and the blank before it stays, hence the space
  // ahead of the colon.
  EXPECT_EQ(Texts(model.SFHeld()), std::vector<std::string>{"Kulturkunde : Horasreich: 3 GP"});
  model.SelectSF(0);
  EXPECT_EQ(model.StatusText(), "Vorauss.: keine");
  EXPECT_TRUE(model.CanDropSF());
}

TEST_F(Step2ModelTest, DroppingAnAbilityAnotherNeedsListsItAndAbbruchPutsItBack) {
  Ability("SF_RUES1", "Rüstungsgewöhnung I", 150);
  // Needs the first ability and KO above 12. KO is set to 13, so dropping the first ability is the
  // only thing that can break it.
  Ability("SF_RUES2", "Rüstungsgewöhnung II", 300, "eSF_RUES1&>KO;12");
  Ability("SF_FINT", "Finte", 100, {}, 'K');
  theld& h = MakeHero();
  h.werte[kKO].base = 13;
  TSF* first = GiveSF(h, "SF_RUES1");
  // Put between the two so that the right place in the list can be told apart from an end
  // position, and to show that an unrelated ability survives.
  GiveSF(h, "SF_FINT");
  GiveSF(h, "SF_RUES2");
  Show();
  EXPECT_EQ(Texts(model.SFHeld()),
            (std::vector<std::string>{"Rüstungsgewöhnung I: 3 GP", "Finte: 2 GP", "Rüstungsgewöhnung II: 6 GP"}));
  const int before = model.RestGP();
  SelectHeldSF(first);
  // The dropped ability is taken off for the check, and the one depending on it is listed;
  // "Abbruch" returns it with its price still charged.
  dialogs.Answer(kResCancel);
  ASSERT_TRUE(model.DropSF());
  EXPECT_EQ(PromptTexts(), std::vector<std::string>{Warning("Rüstungsgewöhnung II: 6 GP")});
  // Back at its place, selected again, and no refund.
  ASSERT_EQ(h.sf.count(), 3);
  EXPECT_EQ(h.sf.At(0)->id, "SF_RUES1");
  EXPECT_EQ(h.sf.At(2)->id, "SF_RUES2");
  EXPECT_EQ(model.SelectedSF(), 0);
  EXPECT_EQ(model.RestGP(), before);

  dialogs.Answer(kResOK);
  ASSERT_TRUE(model.DropSF());
  EXPECT_EQ(Texts(model.SFHeld()), std::vector<std::string>{"Finte: 2 GP"});
  EXPECT_EQ(model.SelectedSF(), -1);
  EXPECT_FALSE(model.CanDropSF());
  // 3 GP for the dropped ability and 6 for the one that needed it.
  EXPECT_EQ(model.RestGP(), before + 9);
}

TEST_F(Step2ModelTest, LoweringAnAttributeAnAbilityNeedsDropsTheAbilityOnOK) {
  Ability("SF_STAR", "Starker Arm", 100, ">KK;12");
  theld& h = MakeHero();
  h.werte[kKK].base = 13;
  GiveSF(h, "SF_STAR");
  // The same ability a second time, told apart by its detail. Both lose the condition when KK
  // falls from 13 to 12, but the warning names just the bought one.
  TSF* given = GiveSF(h, "SF_STAR", "Vorlage");
  given->fixed = true;  // from a template: kept
  Show();
  dialogs.Answer(kResOK);
  ASSERT_TRUE(model.Lower(kKK));
  EXPECT_EQ(PromptTexts(), std::vector<std::string>{Warning("Starker Arm: 2 GP")});
  EXPECT_EQ(h.sf.count(), 1);
  // Compared by address, since the two share an id and the surviving one must be the template's.
  EXPECT_EQ(h.sf.At(0), given);
  // The template-given one is shown as not met and cannot be dropped.
  EXPECT_EQ(Texts(model.SFHeld()), std::vector<std::string>{"Starker Arm: Vorlage%"});
  // Its hint says why it is red, and that the template gives it all the same.
  EXPECT_EQ(model.SFHeld()[0].hint,
            "Voraussetzung nicht erfüllt: Körperkraft>12 (die Vorlage gibt die Sonderfertigkeit trotzdem)");
  model.SelectSF(0);
  EXPECT_FALSE(model.CanDropSF());
  EXPECT_EQ(model.StatusText(), "Vorauss.: Körperkraft>12");
}

}  // namespace
}  // namespace ormel
