#pragma once
// The maneuver dialog "Waffenlose Manöver" (`Tmanwahl`): the maneuvers on offer with their price,
// the hero's own, buying and removing. During creation they are paid from `restGP`.
#include <string>
#include <vector>

#include "base/status.h"
#include "editor/purchaseline.h"
#include "editor/purchasemodel.h"

namespace ormel {

class theld;

class TManwahlModel : public TPurchaseModel {
 public:
  using TPurchaseModel::TPurchaseModel;

  /// `vliste`: the maneuvers the hero has not, that it can afford (all in free input mode), sorted.
  std::vector<TPurchaseLine> Offers(const theld& hero) const;
  /// `gliste`: the hero's maneuvers, sorted.
  std::vector<TPurchaseLine> Owned(const theld& hero) const;
  /// "löschen" for an owned maneuver: one bought during creation, or any in free input mode.
  bool DeleteEnabled(const theld& hero, int owned) const;

  TStatus Buy(theld& hero, int offer);
  /// The same for the maneuver on offer of this name; one not on offer is refused.
  TStatus Buy(theld& hero, const std::string& name);
  TStatus Remove(theld& hero, int owned);
};

}  // namespace ormel
