#pragma once
// The two small editors of the template editor: a special rule ("Sonderregeln") changes the
// maximum, cost column or cost factor of one attribute, derived value or talent; a cost change
// ("Vor-/Nachteilkosten") gives one advantage or disadvantage a new price.
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class twertecontainer;
class TDaten;

/// A special rule entry taken apart as written: target, then "<" maximum, "^" column and "$"
/// factor, each empty when the entry has none.
struct TRuleParts {
  std::string target;
  std::string maximum;
  std::string column;
  std::string factor;
  bool hasMaximum = false;
  bool hasColumn = false;
  bool hasFactor = false;
};

/// Splits at the first "$" (the factor runs to a further "$"), the rest at the first "^", the
/// rest at the first "<"; what remains is the target.
TRuleParts SplitRule(const std::string& entry);

/// The line of a special rule: the target's display name, ":", then "  Kosten*" factor,
/// "  SKT " column and "  Max " maximum, each only when present.
std::string SpecialRuleLine(const twertecontainer& catalog, const std::string& entry);
/// The line of a cost change: the display name of its ID, ": " and the cost.
std::string CostChangeLine(const twertecontainer& catalog, const std::string& entry);

/// The special rules editor "Sonderregeln": a category, a target in it and three value lists.
class TSonderregelnModel {
 public:
  explicit TSonderregelnModel(const twertecontainer& catalog);

  /// "Grundwerte", the eight talent groups, then "Sprachen" and "Schriften" once more.
  static std::vector<std::string> Categories();
  static std::vector<std::string> MaximumEntries();  ///< "keine Änderung", "2" to "30"
  static std::vector<std::string> ColumnEntries();   ///< "keine Änderung", "A" to "H", "+", "-"
  static std::vector<std::string> FactorEntries();   ///< "keine Änderung", "0.75" ... "2"

  /// Shows an entry (empty for a new one): its values and target are selected.
  void Show(const std::string& entry);

  int Category() const { return category_; }
  /// Rebuilds the target list; no target is selected afterwards.
  void SetCategory(int index);
  /// The targets of the category: attribute and derived-value names, or the talents of a group
  /// in catalog order; nothing for the last two categories.
  const std::vector<std::string>& Targets() const { return targetNames_; }
  int Target() const { return target_; }
  void SetTarget(int index);
  int Maximum() const { return maximum_; }
  void SetMaximum(int index) { maximum_ = index; }
  int Column() const { return column_; }
  void SetColumn(int index) { column_ = index; }
  int Factor() const { return factor_; }
  void SetFactor(int index) { factor_ = index; }

  /// "OK": the composed entry, or empty when no target is chosen or every list shows
  /// "keine Änderung" (the dialog then closes as "Abbruch" would).
  std::string Compose() const;

 private:
  const twertecontainer& catalog_;
  int category_ = 0;
  std::vector<std::string> targetNames_;
  std::vector<std::string> targetCodes_;
  int target_ = -1;
  int maximum_ = 0;
  int column_ = 0;
  int factor_ = 0;
};

/// The cost change editor "Vor-/Nachteilkosten": an advantage or disadvantage and its new cost.
class TVNKostenModel {
 public:
  explicit TVNKostenModel(const twertecontainer& catalog);

  /// Shows an entry (empty for a new one): its item is selected and its cost in the field.
  void Show(const std::string& entry);
  /// The catalog advantages and disadvantages with a GP price per level and no level divisor,
  /// by name in catalog order.
  const std::vector<std::string>& Items() const { return names_; }
  int Selected() const { return selected_; }
  void SetSelected(int index) { selected_ = index; }
  const std::string& CostText() const { return cost_; }
  void SetCostText(const std::string& text) { cost_ = text; }

  /// "OK": the entry "ID:cost", or the reason why the dialog stays open.
  TResult<std::string> Compose() const;

 private:
  std::vector<std::string> names_;
  std::vector<std::string> ids_;
  int selected_ = -1;
  std::string cost_;
};

inline constexpr const char* kMsgCostInvalid = "Die Kosten sind ungültig!";
inline constexpr const char* kMsgNoItemChosen = "Ein Eintrag muss gewählt werden!";

}  // namespace ormel
