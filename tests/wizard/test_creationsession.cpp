// The creation session on the sample data: the order of its steps, what each hands to the next,
// what finishing gives the editor and what abandoning releases; and the actions addressed by item
// beside the row-addressed ones of the windows.
#include "wizard/creationsession.h"

#include <gtest/gtest.h>

#include "base/dialogs.h"
#include "base/runwide.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"
#include "editor/editormodel.h"
#include "editor/namengenerator.h"
#include "rules/held.h"
#include "support/teststatus.h"
#include "support/testsupport.h"
#include "wizard/rkpindex.h"
#include "wizard/step1model.h"
#include "wizard/step2amodel.h"
#include "wizard/step2model.h"
#include "wizard/step3model.h"
#include "wizard/step4model.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

using test::TScriptedDialogs;

class CreationSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::CopyTree(test::SampleDir(), dir.path());
    RunWide().StartDir = dir.path() + "/";
    ASSERT_TRUE(test::Ok(WriteIndex(RunWide().StartDir)));
    ASSERT_TRUE(test::Ok(LoadCatalog(Catalog(), dialogs)));
    StartWizardForRun(wizard, RunWide());
    session = std::make_unique<TCreationSession>(Catalog(), Tables(), wizard, RunWide(), dialogs);
    session->OnStep = [this](TCreationStep step) { entered.push_back(step); };
  }
  void TearDown() override {
    session.reset();
    ReleaseCatalog(Catalog());
  }

  // Step 1 with the sample's Gaukler of the Horasreich.
  void ChooseGaukler(const std::string& budget = "110") {
    ASSERT_TRUE(test::Ok(session->Begin()));
    TStep1Model& step1 = session->Step1();
    const std::pair<TStep1Kind, std::string> picks[] = {
        {TStep1Kind::Rasse, "Mittelländer"}, {TStep1Kind::Kultur, "Horasreich"}, {TStep1Kind::Profession, "Gaukler"}};
    for (const auto& [kind, name] : picks) {
      step1.ChooseKind(kind);
      int entry = -1;
      for (size_t i = 0; i < step1.Entries().size(); ++i)
        if (step1.Entries()[i].name == name && step1.Entries()[i].variante.empty()) entry = static_cast<int>(i);
      ASSERT_GE(entry, 0) << name;
      ASSERT_TRUE(test::Ok(step1.Pick(entry)));
    }
    step1.SetBudgetText(budget);
  }

  // Through step 2a: the mother tongue is asked while the hero is built; then the choices.
  void ToStep2() {
    ChooseGaukler();
    dialogs.Pick("Garethi [L]", false);
    ASSERT_TRUE(test::Ok(session->LeaveStep1()));
    ASSERT_EQ(session->Current(), TCreationStep::Step2a);
    TStep2aModel& step2a = session->Step2a();
    for (int guard = 0; !step2a.Fertig() && guard < 20; ++guard) ASSERT_TRUE(test::Ok(step2a.Pick(0, 0)));
    ASSERT_TRUE(step2a.Fertig());
    ASSERT_TRUE(test::Ok(session->LeaveStep2a()));
  }

  // The GP account spent to 0 on the attributes, one "+" or "-" at a time.
  static void SpendOnAttributes(TStep2Model& step2) {
    for (int guard = 0; guard < 200 && step2.RestGP() != 0; ++guard) {
      const bool up = step2.RestGP() > 0;
      for (int a = kMU; a <= kSO; ++a) {
        const TStep2Attribute& shown = step2.Basis().attributes[a];
        if (up ? shown.plus : shown.minus) {
          ASSERT_TRUE(test::Ok(up ? step2.Raise(a) : step2.Lower(a)));
          break;
        }
      }
    }
    ASSERT_EQ(step2.RestGP(), 0);
  }

  test::TTempDir dir;
  TScriptedDialogs dialogs;
  TWizardState wizard;
  std::unique_ptr<TCreationSession> session;
  std::vector<TCreationStep> entered;
};

