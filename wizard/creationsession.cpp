/*
 * Runs one hero creation as a state machine over current_: step 1, step 2a, step 2, then the
 * talents, where the models of steps 3 and 4 work together. A step is left through a method that
 * checks current_, lets the step's model do its part and then calls Enter, which tells the front
 * end through OnStep. The growing hero lives in wizard_.held until CloseTalents moves it out. GoOn
 * drives the same path without knowledge of the step and parks the hero in finished_ for TakeHero.
 */
#include "wizard/creationsession.h"

#include "base/runwide.h"
#include "catalog/tables.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"
#include "editor/editormodel.h"
#include "editor/manwahlmodel.h"
#include "rules/held.h"
#include "wizard/spellchoicemodel.h"
#include "wizard/step1model.h"
#include "wizard/step2amodel.h"
#include "wizard/step2model.h"
#include "wizard/step3model.h"
#include "wizard/step4model.h"
#include "wizard/wizardstate.h"

namespace ormel {

// ownStep4_ is built from ownStep3_->Spending(), and step3_ and step4_ from the two owned models.
// Members are initialised in the order the class declares them, so the owned models must stay
// declared in this order and before the pointers.
TCreationSession::TCreationSession(const twertecontainer& catalog, const TCatalogTables& tables, TWizardState& wizard,
                                   TRunWide& run, IDialogs& dialogs)
    : catalog_(catalog),
      tables_(tables),
      wizard_(wizard),
      run_(run),
      dialogs_(&dialogs),
      step1_(std::make_unique<TStep1Model>(wizard, run)),
      ownStep3_(std::make_unique<TStep3Model>(catalog, dialogs, freeInput_)),
      ownStep4_(std::make_unique<TStep4Model>(dialogs, freeInput_, ownStep3_->Spending())),
      step3_(ownStep3_.get()),
      step4_(ownStep4_.get()),
      maneuvers_(std::make_unique<TManwahlModel>(catalog, dialogs, freeInput_)) {}

IDialogs& TCreationSession::StepDialogs() const { return *dialogs_; }

TCreationSession::~TCreationSession() {
  // Lent models belong to the caller, and Abandon would call into them, so a session with lent
  // models ends without abandoning.
  if (lent_) return;
  OnStep = nullptr;  // the front end may be gone already
  if (current_ != TCreationStep::None && current_ != TCreationStep::Finished) Abandon();
}

// Only the addresses are kept, so both models must live as long as the session may call them.
void TCreationSession::UseTalentModels(TStep3Model& step3, TStep4Model& step4) {
  step3_ = &step3;
  step4_ = &step4;
  lent_ = true;
}

void TCreationSession::Enter(TCreationStep step) {
  // Set before OnStep runs, because the callback may call back into the session, as with
  // BuildHero, and those methods check current_.
  current_ = step;
  if (OnStep) OnStep(step);
}

// What the last creation left; its models of steps 2a and 2 stay until their steps come again (a
// hidden window may still look at them).
void TCreationSession::Release() {
  if (step2_) step2Group_ = step2_->Group();
  // A finished hero that nobody fetched with TakeHero is destroyed here.
  finished_.reset();
  withStep4_ = false;
  freeSpellActivations_ = 0;
}

TStatus TCreationSession::Begin() {
  Release();
  wizard_.Clear();
  ORMEL_RETURN_IF_FAILED(step1_->Open());
  Enter(TCreationStep::Step1);
  return TStatus::Ok();
}

void TCreationSession::Begin(TRKPLists entries) {
  Release();
  wizard_.Clear();
  step1_->Open(std::move(entries));
  Enter(TCreationStep::Step1);
}

TStatus TCreationSession::LeaveStep1() {
  if (current_ != TCreationStep::Step1) return TStatus::Fail("Schritt 1 ist nicht offen.");
  ORMEL_RETURN_IF_FAILED(step1_->GoOn());
  step1_->Close();
  step2a_.emplace(catalog_, wizard_, StepDialogs());
  // The hero is built with step 2a on screen: its questions belong to that step.
  // A front end that shows the step builds it from OnStep and tells its outcome itself.
  built_ = false;
  // building_ is true only while OnStep runs. A BuildHero called from the callback copies it into
  // built_, and the build below is then skipped; without such a call built_ stays false and the
  // hero is built here.
  building_ = true;
  Enter(TCreationStep::Step2a);
  building_ = false;
  // Ok is returned here even if the callback's build failed.
  if (built_) return TStatus::Ok();
  const TStatus built = BuildHero();
  // A failed build ends the whole creation; it does not lead back to step 1.
  if (!built) Abandon();
  return built;
}

TStatus TCreationSession::BuildHero() {
  if (current_ != TCreationStep::Step2a || !step2a_) return TStatus::Fail("Schritt 2a ist nicht offen.");
  // Noted before Build, so that a failed attempt counts too and is not repeated by LeaveStep1.
  built_ = building_;
  return step2a_->Build(run_.GPBudget);
}

TStatus TCreationSession::LeaveStep2a() {
  if (current_ != TCreationStep::Step2a || !step2a_) return TStatus::Fail("Schritt 2a ist nicht offen.");
  if (!step2a_->Fertig()) return TStatus::Fail("Es ist noch etwas zu wählen.");
  // Read before emplace destroys the old model, so that the new one opens on the same group.
  if (step2_) step2Group_ = step2_->Group();
  step2_.emplace(catalog_, wizard_, run_, StepDialogs());
  // On failure current_ is still Step2a, and a further call makes a fresh model.
  ORMEL_RETURN_IF_FAILED(step2_->Show(step2Group_));
  Enter(TCreationStep::Step2);
  return TStatus::Ok();
}

TStatus TCreationSession::LeaveStep2() {
  if (current_ != TCreationStep::Step2 || !step2_) return TStatus::Fail("Schritt 2 ist nicht offen.");
  ORMEL_RETURN_IF_FAILED(step2_->GoOn());
  return EnterTalents();
}

TStatus TCreationSession::EnterTalents() {
  if (current_ != TCreationStep::Step2 || !wizard_.held) return TStatus::Fail("Schritt 2 ist nicht offen.");
  if (step2_) step2Group_ = step2_->Group();
  theld& hero = *wizard_.held;
  const TStep4Start start = step3_->StartCreation(hero, wizard_);
  withStep4_ = start.show;
  freeSpellActivations_ = start.freeActivations;
  // Step 4 is started only when step 3 asks for it; withStep4_ also guards AddSpell.
  if (withStep4_) step4_->StartCreation(hero, start.freeActivations);
  Enter(TCreationStep::Talents);
  return TStatus::Ok();
}

TStatus TCreationSession::AddSpell(const std::string& name, const std::string& representation) {
  if (current_ != TCreationStep::Talents || !withStep4_)
    return TStatus::Fail("Dieser Held zaubert nicht; Schritt 4 wird nicht gezeigt.");
  TSpellChoiceModel choice(catalog_, tables_, StepDialogs());
  theld& hero = *step4_->Hero();
  choice.Show(&hero);
  int index = -1;
  for (size_t i = 0; i < choice.Spells().size(); ++i)
    if (choice.Spells()[i]->name == name) index = static_cast<int>(i);
  if (index < 0) return TStatus::Fail("Der Zauber \"" + name + "\" steht nicht in der Zauberwahl.");
  // The representation lines are read for the selected spell, so the selection comes first.
  choice.Select(index);
  const std::vector<std::string> lines = choice.RepresentationLines();
  int rep = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // The part before the first "(" or ":" also matches: "Abc: 3" is found by "Abc". A blank
    // before the bracket stays, so "Abc (3)" yields "Abc " with the blank. Without either
    // character the whole line is compared.
    const std::string letters = l.substr(0, l.find_first_of("(:"));
    if (l == representation || letters == representation) rep = static_cast<int>(i);
  }
  if (rep < 0) {
    std::string offer;
    for (const std::string& l : lines) offer += "\n  \"" + l + "\"";
    return TStatus::Fail("Die Repräsentation \"" + representation + "\" hat \"" + name +
                         "\" nicht. Zur Wahl stehen:" + offer);
  }
  choice.SelectRepresentation(rep);
  TResult<TZauber*> added = choice.Choose(hero);
  if (!added) return added.Status();
  return step4_->Added(added.Value());
}

