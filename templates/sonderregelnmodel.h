#pragma once
// The special rules editor of the template editor: a special rule ("Sonderregeln") changes the
// maximum, cost column or cost factor of one attribute, derived value or talent.
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class twertecontainer;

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

}  // namespace ormel
