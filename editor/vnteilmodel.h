#pragma once
// The dialog "Vor-/Nachteile" (`Tvnteil`): the hero's advantages and disadvantages, adding and
// removing them in free input mode, and lowering a bad trait for AP.
#include <string>
#include <vector>

#include "base/status.h"
#include "editor/purchaseline.h"
#include "editor/purchasemodel.h"

namespace ormel {

class theld;

inline constexpr const char* kVNLegend = "++: empfohlen,  --: ungeeignet";

class TVnteilModel : public TPurchaseModel {
 public:
  using TPurchaseModel::TPurchaseModel;

  /// "Vorteile" (true) or "Nachteile" is pressed; showing the window presses "Vorteile".
  void ShowAdvantages(bool advantages) { advantages_ = advantages; }
  bool Advantages() const { return advantages_; }
  bool DeleteEnabled() const { return freeInput_; }

  /// `vnliste`: the hero's advantages and disadvantages, sorted.
  std::vector<TPurchaseLine> Owned(const theld& hero) const;
  /// `vliste`: empty outside free input mode; else the catalog's advantages or disadvantages,
  /// marked "++ " (recommended) or "-- " (unsuited), sorted.
  std::vector<TPurchaseLine> Offers(const theld& hero) const;

  /// The AP price of lowering an owned item that is a bad trait (0 for any other item).
  int LowerPrice(const theld& hero, int owned) const;
  /// The label beside "Schlechte Eigenschaft senken": "(" price " AP)", or empty.
  std::string LowerPriceText(const theld& hero, int owned) const;
  bool LowerEnabled(const theld& hero, int owned) const;

  TStatus Add(theld& hero, int offer);
  TStatus Remove(theld& hero, int owned);
  TStatus LowerBadTrait(theld& hero, int owned);

 private:
  bool advantages_ = true;
};

/// The AP price of lowering a bad trait at `level` by one: column "G" at row 21 - level (at least
/// row 1), rounded up.
int BadTraitPrice(int level);

}  // namespace ormel