TEST_F(CreationSessionTest, StepOneHandsTheTemplatesToStepTwoAWhichBuildsTheHero) {
  EXPECT_EQ(session->Current(), TCreationStep::None);
  const TStatus nothing = session->GoOn();
  EXPECT_FALSE(nothing);
  EXPECT_EQ(nothing.Reason(), "Es ist keine Erschaffung offen.");
  ChooseGaukler();
  EXPECT_EQ(session->Current(), TCreationStep::Step1);
  EXPECT_FALSE(wizard.rasse);
  dialogs.Pick("Garethi [L]", false);
  ASSERT_TRUE(test::Ok(session->GoOn()));  // the way on of step 1: LeaveStep1
  EXPECT_EQ(session->Current(), TCreationStep::Step2a);
  EXPECT_EQ(entered, (std::vector<TCreationStep>{TCreationStep::Step1, TCreationStep::Step2a}));
  // The templates of step 1 and the hero built from them are in the wizard state.
  ASSERT_TRUE(wizard.rasse && wizard.kultur && wizard.professionen[0]);
  ASSERT_TRUE(wizard.held);
  EXPECT_EQ(session->Step2a().Hero(), wizard.held.get());
  EXPECT_EQ(RunWide().GPBudget, 110);
  // Step 1 is closed: its lists are empty.
  EXPECT_TRUE(session->Step1().Lists().rassen.empty());
}

TEST_F(CreationSessionTest, ARefusalOfStepOneLeavesItOpenWithNothingHandedOn) {
  ChooseGaukler("viel");
  const TStatus left = session->LeaveStep1();
  EXPECT_FALSE(left);
  EXPECT_EQ(left.Reason(), "Die Start-GP sind nicht korrekt");
  EXPECT_EQ(session->Current(), TCreationStep::Step1);
  EXPECT_FALSE(wizard.held);
  EXPECT_EQ(entered, std::vector<TCreationStep>{TCreationStep::Step1});
  // Steps out of their turn are refused.
  EXPECT_FALSE(session->LeaveStep2a());
  EXPECT_FALSE(session->LeaveStep2());
  EXPECT_FALSE(session->Finish());
  EXPECT_EQ(session->CloseTalents(), nullptr);
}

TEST_F(CreationSessionTest, TheHeroGoesOnToStepTwoAndItsAccountMustBeSpentBeforeTheTalents) {
  ToStep2();
  ASSERT_EQ(session->Current(), TCreationStep::Step2);
  TStep2Model& step2 = session->Step2();
  EXPECT_EQ(step2.Hero(), wizard.held.get());
  ASSERT_TRUE(wizard.voraussetzung);  // the combined prerequisite of the templates
  // Not spent: "Weiter" is refused and step 2 stays.
  const TStatus early = session->LeaveStep2();
  EXPECT_FALSE(early);
  EXPECT_EQ(early.Reason(), "Das GP-Konto muss genau auf 0 stehen!");
  EXPECT_EQ(session->Current(), TCreationStep::Step2);
  EXPECT_EQ(entered.back(), TCreationStep::Step2);
}

