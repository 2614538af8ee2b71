#pragma once
// theld: the hero, its nineteen value records, the GP and AP bookkeeping and its personal data.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/textutil.h"
#include "catalog/voraussetzung.h"
#include "catalog/wert.h"
#include "catalog/wertecontainer.h"

namespace ormel {

class TTalent;
class TZauber;
class TManoever;

/// Indices into theld::werte: the attributes 0..8, the derived values 9..18.
enum TWertIndex : int {
  kMU = 0,
  kKL,
  kIN,
  kCH,
  kFF,
  kGE,
  kKO,
  kKK,
  kSO,
  kMR = 9,
  kLEP,
  kAUP,
  kASP,
  kKEP,
  kATBAS,
  kPABAS,
  kFKBAS,
  kINI,
  kGS,
  kWertCount = 19,
};

/// The value codes in the order of theld::werte ("MU" ... "SO", "MR" ... "GS").
extern const std::array<const char*, kWertCount> kWertCodes;
/// Index of an attribute or derived value code in theld::werte, or -1.
int WertIndexOf(const std::string& code);

class theld : public twertecontainer, public IPrereqSubject {
 public:
  /// A hero with a reset copy of every talent of `catalog` and nineteen reset value records. The
  /// hero's rules look up what it does not hold in this catalog, which must outlive the hero.
  explicit theld(const twertecontainer& catalog);
  ~theld() override;

  /// Attribute bases to 8 (SO to 1), wealth and astral loss to 0, birthday to the first of the first month.
  void ResetAttributes();

  /// The value record of an attribute, derived value, talent (also "T_LESS") or own spell; none otherwise.
  TWert* ValueOf(const std::string& code);
  const TWert* ValueOf(const std::string& code) const;

  /// Recomputes every derived value, the purchase limits, level, caster kind, dodge, the satisfied
  /// flags of the special abilities and all talent and spell cost parameters.
  void ComputeDerived();
  /// The satisfied flag of every special ability from its prerequisite (without leniency); when a
  /// flag changes, sfliste and gegenelemente are rebuilt. True when a flag changed.
  bool UpdateSatisfied();
  /// `stufe` from the AP spent.
  void UpdateLevel();
  /// The GP account of hero creation; also stores gpKonto, eigenschaftsGP, nachteilsGP and
  /// schlechteEigenschaftenGP.
  int GPBalance();

  /// "V_BTA" for the talent, or "V_BTG" for its group.
  bool HasAptitude(const std::string& talentID) const;
  /// "N_UNT" for the talent, or "N_UNG" for its group.
  bool HasInability(const std::string& talentID) const;

  /// Copies the catalog spell into `zauber` (factors 1.0, value reset); none when the catalog lacks it.
  TZauber* AddSpellCopy(const std::string& spellID);
  void AddManeuverCopy(const TManoever& catalogManeuver);
  /// Takes the spell out of `zauber` and frees it.
  void RemoveSpell(TZauber* spell);
  /// Takes the spell out of `zauber` and hands it to the caller (none when it is not held).
  [[nodiscard]] std::unique_ptr<TZauber> DetachSpell(TZauber* spell);
  /// Appends a spell (one taken out with DetachSpell) and returns it.
  TZauber* AppendSpell(std::unique_ptr<TZauber> spell);
  void RemoveManeuver(TManoever* maneuver);
  /// AP price of a maneuver: the catalog price, times 5 unless one of the hero's abilities is among its styles.
  int ManeuverCost(const std::string& maneuverID) const;

  /// The prerequisite is met for this hero (none is always met).
  bool PrereqMet(const TVoraussetzung* prerequisite, bool leniency = false) const;
  /// What prerequisite evaluation asks of a hero.
  std::optional<int32_t> PrereqValue(const std::string& code) const override;
  bool PrereqHas(const std::string& code) const override;
  bool PrereqHasSF(const std::string& id, const std::string& detail) const override;

  /// The record of werte by code ("MU" ... "GS"); none for other codes.
  TWert* Wert(const std::string& code);
  const TWert* Wert(const std::string& code) const;
  /// `current` of a value code, or `fallback` when the hero has no value for it.
  int CurrentOf(const std::string& code, int fallback = 0) const;

  std::array<TWert, kWertCount> werte{};
  int32_t verfuegbareGP = 0;
  int32_t gpKonto = 0;
  int32_t eigenschaftsGP = 0;
  int32_t schlechteEigenschaftenGP = 0;
  int32_t nachteilsGP = 0;
  int32_t professionsGP = 0;  ///< -999999 with more than one profession
  int32_t vermoegen = 0;      ///< wealth in Heller
  std::string rasseName;
  std::string kulturName;
  std::string professionName;
  TTalent* letzteSprache = nullptr;  ///< not owned
  int32_t groesseCm = 0;
  int32_t gewichtKg = 0;
  std::string geburtsort;
  std::string titel;
  std::string bogenVorlage = "Standard.rtf";
  std::string haarfarbe;
  std::string augenfarbe;
  bool maennlich = true;
  bool generierung = false;  ///< creation mode; not stored
  int32_t apGesamt = 0;
  int32_t apKonto = 0;
  int32_t stufe = 1;
  int32_t gebMonat = 1;
  int32_t gebTag = 1;
  int32_t gebJahr = 0;
  bool vorHal = false;
  char zauberart = 'N';  ///< 'Z' full, 'H' half, 'V' quarter caster, 'N' none
  double restGP = 0;     ///< not stored
  double wissensGP = 0;  ///< not stored
  std::string hauptRepr;
  std::string namensRegion = "NM_GARE";
  TStrings notizen;
  int32_t aufruestGP = 0;  ///< not stored
  int32_t aspVerlust = 0;
  int32_t ausweichen = 0;
};

/// Evaluates a formula of value codes and numbers joined by "+", "-", "*", "/" (Algorithms of the hero).
double EvaluateFormula(const theld& hero, const std::string& text);

}  // namespace ormel
