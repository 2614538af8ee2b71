#pragma once
// Step 3 of hero creation, "Talente, Gaben und Ritualkenntnisse": the hero's talents group by
// group, eighteen rows at a time, activated and raised from the talent points of creation, and the
// same window in AP mode beside the hero editor, where raises cost adventure points and can be
// taken back. Finishing the hero ("Fertigstellen >>") is here as well.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/status.h"
#include "catalog/talent.h"
#include "wizard/changehistory.h"
#include "wizard/spending.h"

namespace ormel {

class IDialogs;
class IEditorLink;
class THeroChanges;
class TSF;
class TTalent;
class theld;
class twertecontainer;
struct TWizardState;

/// The three text styles of talent and spell names (legend "inaktiv", "aktiviert",
/// "Voraussetzung nicht erfüllt").
enum class TNameStyle { Inaktiv, Aktiviert, Gesperrt };

/// The raise modes of AP mode: the column shift of the improvement cost table.
enum TRaiseMode : int { kRaiseSpecial = -1, kRaiseNormal = 0, kRaiseSelfStudy = 1 };

/// The groups in the order of the group buttons "Kampf" ... "Gaben / Ritualkenntnisse".
inline constexpr std::array<int, 9> kStep3Groups{kGroupCombat,    kGroupPhysical,  kGroupSocial,
                                                 kGroupNature,    kGroupKnowledge, kGroupCraft,
                                                 kGroupLanguages, kGroupScripts,   kGroupGiftsAndRituals};
/// Rows shown at a time.
inline constexpr int kTalentRows = 18;

/// One row of step 3 as the window shows it.
struct TTalentRow {
  bool visible = false;
  std::string cost;  ///< `gp`: the cost of the next raise
  bool minus = false;
  bool plus = false;
  bool valueEdit = false;  ///< free input: the edit field instead of the value label
  int value = 0;
  std::string text;  ///< `tal`
  TNameStyle style = TNameStyle::Inaktiv;
  std::string hint;    ///< the prerequisite as text
  std::string chance;  ///< AP mode: the chance of the talent's probe without difficulty
  bool at = false;     ///< the AT label (combat talents)
  bool pa = false;     ///< the PA label (combat types "N" and "W")
  int attack = 0;      ///< attack + attack bonus
  int parry = 0;       ///< parry + parry bonus
};

/// Everything step 3 shows.
struct TStep3View {
  bool creation = false;
  std::string costHeading;  ///< "GP" or "AP"
  int group = kGroupCombat;
  std::array<TTalentRow, kTalentRows> rows;
  bool scrollBar = false;
  int scrollMax = 0;
  int scroll = 0;
  int activations = 0;  ///< "Zu aktivierende Talente"
  std::string restGP;
  std::string wissensGP;
  bool finish = false;       ///< "Fertigstellen >>"
  bool modeButtons = false;  ///< "spezielle Erfahrung", "Selbststudium"
  int raiseMode = kRaiseNormal;
  bool history = false;  ///< "<<UNDO", "REDO>>"
  bool undo = false;
  bool redo = false;
};

/// What showing step 3 in creation mode asks of step 4.
struct TStep4Start {
  bool show = false;
  int freeActivations = 0;
};

/// Where the focus goes after Enter in a value field.
struct TNextField {
  int row = 0;
  bool groupChanged = false;
};

/// The texts step 3 shows and asks.
inline constexpr const char* kMsgAbandonWizard = "Soll die Generierung abgebrochen werden?";
inline constexpr const char* kMsgPointsLapse = "Damit verfallen die restlichen Punkte. Trotzdem weiter?";
inline constexpr const char* kMsgNegativeGP = "Das GP-Konto darf nicht negativ werden!";
/// "Fertigstellen >>" with bought special abilities whose prerequisites fail: the question is
/// kMsgUnmetSF + their names + kMsgFinishAnyway.
inline constexpr const char* kMsgUnmetSF = "Die Voraussetzungen dieser Sonderfertigkeiten sind nicht erfüllt: ";
inline constexpr const char* kMsgFinishAnyway = " Trotzdem fertigstellen?";
inline constexpr const char* kAskSpecial = " als spezielle Erfahrung steigern?";
inline constexpr const char* kAskSelfStudy = " als Selbststudium steigern?";

/// The raise mode after a click on the button of `mode`: a second click returns to the normal mode.
inline int ToggledRaiseMode(int current, int mode) { return current == mode ? kRaiseNormal : mode; }
/// Special experience and self-study ask before a raise of `name`; true when the raise goes on
/// (always in the normal mode).
bool ConfirmRaise(IDialogs& dialogs, int raiseMode, const std::string& name);

/// The special abilities the hero bought (not given by a template) whose prerequisites fail,
/// talents and spells included, in list order.
std::vector<TSF*> UnmetBoughtSF(theld& hero);

/// One change of AP mode that "<<UNDO" takes back: the talent by ID, the AP paid and the changes.
struct TTalentChange {
  std::string talent;
  int ap = 0;
  int value = 0;
  int base = 0;
  int share = 0;
  int attack = 0;
  int parry = 0;
  bool switched = false;
  uint64_t journal = 0;  ///< the journal entry it recorded (0: none)
};

/// The raise mode's name for the journal: "spezielle Erfahrung", "Selbststudium" or empty.
std::string RaiseModeName(int raiseMode);

/// The state of step 3 and its actions. The hero is given when the step is shown; in creation
/// mode the wizard state holds the templates for the finishing. Questions go to `dialogs`.
class TStep3Model {
 public:
  TStep3Model(const twertecontainer& catalog, IDialogs& dialogs, const bool& freeInputMode);
  ~TStep3Model();

