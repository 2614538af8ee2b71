#pragma once
// Step 2 of hero creation: the nine attributes bought with GP, advantages and disadvantages, and
// special abilities; the GP account, the combined prerequisite of the templates, the check that
// follows every change which can break a prerequisite, and the checks before the talents follow.
#include <array>
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class IDialogs;
class TDaten;
class TSF;
class TVN;
class TVoraussetzung;
class theld;
class twertecontainer;
struct TRunWide;
struct TWizardState;

/// The three panels of step 2; exactly one is shown.
enum class TStep2Panel { Basis, VorNach, SonderF };

/// How a number of the attribute panel is shown: in the value colour, in red (the combined
/// prerequisite asks for more) or in grey (nothing to show).
enum class TStep2Look { Value, Red, Grey };

/// One row of the attribute panel.
struct TStep2Attribute {
  int base = 0;
  std::string modifier;  ///< the sum of the template and item modifiers, "+2" when positive
  int value = 0;
  TStep2Look modifierLook = TStep2Look::Grey;
  TStep2Look valueLook = TStep2Look::Value;
  bool plus = false;   ///< "+" shown
  bool minus = false;  ///< "-" shown
};

/// One derived value of the attribute panel.
struct TStep2Derived {
  std::string text;  ///< the value; "--" for the AsP of a hero who casts no spells
  std::string hint;  ///< "Grundw.: 20, Mod.: +2"
};

/// Everything the attribute panel shows.
struct TStep2Basis {
  std::array<TStep2Attribute, 9> attributes;  ///< MU ... SO
  std::array<TStep2Derived, 9> derived;       ///< MR, LeP, AuP, AsP, KeP, AT-, PA-, FK-Basis, INI
  int eigenschaftsGP = 0;
  int nachteilsGP = 0;
  int schlechteEigenschaftenGP = 0;
  /// "(max. 100):" for the attributes, the disadvantages and the bad traits.
  std::array<std::string, 3> limits;
  std::string prerequisite;  ///< the combined prerequisite as text
};

/// One line of a list: its text and the item behind it (a catalog item in the offer lists, the
/// hero's own item in the lists of what the hero holds).
struct TStep2Line {
  std::string text;
  TDaten* item = nullptr;
  std::string hint;  ///< for a red line: why it is red
};

/// The controls below the advantages and disadvantages the hero holds.
struct TStep2VNControls {
  bool minus = false;
  bool plus = false;
  bool wert = false;      ///< "Wert" between "-" and "+"
  bool loeschen = false;  ///< "löschen" enabled
  bool aufruesten = false;
  std::string aufruestenText;  ///< "aufrüsten (10)"
  int upgradePrice = 0;
};

/// What the check after a change would drop: the hero's own (not template-given) advantages and
/// disadvantages whose conditions fail, and its own special abilities whose prerequisite fails.
struct TStep2Failing {
  std::vector<TVN*> vns;
  std::vector<TSF*> sfs;
};
TStep2Failing ItemsLosingPrerequisites(theld& hero);

/// The state of step 2 and what the user can do there. The hero and the templates are those of
/// the wizard state; the limits and the test mode come from the run-wide values; every question
/// (the check's warning, the detail prompts, the upgrade and the closing question) goes to
/// `dialogs`. Every change is made to the hero at once, and everything shown is read back from it.
class TStep2Model {
 public:
  TStep2Model(const twertecontainer& catalog, TWizardState& wizard, const TRunWide& run, IDialogs& dialogs);
  ~TStep2Model();
  TStep2Model(const TStep2Model&) = delete;
  TStep2Model& operator=(const TStep2Model&) = delete;

  /// Showing the step on the hero of step 2a: the combined prerequisite (kept in the wizard
  /// state for the rest of the wizard), the marks, the dropped
  /// advantages, no upgrade paid yet, the attribute panel and the advantages shown. `group` is the
  /// special-ability group of an earlier showing (0 the first time: "Allgemein"). Fails when there
  /// is no hero or no profession.
  TStatus Show(char group = 0);
  theld* Hero() const;
  /// Set once "Weiter zur Talentverteilung >>" passed: the step hands over to step 3.
  bool Weiter() const { return weiter_; }

  /// The attribute limit: GPBudget / 100 * ProzentEigenschaftenGP, rounded half up.
  int AttributeLimit() const;
  /// "Rest-GP": the GP account.
  int RestGP() const;
  TStep2Panel Panel() const { return panel_; }
  void ShowPanel(TStep2Panel panel);

  // The attribute panel.
  const TStep2Basis& Basis() const { return basis_; }
  /// "+" and "-" of attribute 0 (MU) ... 8 (SO), with the check that follows.
  TStatus Raise(int attribute);
  TStatus Lower(int attribute);
  /// "--- Minimum einstellen ---": raises each attribute the combined prerequisite asks more of,
  /// as "+" does and as far as "+" may.
  TStatus SetMinimum();

  // The advantage panel.
  bool ShowsDisadvantages() const { return disadvantages_; }
  /// "Vorteile" (false) or "Nachteile" (true).
  void ShowDisadvantages(bool disadvantages);
  /// `vliste`: the catalog items on offer, sorted; `vnliste`: what the hero holds, sorted.
  const std::vector<TStep2Line>& VNOffer() const {
    EnsureVN();
    return vnOffer_;
  }
  const std::vector<TStep2Line>& VNHeld() const {
    EnsureVN();
    return vnHeld_;
  }
  /// The row of `vnliste` selected, or -1.
  int SelectedVN() const;
  void SelectVN(int row);
  /// Selects the hero's own item in `vnliste` (none when it is not listed).
  void SelectVN(const TVN* held);
  const TStep2VNControls& VNControls() const {
    EnsureVN();
    return vnControls_;
  }
  /// Double click in `vliste`: the detail prompts, then the item is acquired.
  TStatus BuyVN(int offerRow);
  /// "+" and "-" of the selected item's level.
  TStatus RaiseVN();
  TStatus LowerVN();
  /// "löschen": drops the selected item, with the check that follows.
  TStatus DropVN();
  /// "aufrüsten": replaces the selected template-given advantage by its upgrade, after asking.
  TStatus UpgradeVN();

