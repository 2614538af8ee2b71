#pragma once
// Improvement costs: effective columns, cost factors and maxima of a hero's talents and spells,
// and the price of one step up or down in the improvement cost table.
#include <string>

namespace ormel {

class theld;
class TTalent;
class TZauber;

/// One entry of the special-rule list: target code, optional "<" maximum, "^" column code, "$" factor.
struct Tregel {
  std::string target;
  int maximum = 999;
  char column = ' ';  ///< "A".."H", "+", "-" or blank
  double factor = 1.0;

  /// Parses an entry such as "T_KLET<12^B$0.5"; an unreadable number leaves the rest unparsed.
  static Tregel Parse(const std::string& entry);
  /// The entry written back in its source form.
  std::string Text() const;
};

/// IDs of the hero's mother tongues (motherTongue set, secondLanguage clear), each followed by ",".
std::string MotherTongues(const theld& hero);

/// The number of a special rule ("<" maximum) or of a cost change ("ID:cost") that lies beyond
/// the range of numbers from files, as a German reason; empty when it fits.
std::string RuleNumberProblem(const std::string& entry);
std::string CostChangeNumberProblem(const std::string& entry);

/// Recomputes column, cost factors and maximum of one hero talent. Without a mother-tongue list
/// one is built from the hero when the talent is a language or script.
void UpdateTalentCosts(theld& hero, TTalent& talent, const std::string* motherTongues = nullptr);
/// Recomputes column, cost factors and maximum of one hero spell.
void UpdateSpellCosts(theld& hero, TZauber& spell);
/// Both updates for every talent and spell of the hero.
void UpdateAllCosts(theld& hero);

/// Points for raising by one (raise) or given back for lowering by one; shift -1 "spezielle
/// Erfahrung", +1 "Selbststudium". At least 1.
int TalentStepCost(const theld& hero, const TTalent& talent, bool raise, int shift);
int SpellStepCost(const theld& hero, const TZauber& spell, bool raise, int shift);

/// The column the talent would have without an aptitude for this very talent ("V_BTA"); the
/// aptitude's price is taken from it, so that buying the aptitude does not change its own price.
char TalentColumnWithoutAptitude(const theld& hero, const TTalent& talent);

/// The improvement cost table cell of a column letter ("A" = 0) and row; 0 outside the table.
double CostCell(char column, int row);

}  // namespace ormel