  /// The editor whose `Modified` flag the changes set (none in tests without an editor).
  void SetEditor(IEditorLink* editor) { editor_ = editor; }

  /// Creation mode: prepares the hero for the step (start values, pools, activations) and
  /// chooses "Kampf". Says whether step 4 goes beside it and with how many free activations.
  TStep4Start StartCreation(theld& hero, TWizardState& wizard);
  /// AP mode: the step on the editor's hero; the history stays while the hero stays the same.
  void ShowAP(theld& hero);

  theld* Hero() const { return hero_; }
  bool Creation() const { return creation_; }
  TStep3View View() const;
  /// The talents of the current group, in list order.
  std::vector<TTalent*> GroupTalents() const;
  /// The talent in row `row`, or none.
  TTalent* TalentAt(int row) const;

  void ChooseGroup(int group);
  int Group() const { return group_; }
  void Scroll(int offset);
  int ScrollOffset() const { return offset_; }
  /// The mouse wheel: one step down (up to the maximum) or up (down to 0).
  void Wheel(bool down);

  TStatus Raise(int row);
  TStatus Lower(int row);
  /// The same addressed by the hero's talent, wherever its row stands; a talent the hero does not
  /// hold is refused.
  TStatus RaiseTalent(TTalent& talent);
  TStatus LowerTalent(TTalent& talent);
  /// "+" or "-" one step at a time until the talent stands active on `target`; the first step
  /// refused gives the reason.
  TStatus SetTalent(TTalent& talent, int target);
  /// The hero's talents whose "+" shows, group by group in the order of the group buttons.
  std::vector<TTalent*> RaisableTalents() const;
  /// The hero's talent of this name or ID, or none.
  TTalent* FindTalent(const std::string& nameOrId) const;
  /// "AT" moves a point of the talent value from attack to parry, "PA" the other way.
  TStatus ShiftToParry(int row);
  TStatus ShiftToAttack(int row);
  /// Free input: the value field of the row was left with this text.
  TStatus TypeValue(int row, const std::string& text);
  /// Enter in the value field of `row`: the next row, scrolling by one talent after the last row
  /// and moving to the next group at the end of the list.
  TNextField NextField(int row);

  void ToggleSpecial();
  void ToggleSelfStudy();
  int RaiseMode() const { return raiseMode_; }
  TStatus Undo();
  TStatus Redo();
  const std::vector<TTalentChange>& History() const { return history_.Changes(); }
  int Cursor() const { return history_.Cursor(); }

  /// Creation mode: the talent points that raises of step 4 also use.
  TSpendingList& Spending() { return spending_; }
  int Activations() const { return activations_; }

  /// "Fertigstellen >>": the checks of the account and the questions; sets `fertig` on success.
  TStatus Finish();
  bool Fertig() const { return fertig_; }
  /// Closing in creation mode: true when it may close (asks whether to abandon unless finished).
  bool MayClose();
  /// Closing in creation mode, after MayClose: the templates are released and, when the step was
  /// finished, the hero is completed (maxima, appearance, wealth). Creation mode ends here.
  void EndCreation();

 private:
  struct TRowState {
    bool minus = false;
    bool plus = false;
    TNameStyle style = TNameStyle::Inaktiv;
    int cost = 0;
  };
  TRowState StateOf(TTalent& t) const;
  bool HoldsTalent(const TTalent& t) const;
  TNameStyle StyleOf(const TTalent& t) const;
  std::string TextOf(const TTalent& t) const;
  std::string HintOf(const TTalent& t) const;
  bool Knowledge(const TTalent& t) const;
  void LinkedItems(const TTalent& t);
  /// The change notice of the hero being worked on (the editor's); none without an editor.
  THeroChanges* Changes() const;
  /// The hero has changed: told to the windows that show it once the action is over.
  void Changed();
  TStatus Apply(const TTalentChange& change, int sign);
  void CompleteHero();
  void PrepareCreation();

  const twertecontainer& catalog_;
  IDialogs& dialogs_;
  const bool& freeInput_;
  IEditorLink* editor_ = nullptr;
  theld* hero_ = nullptr;
  TWizardState* wizard_ = nullptr;
  bool creation_ = false;
  int group_ = kGroupCombat;
  int offset_ = 0;
  int raiseMode_ = kRaiseNormal;
  int activations_ = 0;
  struct TStart {
    int value = 0;
    bool active = false;
  };
  std::unordered_map<const TTalent*, TStart> start_;
  TSpendingList spending_;
  TChangeHistory<TTalentChange> history_;
  bool fertig_ = false;
};

}  // namespace ormel
