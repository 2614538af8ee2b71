#pragma once
// Bonus and modification codes of templates: one element as a record (Tbonus), its text form,
// the German description of a whole list entry and the expansion of placeholders for a hero.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace ormel {

class twertecontainer;
class TTalent;
class theld;

/// The section-sign markers "§1" to "§8" of the bonus grammar.
namespace bonusmark {
inline constexpr const char* kDetail1 = "§1";
inline constexpr const char* kWert = "§2";
inline constexpr const char* kZahl = "§3";
inline constexpr const char* kNote = "§4";
inline constexpr const char* kDetail2 = "§5";
inline constexpr const char* kCount = "§6";
inline constexpr const char* kRepr = "§7";
inline constexpr const char* kLMark = "§8";
}  // namespace bonusmark

/// One element of a bonus entry: a target code with its marker parts.
struct Tbonus {
  bool und = false;  ///< editor only: joined to the previous element by "&"
  bool lmark = false;
  int32_t wert = 0;
  int32_t zahl = 0;
  std::string repr;
  std::string detail1;
  std::string code;
  std::string detail2;
  bool operator==(const Tbonus&) const = default;
};

Tbonus ParseBonus(const std::string& element);

/// The first number of a bonus entry beyond the range of numbers from files (a "§2", "§3" or "§6"
/// part, a value or point count of the choice prefix), as a German reason; empty when all fit.
std::string BonusNumberProblem(const std::string& entry);
/// The element text with its parts in the order §1, §2, §3, §5, §7, §8.
std::string ComposeBonus(const Tbonus& bonus);

/// Turns a code into display text: (code, with-prefix flag, short-mark flag).
using TBonusNamer = std::function<std::string(const std::string&, bool, bool)>;

/// The German description of a whole entry with names from `namer`.
std::string DescribeBonusWith(const std::string& entry, bool withPrefix, bool shortMark, const TBonusNamer& namer);

/// The German description of a whole entry, with names from the catalog's DisplayName.
std::string DescribeBonus(const twertecontainer& catalog, const std::string& entry, bool withPrefix = false,
                          bool shortMark = false);

/// The entry with its placeholders replaced by the concrete alternatives for the hero.
std::string ExpandBonus(const theld& hero, const std::string& entry);

/// Most alternatives an expansion yields; the rest of a larger product of placeholders is dropped.
inline constexpr size_t kMaxExpandedAlternatives = 1000;

/// The expansion of an entry's placeholders for a hero given by its item lists and its
/// last-chosen language (may be none). Catalog talents come from `catalog`.
std::string ExpandBonusFor(const twertecontainer& hero, const TTalent* lastLanguage, const twertecontainer& catalog,
                           const std::string& entry);

}  // namespace ormel
