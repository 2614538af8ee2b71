#pragma once
// TTalent: a talent, language or script of the catalog, or a hero's copy of one.
#include <array>
#include <memory>
#include <string>

#include "base/status.h"
#include "catalog/daten.h"
#include "catalog/wert.h"

namespace ormel {

class TVoraussetzung;

/// The talent groups (`TTalent::group`): the six groups of "talente.dat", the languages and the
/// scripts, and the gift and ritual-knowledge talents that advantages and abilities give a hero.
inline constexpr int kGroupCombat = 0;     ///< "Kampf"; the probe is the one-letter combat type
inline constexpr int kGroupPhysical = 1;   ///< "Körperlich"
inline constexpr int kGroupSocial = 2;     ///< "Gesellschaft"
inline constexpr int kGroupNature = 3;     ///< "Natur"
inline constexpr int kGroupKnowledge = 4;  ///< "Wissen"
inline constexpr int kGroupCraft = 5;      ///< "Handwerk"
inline constexpr int kGroupLanguages = 6;
inline constexpr int kGroupScripts = 7;
inline constexpr int kGroupGiftsAndRituals = 66;
/// In the codes of whole groups ("[TG_9]") the digit 9 stands for the languages as well.
inline constexpr int kGroupDigitLanguages = 9;

/// The names of the groups 0 to 7, indexed by the group number.
inline constexpr std::array<const char*, kGroupScripts + 1> kTalentGroups{
    "Kampf", "Körperlich", "Gesellschaft", "Natur", "Wissen", "Handwerk", "Sprachen", "Schriften"};

/// Groups 0 to 5: the talents of "talente.dat".
constexpr bool IsTalentFileGroup(int group) { return group >= kGroupCombat && group <= kGroupCraft; }
/// Groups 1 to 5: the talents of "talente.dat" that are no combat talents.
constexpr bool IsNonCombatGroup(int group) { return group >= kGroupPhysical && group <= kGroupCraft; }
/// The code of a whole talent group as advantages store it: "[TG_" + group + "]".
std::string TalentGroupCode(int group);

class TTalent : public TDaten {
 public:
  TTalent();
  ~TTalent() override;

  TStatus ReadLine(const std::string& line, const twertecontainer* heroCatalog, int version) override;
  std::string WriteLine() const override;
  /// Takes over the catalog data of another talent (not hint, details and position).
  void CopyFrom(const TTalent& other);
  /// Source text of the prerequisite ("" without one).
  std::string PrerequisiteText() const;
  /// Lays the stored part of a hero file's talent record over this talent: the value, the four
  /// flags and the combat numbers (fields 2 to 12, the two bonuses 13 and 14 from version 102 on).
  /// The fields are all read before anything changes: a record that does not read changes nothing
  /// and gives the reason.
  TStatus ReadStoredValues(const std::string& line, int version);

  std::string hint;
  std::string probe;
  std::string ebe;
  std::unique_ptr<TVoraussetzung> prerequisite;
  int32_t threshold = 0;
  int32_t group = kGroupCombat;
  char column = 0;
  double costFactor1 = 0;
  double costFactor2 = 0;
  int8_t kind = 0;  ///< 0 basic, 1 ordinary, 2 marked "R"
  TWert value;
  bool active = false;
  std::string family;
  std::string script;
  std::string oldForm;
  int32_t complexity = 0;
  bool motherTongue = false;
  bool secondLanguage = false;
  bool markL = false;
  int32_t attack = 0;
  int32_t parry = 0;
  int32_t attackShare = 0;
  int32_t attackBonus = 0;
  int32_t parryBonus = 0;

 private:
  void ResetCatalogFields();
  TStatus ReadRecord(const std::string& line, const twertecontainer& catalog, int version);
};

}  // namespace ormel