TStatus TCreationSession::BuyManeuver(const std::string& name) {
  if (current_ != TCreationStep::Talents || !step3_->Hero()) return TStatus::Fail("Schritt 3 ist nicht offen.");
  return maneuvers_->Buy(*step3_->Hero(), name);
}

// Leaves current_ at Talents; the step ends only with CloseTalents.
TStatus TCreationSession::Finish() {
  if (current_ != TCreationStep::Talents) return TStatus::Fail("Schritt 3 ist nicht offen.");
  return step3_->Finish();
}

bool TCreationSession::MayCloseTalents() { return current_ != TCreationStep::Talents || step3_->MayClose(); }

std::unique_ptr<theld> TCreationSession::CloseTalents() {
  if (current_ != TCreationStep::Talents) return nullptr;
  // Taken out first, so that the hero outlives both EndCreation calls and wizard_.Clear().
  std::unique_ptr<theld> hero = std::move(wizard_.held);
  const bool finished = step3_->Fertig();
  step3_->EndCreation();
  step4_->EndCreation();
  if (!finished || !hero) {
    hero.reset();
    // With None set, Abandon skips its talents branch and does not call EndCreation a second time.
    current_ = TCreationStep::None;  // the steps have ended already
    Abandon();
    return nullptr;
  }
  wizard_.Clear();
  Enter(TCreationStep::Finished);
  return hero;
}