// The example hero of the command line's documentation, by item: attributes, an advantage, a
// disadvantage with its level, the upgrade and a special ability; then the talents and a spell,
// finishing, and the editor taking the hero.
TEST_F(CreationSessionTest, ByItemFromStepTwoToTheEditor) {
  ToStep2();
  TStep2Model& step2 = session->Step2();
  for (int a : {kMU, kKL, kIN, kCH, kFF, kKK}) ASSERT_TRUE(test::Ok(step2.SetAttribute(a, 14)));
  EXPECT_EQ(step2.Basis().attributes[kMU].value, 14);
  const TStatus beyond = step2.SetAttribute(kMU, 15);
  EXPECT_FALSE(beyond);
  EXPECT_EQ(beyond.Reason().rfind("Mut kann den Wert 15 nicht erreichen (steht auf 14). ", 0), 0u) << beyond.Reason();

  const TDaten* glueck = step2.FindVNOffer("Glück", false);
  ASSERT_NE(glueck, nullptr);
  ASSERT_TRUE(test::Ok(step2.BuyVN(*glueck)));
  EXPECT_NE(wizard.held->FindVN("V_GLU"), nullptr);
  EXPECT_EQ(step2.FindVNOffer("Glück", false), nullptr);  // held: no longer offered

  const TDaten* jaehzorn = step2.FindVNOffer("Jähzorn", true);
  ASSERT_NE(jaehzorn, nullptr);
  ASSERT_TRUE(test::Ok(step2.BuyVN(*jaehzorn)));
  TVN* held = wizard.held->FindVN("N_JAE");
  ASSERT_NE(held, nullptr);
  ASSERT_TRUE(test::Ok(step2.SetVNLevel(*held, 6)));
  EXPECT_EQ(held->level, 6);

  TVN* quarter = step2.FindHeldVN("Viertelzauberer");
  ASSERT_NE(quarter, nullptr);
  dialogs.Answer(kResYes);
  ASSERT_TRUE(test::Ok(step2.UpgradeVN(*quarter)));
  EXPECT_NE(wizard.held->FindVN("V_HLZ"), nullptr);
  EXPECT_EQ(wizard.held->FindVN("V_VIZ"), nullptr);

  // A special ability is found in whichever group offers it; its details are asked.
  const TDaten* wucht = step2.FindSFOffer("Wuchtschlag");
  ASSERT_NE(wucht, nullptr);
  ASSERT_TRUE(test::Ok(step2.BuySF(*wucht)));
  ASSERT_NE(wizard.held->FindSF("SF_WUCH"), nullptr);
  dialogs.Pick("Singen (1 GP)", true);
  dialogs.Answer(kResOK, "Balladen");
  ASSERT_TRUE(test::Ok(step2.BuySF(*step2.FindSFOffer("Talentspezialisierung"))));
  ASSERT_NE(wizard.held->FindSF("SF_TALS", "T_SING", "Balladen"), nullptr);
  for (const auto& [a, v] : {std::pair{kKK, 13}, {kFF, 8}, {kKL, 8}, {kIN, 12}})
    ASSERT_TRUE(test::Ok(step2.SetAttribute(a, v)));
  ASSERT_EQ(step2.RestGP(), 0);

  // Steps 3 and 4 are prepared on the same hero.
  ASSERT_TRUE(test::Ok(session->LeaveStep2()));
  ASSERT_EQ(session->Current(), TCreationStep::Talents);
  theld* hero = wizard.held.get();
  EXPECT_EQ(session->Step3().Hero(), hero);
  ASSERT_TRUE(session->WithStep4());  // the Halbzauberer casts spells
  EXPECT_EQ(session->Step4().Hero(), hero);

  // A talent far down its group, by item: no scrolling needed.
  TTalent* singen = session->Step3().FindTalent("Singen");
  ASSERT_NE(singen, nullptr);
  ASSERT_TRUE(test::Ok(session->Step3().SetTalent(*singen, 6)));
  EXPECT_EQ(singen->value.current, 6);
  ASSERT_TRUE(test::Ok(session->Step3().SetTalent(*session->Step3().FindTalent("Akrobatik"), 5)));
  TZauber* licht = session->Step4().FindSpell("Lichtkugel");
  ASSERT_NE(licht, nullptr);
  ASSERT_TRUE(test::Ok(session->Step4().SetSpell(*licht, 3)));
  EXPECT_EQ(licht->value.current, 3);
  const TStatus tooHigh = session->Step3().SetTalent(*singen, 30);
  EXPECT_FALSE(tooHigh);
  EXPECT_EQ(tooHigh.Reason().rfind("\"Singen\" erreicht den Wert 30 nicht", 0), 0u) << tooHigh.Reason();
  ASSERT_TRUE(test::Ok(session->Step3().SetTalent(*singen, 6)));

  // Finishing: the points left lapse after asking; closing hands the completed hero on.
  dialogs.Answer(kResNo);
  session->Finish().Ignore();  // "Nein": the points stay to be spent, the steps stay open
  EXPECT_FALSE(session->Step3().Fertig());
  EXPECT_EQ(session->Current(), TCreationStep::Talents);
  dialogs.Answer(kResYes);
  ASSERT_TRUE(test::Ok(session->Finish()));
  ASSERT_TRUE(session->MayCloseTalents());
  std::unique_ptr<theld> finished = session->CloseTalents();
  ASSERT_EQ(finished.get(), hero);
  EXPECT_EQ(session->Current(), TCreationStep::Finished);
  EXPECT_EQ(entered.back(), TCreationStep::Finished);
  EXPECT_TRUE(wizard.Empty());
  EXPECT_FALSE(session->Step3().Creation());
  EXPECT_FALSE(finished->haarfarbe.empty());  // completed: the appearance is rolled

  // The editor model takes it and names it.
  TNamenGenerator names;
  bool freeInput = false;
  std::unique_ptr<TEditorModel> editor = session->OpenInEditor(std::move(finished), names, freeInput);
  ASSERT_EQ(editor->Hero(), hero);
  EXPECT_FALSE(hero->name.empty());
}