  // The special-ability panel.
  char Group() const { return group_; }
  /// A group button ("A", "K", "O", "D", "M", "R"): the lists of that group, the first offer clicked.
  void ShowGroup(char group);
  /// `sliste`: the catalog abilities of the group on offer, sorted; `sfliste`: the hero's, in list order.
  const std::vector<TStep2Line>& SFOffer() const {
    EnsureSF();
    return sfOffer_;
  }
  const std::vector<TStep2Line>& SFHeld() const {
    EnsureSF();
    return sfHeld_;
  }
  int SelectedSFOffer() const {
    EnsureSF();
    return selectedOffer_;
  }
  /// The row of `sfliste` selected, or -1.
  int SelectedSF() const;
  /// A click in `sliste` or `sfliste`: the prerequisite of the entry goes into the status line.
  void ClickSFOffer(int row);
  void SelectSF(int row);
  /// `stat`: the status line.
  const std::string& StatusText() const { return status_; }
  bool CanDropSF() const;
  /// Double click in `sliste`: the detail prompts, then the ability is acquired. An entry whose
  /// prerequisite is not met (shown red) is refused.
  TStatus BuySF(int offerRow);
  /// "löschen": drops the selected ability, with the check that follows.
  TStatus DropSF();

  // The same actions addressed by item rather than by the row that shows it. Each puts the panel
  // (and the kind or group of its list) where the item is shown, as a click there would.
  /// "+" or "-" of the attribute until it shows `target`; a step refused, or one taken back by
  /// "Abbruch" in the check, gives the reason.
  TStatus SetAttribute(int attribute, int target);
  /// The catalog item on offer among the advantages (false) or disadvantages (true) whose line
  /// or name this is, or none; that offer is shown.
  const TDaten* FindVNOffer(const std::string& name, bool disadvantages);
  /// The hero's advantage or disadvantage, or its special ability, whose line or name this is.
  TVN* FindHeldVN(const std::string& name);
  TSF* FindHeldSF(const std::string& name);
  /// The special ability on offer under this line or name, looked for in the groups in the order
  /// of their buttons; the group it is found in is shown.
  const TDaten* FindSFOffer(const std::string& name);
  TStatus BuyVN(const TDaten& offered);
  /// "+" or "-" of the held item's level until it stands on `level`.
  TStatus SetVNLevel(TVN& held, int level);
  TStatus DropVN(TVN& held);
  TStatus UpgradeVN(TVN& held);
  TStatus BuySF(const TDaten& offered);
  TStatus DropSF(TSF& held);
  /// "Weiter zur Talentverteilung >>": the checks in their order; the first that fails gives the
  /// reason. In test mode its message is shown and the step goes on all the same.
  TStatus GoOn();
  /// Closing the window without going on: asks first; on "Ja" the wizard is abandoned (true).
  bool AskAbandon();
  /// The templates and the hero are released.
  void Abandon();

  /// The warning of the check, before the list of what would be dropped.
  static constexpr const char* kCheckWarning =
      "Achtung! Mit dieser Veränderung erfüllen folgende Vor-/Nachteile bzw. Sonderfertigkeiten die Voraussetzungen "
      "nicht mehr und würden entfernt: ";

 private:
  TVoraussetzung* Combined() const;
  void Refresh();
  // The lists of the advantage and special-ability panels are built when they are next asked for
  // (every change marks them stale): building them costs far more than a change of an attribute,
  // and a run of changes without a look at them needs them only once.
  void EnsureVN() const;
  void EnsureSF() const;
  void FillBasis();
  void FillVN();
  void FillSF();
  void UpdateVNControls();
  bool CanRaise(int attribute) const;
  bool CanLower(int attribute) const;
  /// Changes an attribute's base value and runs the check; "Abbruch" takes the change back.
  /// False when the user cancelled.
  bool ChangeBase(int attribute, int delta);
  /// The check after a change: true when it passes (after dropping what lost its prerequisite on
  /// "OK"), false on "Abbruch" (nothing dropped).
  bool Check();
  void ChangeVNLevel(int delta);
  int UnfixedCost(const std::string& id, const std::string& detail1) const;
  std::string FailingCodes(bool ignoreTalents) const;

  const twertecontainer& catalog_;
  TWizardState& wizard_;
  const TRunWide& run_;
  IDialogs& dialogs_;

  bool weiter_ = false;
  TStep2Panel panel_ = TStep2Panel::Basis;
  TStep2Basis basis_;
  bool disadvantages_ = false;
  std::vector<TStep2Line> vnOffer_;
  std::vector<TStep2Line> vnHeld_;
  TVN* selectedVN_ = nullptr;
  TStep2VNControls vnControls_;
  char group_ = 0;
  std::vector<TStep2Line> sfOffer_;
  std::vector<TStep2Line> sfHeld_;
  int selectedOffer_ = -1;
  TSF* selectedSF_ = nullptr;
  std::string status_;
  bool vnStale_ = false;
  bool sfStale_ = false;
};

}  // namespace ormel
