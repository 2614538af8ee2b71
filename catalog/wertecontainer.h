#pragma once
// twertecontainer: the five item lists and rule lists shared by the catalog, templates and heroes.
#include <array>
#include <string>

#include "base/textutil.h"
#include "catalog/obcontainer.h"

namespace ormel {

class TTalent;
class TZauber;
class TVN;
class TSF;
class TManoever;

/// A code of the fixed tables and its German name.
struct TCodeName {
  const char* code;
  const char* name;
};

/// The attributes "MU" ... "SO" in their fixed order (the hero's value records 0..8).
inline constexpr std::array<TCodeName, 9> kAttributes{{{"MU", "Mut"},
                                                       {"KL", "Klugheit"},
                                                       {"IN", "Intuition"},
                                                       {"CH", "Charisma"},
                                                       {"FF", "Fingerfertigkeit"},
                                                       {"GE", "Gewandheit"},
                                                       {"KO", "Konstitution"},
                                                       {"KK", "Körperkraft"},
                                                       {"SO", "Sozialstatus"}}};

/// The derived values "MR" ... "GS" in their fixed order (the hero's value records 9..18).
inline constexpr std::array<TCodeName, 10> kDerivedValues{{{"MR", "Magieresistenz"},
                                                           {"LEP", "Lebenspunkte"},
                                                           {"AUP", "Ausdauer"},
                                                           {"ASP", "Astralpunkte"},
                                                           {"KEP", "Karmapunkte"},
                                                           {"ATBAS", "AT-Basis"},
                                                           {"PABAS", "PA-Basis"},
                                                           {"FKBAS", "FK-Basis"},
                                                           {"INI", "Initiative"},
                                                           {"GS", "Geschwindigkeit"}}};

/// The six element features; an element's opposite stands three places further on (wrapping).
inline constexpr std::array<TCodeName, 6> kElements{{{"M_E_LUFT", "Luft"},
                                                     {"M_E_FUER", "Feuer"},
                                                     {"M_E_ERZZ", "Erz"},
                                                     {"M_E_EISS", "Eis"},
                                                     {"M_E_WASS", "Wasser"},
                                                     {"M_E_HUMU", "Humus"}}};

/// Index of the opposite element in kElements.
constexpr int OppositeElement(int element) { return (element + 3) % 6; }
/// Index of a code in kAttributes, kDerivedValues or kElements, or -1.
int AttributeIndex(const std::string& code);
int DerivedValueIndex(const std::string& code);
int ElementIndex(const std::string& code);

/// Removes the element at `index` from an array of strings; later elements move down by one.
/// An index outside the array changes nothing.
void RemoveStringAt(TStrings& array, int index);

class twertecontainer {
 public:
  twertecontainer();
  virtual ~twertecontainer();
  twertecontainer(const twertecontainer&) = delete;
  twertecontainer& operator=(const twertecontainer&) = delete;

  TTalent* FindTalent(const std::string& id) const;
  TZauber* FindSpell(const std::string& id) const;
  TVN* FindVN(const std::string& id, const std::string& detail1 = {}) const;
  TSF* FindSF(const std::string& id, const std::string& detail1 = {}, const std::string& detail2 = {},
              bool activeOnly = false) const;
  TManoever* FindManeuver(const std::string& id) const;

  TTalent* AddTalent();
  TZauber* AddSpell();
  TVN* AddVN();
  TSF* AddSF();
  TManoever* AddManeuver();

  /// Rebuilds vnliste; sfliste with gegenelemente; talentliste; markenliste; zauberliste.
  void RebuildLists();
  /// vnliste, then gegenelemente.
  void RebuildVNList();
  /// sfliste, then gegenelemente.
  void RebuildSFList();
  /// gegenelemente from the element abilities and advantages.
  void RebuildOppositeElements();
  void RebuildTalentList();
  /// "," + marken + "," + the maneuver IDs.
  void RebuildMarkList();
  void RebuildSpellList();

  /// True when "," + code occurs in one of the derived lists (a prefix test on their entries).
  bool Has(const std::string& code) const;
  /// True when vnliste names one of the spellcaster advantages "V_VOZ", "V_HLZ", "V_VIZ".
  bool IsSpellcaster() const;

  /// The German text of any rule code (optionally "ID[detail]"). withPrefix puts the kind word
  /// ("TAW", "MV", or nothing) and a blank in front; shortMark shows "V_UBE" as "ÜB".
  /// Talents (and as a last resort spells) come from this container, everything else from the catalog.
  std::string DisplayName(const std::string& code, bool withPrefix = false, bool shortMark = false) const;

  /// The catalog this container's items are copies of (a hero's catalog); a catalog is its own.
  const twertecontainer& catalog() const { return catalog_ ? *catalog_ : *this; }

  TOBContainer talente;
  TOBContainer zauber;
  std::string name;
  TOBContainer vn;
  TOBContainer sf;
  TOBContainer manoever;
  std::string empfohlen;
  std::string ungeeignet;
  std::string groesse;
  int32_t kategorie = 0;
  int32_t gewichtsabzug = 0;
  std::array<std::string, 21> haarfarben;   ///< indexed 1..20
  std::array<std::string, 21> augenfarben;  ///< indexed 1..20
  TStrings vnkosten;
  TStrings sfverbilligt;
  int32_t somax = 99;
  bool gestreift = false;
  TStrings sonderregeln;
  TStrings besitz;
  std::string vnliste = ",";
  std::string sfliste = ",";
  std::string talentliste = ",";
  std::string markenliste = ",";
  std::string zauberliste = ",";
  std::string marken;
  std::string tradition;
  std::string gegenelemente;

 protected:
  /// Set by a container that copies its items from a catalog; none for a catalog itself.
  const twertecontainer* catalog_ = nullptr;

 private:
  std::string DisplayNameAt(const std::string& code, bool withPrefix, bool shortMark, int depth) const;
};

}  // namespace ormel
