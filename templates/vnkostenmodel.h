#pragma once
// The cost change editor of the template editor: a cost change ("Vor-/Nachteilkosten") gives one
// advantage or disadvantage a new price.
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class twertecontainer;

/// The line of a cost change: the display name of its ID, ": " and the cost.
std::string CostChangeLine(const twertecontainer& catalog, const std::string& entry);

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
