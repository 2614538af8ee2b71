#pragma once
// TCreationSession: one hero creation from step 1 to the editor, the same for the wizard's windows,
// the command line and the tests. It knows which step is current, what each step hands to the
// next, what finishing does and what abandoning releases; the front ends only show its steps and
// forward what the user (or a script) does.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/status.h"
#include "wizard/rkpindex.h"
#include "wizard/step2amodel.h"
#include "wizard/step2model.h"

namespace ormel {

class IDialogs;
class TEditorModel;
class TManwahlModel;
class TNamenGenerator;
class TStep1Model;
class TStep3Model;
class TStep4Model;
class theld;
class twertecontainer;
struct TCatalogTables;
struct TRunWide;
struct TWizardState;

/// The steps of a creation in their order. `Talents` is step 3 with step 4 beside it for a
/// spellcaster; `Finished` is the hero handed to the editor.
enum class TCreationStep { None, Step1, Step2a, Step2, Talents, Finished };

/// The one creation session of a front end. Step 1's model lives as long as the session; the
/// models of steps 2a and 2 are made anew, in the same place, each time their step is entered, so
/// that a window showing one keeps a valid model until it shows the next. Steps 3
/// and 4 run on the session's own models, or on models lent by windows that keep them for the
/// editor's AP mode after the creation (UseTalentModels). The catalog, tables, wizard state,
/// run-wide values and dialogs are those given; every question of every step goes to `dialogs`.
class TCreationSession {
 public:
  TCreationSession(const twertecontainer& catalog, const TCatalogTables& tables, TWizardState& wizard, TRunWide& run,
                   IDialogs& dialogs);
  /// A session that ends in the middle of a creation abandons it, unless its talent models are
  /// lent (their windows end what they show).
  ~TCreationSession();
  TCreationSession(const TCreationSession&) = delete;
  TCreationSession& operator=(const TCreationSession&) = delete;

  /// Steps 3 and 4 run on these models from now on (not owned; they outlive the session's use).
  void UseTalentModels(TStep3Model& step3, TStep4Model& step4);

  /// Called whenever the session enters a step (and with None when a creation is abandoned):
  /// the front end shows it. A window front end shows the step's window; none is needed
  /// otherwise.
  std::function<void(TCreationStep)> OnStep;

  TCreationStep Current() const { return current_; }
  /// The wizard state the steps work in: the templates and the hero being created.
  TWizardState& WizardState() const { return wizard_; }

  // Step 1.
  /// A new creation: the wizard state is emptied and step 1 opens on the template index (read
  /// below the start directory; fails with the reason when it cannot be read) or on these entries.
  TStatus Begin();
  void Begin(TRKPLists entries);
  TStep1Model& Step1() { return *step1_; }
  /// "Weiter zum nächsten Schritt >>": step 1 loads the templates and closes, step 2a is entered
  /// and builds the hero (its questions are asked on the way). A refusal of step 1 leaves step 1
  /// current; a failure of step 2a's building ends the creation (the wizard state is released).
  /// When the front end built the hero from OnStep, it has dealt with the outcome: Ok.
  TStatus LeaveStep1();

  // Step 2a.
  TStep2aModel& Step2a() { return *step2a_; }
  /// Step 2a's opening: the hero is built from the templates (languages asked, what needs no
  /// choice applied, the first choice presented). A front end that shows step 2a calls it from
  /// OnStep once the step is on screen, and abandons the creation when it fails after telling
  /// why; otherwise LeaveStep1 builds it.
  TStatus BuildHero();
  /// Step 2a has nothing left to choose: step 2 is entered on its hero (the special-ability group
  /// of the last step 2 stays). Fails while a choice is open, or when step 2 cannot show the hero
  /// (the front end tells why and abandons).
  TStatus LeaveStep2a();

  // Step 2.
  TStep2Model& Step2() { return *step2_; }
  /// "Weiter zur Talentverteilung >>": the checks of step 2, then steps 3 and 4 are prepared on
  /// the hero. A refusal leaves step 2 current.
  TStatus LeaveStep2();
  /// Steps 3 and 4 are prepared on the hero of the wizard state and entered; LeaveStep2 comes
  /// here once step 2's checks passed. Fails unless step 2 is current with a hero.
  TStatus EnterTalents();

  // Steps 3 and 4.
  TStep3Model& Step3() { return *step3_; }
  TStep4Model& Step4() { return *step4_; }
  /// Step 4 stands beside step 3: the hero casts spells.
  bool WithStep4() const { return withStep4_; }
  int FreeSpellActivations() const { return freeSpellActivations_; }
  /// The maneuvers bought during creation ("Waffenlose Manöver" beside step 3).
  TManwahlModel& Maneuvers() { return *maneuvers_; }
  /// "Zauber hinzufügen": the spell of this name from the spell choice, in the representation
  /// given by its three letters ("Mag") or its line ("Mag: 7").
  TStatus AddSpell(const std::string& name, const std::string& representation);
  /// The maneuver of this name from the offer.
  TStatus BuyManeuver(const std::string& name);
  /// "Fertigstellen >>": the checks and questions of step 3.
  TStatus Finish();
  /// Closing steps 3 and 4: true when they may close (unless finished, the player is asked
  /// whether to abandon the creation).
  bool MayCloseTalents();
  /// What closing step 3 does after MayCloseTalents: the steps end (templates released, a
  /// finished hero completed: maxima, appearance, wealth). A finished hero comes back and the
  /// session is Finished; otherwise the creation is abandoned and nothing comes back.
  std::unique_ptr<theld> CloseTalents();
  /// For a front end without the editor's window: the completed hero in a new editor model,
  /// which names it as the editor does when it takes a new hero.
  std::unique_ptr<TEditorModel> OpenInEditor(std::unique_ptr<theld> hero, const TNamenGenerator& names,
                                             bool& freeInputMode);

  /// The way on from the current step, as its button takes it: LeaveStep1, LeaveStep2a or
  /// LeaveStep2; in steps 3 and 4 "Fertigstellen >>" and closing them, after which the finished
  /// hero waits for TakeHero. A refusal keeps the step (or, as the step says, ends the creation).
  TStatus GoOn();
  /// The hero that GoOn finished (none before).
  std::unique_ptr<theld> TakeHero();

  /// Ends the creation wherever it stands: the models of steps 2a and 2 go, steps 3 and 4 end,
  /// and the templates and the hero of the wizard state are released. Step 1 is closed.
  void Abandon();

 private:
  void Enter(TCreationStep step);
  IDialogs& StepDialogs() const;
  void Release();

  const twertecontainer& catalog_;
  const TCatalogTables& tables_;
  TWizardState& wizard_;
  TRunWide& run_;
  IDialogs* dialogs_;
  TCreationStep current_ = TCreationStep::None;
  std::unique_ptr<TStep1Model> step1_;
  std::optional<TStep2aModel> step2a_;
  std::optional<TStep2Model> step2_;
  char step2Group_ = 0;
  bool building_ = false;  ///< LeaveStep1 is entering step 2a
  bool built_ = false;     ///< the front end built the hero while it was shown
  // The session's own talent models and their free-input switch (off: creation by the rules).
  bool freeInput_ = false;
  std::unique_ptr<TStep3Model> ownStep3_;
  std::unique_ptr<TStep4Model> ownStep4_;
  TStep3Model* step3_ = nullptr;
  TStep4Model* step4_ = nullptr;
  bool lent_ = false;
  std::unique_ptr<TManwahlModel> maneuvers_;
  bool withStep4_ = false;
  int freeSpellActivations_ = 0;
  std::unique_ptr<theld> finished_;
};

}  // namespace ormel