// The hero passes to the editor model and the editor model to the caller; the session's step plays
// no part.
std::unique_ptr<TEditorModel> TCreationSession::OpenInEditor(std::unique_ptr<theld> hero, const TNamenGenerator& names,
                                                             bool& freeInputMode) {
  auto editor = std::make_unique<TEditorModel>(catalog_, tables_, names, StepDialogs(), freeInputMode);
  editor->Open(std::move(hero));
  return editor;
}

TStatus TCreationSession::GoOn() {
  switch (current_) {
    case TCreationStep::Step1:
      return LeaveStep1();
    case TCreationStep::Step2a:
      return LeaveStep2a();
    case TCreationStep::Step2:
      return LeaveStep2();
    case TCreationStep::Talents: {
      ORMEL_RETURN_IF_FAILED(Finish());
      const TStatus unclosed = TStatus::Fail("Der Schritt lässt sich nicht schließen.");
      if (!MayCloseTalents()) return unclosed;
      // A null result means that CloseTalents has already abandoned the creation, so there is no
      // step left to try again.
      finished_ = CloseTalents();
      return finished_ ? TStatus::Ok() : unclosed;
    }
    case TCreationStep::None:
    case TCreationStep::Finished:
      break;
  }
  return TStatus::Fail("Es ist keine Erschaffung offen.");
}

// A second call returns null, since the move empties finished_; current_ is not changed.
std::unique_ptr<theld> TCreationSession::TakeHero() { return std::move(finished_); }

void TCreationSession::Abandon() {
  if (current_ == TCreationStep::Talents) {
    // The steps end on the hero before it goes; they release the templates.
    std::unique_ptr<theld> hero = std::move(wizard_.held);
    step3_->EndCreation();
    step4_->EndCreation();
  }
  // step2a_ and step2_ can remain from an earlier creation, so each is abandoned only while its
  // own step is current.
  if (current_ == TCreationStep::Step2a && step2a_) step2a_->Abandon();
  if (current_ == TCreationStep::Step2 && step2_) step2_->Abandon();
  step1_->Abandon();
  wizard_.Clear();
  withStep4_ = false;
  // Comes last, so that OnStep finds the wizard state already cleared.
  Enter(TCreationStep::None);
}

}  // namespace ormel
