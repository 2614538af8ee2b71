#pragma once
// The special abilities dialog "Sonderfertigkeiten" (`Tsonderf`): the abilities on offer by
// category with their AP prices, the hero's own abilities, buying and removing.
#include <string>
#include <vector>

#include "base/status.h"
#include "editor/purchaseline.h"
#include "editor/purchasemodel.h"

namespace ormel {

class TSF;
class theld;

/// The category buttons and the letters they choose.
struct TSFCategory {
  const char* name;
  const char* caption;
  char letter;
};
inline constexpr TSFCategory kSFCategories[] = {{"katA", "Allgemein", 'A'}, {"katK", "Kampf allg.", 'K'},
                                                {"katO", "Offensiv", 'O'},  {"katD", "Defensiv", 'D'},
                                                {"katM", "Magie", 'M'},     {"katR", "Rituale", 'R'}};

inline constexpr const char* kMsgNotEnoughAP = "Nicht genug AP-Guthaben!";

class TSonderfModel : public TPurchaseModel {
 public:
  using TPurchaseModel::TPurchaseModel;

  /// Purchase mode (the editor) or overview mode (beside step 3 of the wizard).
  void SetPurchaseMode(bool purchase) { purchase_ = purchase; }
  bool PurchaseMode() const { return purchase_; }
  /// Showing the window: "Allgemein" unless a category was chosen already.
  void Shown();
  void ChooseCategory(char letter) { category_ = letter; }
  char Category() const { return category_; }
  /// "löschen" is enabled exactly in free input mode.
  bool DeleteEnabled() const { return freeInput_; }

  /// `vliste`: the catalog abilities of the category on offer, in catalog order (purchase mode).
  std::vector<TPurchaseLine> Offers(const theld& hero) const;
  /// `bliste`: the hero's special abilities ("SF..."), in list order.
  std::vector<TPurchaseLine> Owned(const theld& hero) const;
  /// The prerequisites as text: of an offer as adjusted for buying it, of an owned ability as held.
  std::string OfferPrerequisite(const theld& hero, int offer) const;
  std::string OwnedPrerequisite(theld& hero, int owned) const;

  /// A double click on an offer.
  TStatus Buy(theld& hero, int offer);
  /// "löschen" on an owned ability (free input mode only).
  TStatus Remove(theld& hero, int owned);

 private:
  bool purchase_ = true;
  char category_ = 0;
};

}  // namespace ormel