TEST_F(CreationSessionTest, ItemActionsRefuseWhatTheHeroDoesNotHoldAndMatchTheRowsOfTheWindows) {
  ToStep2();
  TStep2Model& step2 = session->Step2();
  // Bought and dropped by item; nothing depended on it, so no check is asked.
  ASSERT_TRUE(test::Ok(step2.BuyVN(*step2.FindVNOffer("Glück", false))));
  TVN* glueck = step2.FindHeldVN("Glück");
  ASSERT_NE(glueck, nullptr);
  ASSERT_TRUE(test::Ok(step2.DropVN(*glueck)));
  EXPECT_EQ(wizard.held->FindVN("V_GLU"), nullptr);
  EXPECT_EQ(step2.FindHeldVN("Glück"), nullptr);
  EXPECT_EQ(step2.FindSFOffer("Gibt es nicht"), nullptr);

  SpendOnAttributes(step2);
  ASSERT_EQ(step2.RestGP(), 0);
  ASSERT_TRUE(test::Ok(session->LeaveStep2()));
  TStep3Model& step3 = session->Step3();

  // The talents whose "+" shows are those the windows' rows show with "+", group by group.
  std::vector<TTalent*> fromRows;
  for (int group : kStep3Groups) {
    step3.ChooseGroup(group);
    const int count = static_cast<int>(step3.GroupTalents().size());
    for (int offset = 0; offset < count; offset += kTalentRows) {
      step3.Scroll(offset);
      const TStep3View view = step3.View();
      for (int row = 0; row < kTalentRows; ++row)
        if (view.rows[row].visible && view.rows[row].plus) {
          TTalent* t = step3.TalentAt(row);
          if (std::find(fromRows.begin(), fromRows.end(), t) == fromRows.end()) fromRows.push_back(t);
        }
    }
  }
  ASSERT_FALSE(fromRows.empty());
  EXPECT_EQ(step3.RaisableTalents(), fromRows);

  // Raising by item is raising its row.
  TTalent* t = fromRows.back();
  step3.ChooseGroup(kGroupCombat);
  const int before = t->value.current;
  const bool wasActive = t->active;
  ASSERT_TRUE(test::Ok(step3.RaiseTalent(*t)));
  EXPECT_TRUE(t->active);
  EXPECT_TRUE(!wasActive || t->value.current == before + 1);
  ASSERT_TRUE(test::Ok(step3.LowerTalent(*t)));
  EXPECT_EQ(t->value.current, before);
  EXPECT_EQ(t->active, wasActive);

  // A talent of another hero is not this hero's.
  TTalent stranger;
  stranger.name = "Fremd";
  stranger.group = kGroupCombat;
  const TStatus refused = step3.RaiseTalent(stranger);
  EXPECT_FALSE(refused);
  EXPECT_EQ(refused.Reason(), "Ein Talent \"Fremd\" hat der Held nicht.");
  EXPECT_EQ(step3.FindTalent("Fremd"), nullptr);
}

TEST_F(CreationSessionTest, ClosingTheTalentStepsUnfinishedAsksAndAbandons) {
  ToStep2();
  TStep2Model& step2 = session->Step2();
  SpendOnAttributes(step2);
  ASSERT_TRUE(test::Ok(session->LeaveStep2()));
  ASSERT_EQ(session->Current(), TCreationStep::Talents);

  dialogs.Answer(kResNo);
  EXPECT_FALSE(session->MayCloseTalents());
  EXPECT_EQ(dialogs.Prompts().back().text, kMsgAbandonWizard);
  EXPECT_EQ(session->Current(), TCreationStep::Talents);
  EXPECT_TRUE(wizard.held);

  dialogs.Answer(kResYes);
  ASSERT_TRUE(session->MayCloseTalents());
  EXPECT_EQ(session->CloseTalents(), nullptr);
  EXPECT_EQ(session->Current(), TCreationStep::None);
  EXPECT_TRUE(wizard.Empty());
  EXPECT_FALSE(session->Step3().Creation());
  EXPECT_FALSE(session->Step4().Creation());
}

TEST_F(CreationSessionTest, AbandoningReleasesTheHeroAndTheTemplatesWhereverTheCreationStands) {
  ToStep2();
  ASSERT_TRUE(wizard.held && wizard.rasse);
  session->Abandon();
  EXPECT_TRUE(wizard.Empty());
  EXPECT_FALSE(wizard.voraussetzung);
  EXPECT_EQ(session->Current(), TCreationStep::None);
  EXPECT_EQ(entered.back(), TCreationStep::None);
  // A new creation begins at step 1 again.
  ChooseGaukler();
  EXPECT_EQ(session->Current(), TCreationStep::Step1);
}

TEST_F(CreationSessionTest, ABuildThatFailsEndsTheCreation) {
  ChooseGaukler();
  // The mother tongue cannot be declined; declining again and again ends the step.
  for (int i = 0; i < TStep2aModel::kMaxRefusals; ++i) dialogs.Pick("", false);
  const TStatus left = session->LeaveStep1();
  EXPECT_FALSE(left);
  EXPECT_EQ(session->Current(), TCreationStep::None);
  EXPECT_TRUE(wizard.Empty());
  EXPECT_EQ(entered, (std::vector<TCreationStep>{TCreationStep::Step1, TCreationStep::Step2a, TCreationStep::None}));
}

}  // namespace
}  // namespace ormel
