#pragma once
// The maneuver dialog "Waffenlose Manöver" (`Tmanwahl`): the maneuvers on offer with their price,
// the hero's own, buying and removing. During creation they are paid from `restGP`.
#include <string>
#include <vector>

#include "catalog/status.h"
#include "editor/purchaselines.h"

namespace ormel {

class IDialogs;
class IEditorLink;
class theld;
class twertecontainer;

class TManwahlModel {
 public:
  TManwahlModel(const twertecontainer& catalog, IDialogs& dialogs, const bool& freeInputMode);
  void SetEditor(IEditorLink* editor) { editor_ = editor; }

  /// `vliste`: the maneuvers the hero has not, that it can afford (all in free input mode), sorted.
  std::vector<TPurchaseLine> Offers(const theld& hero) const;
  /// `gliste`: the hero's maneuvers, sorted.
  std::vector<TPurchaseLine> Owned(const theld& hero) const;
  /// "löschen" for an owned maneuver: one bought during creation, or any in free input mode.
  bool DeleteEnabled(const theld& hero, int owned) const;

  TStatus Buy(theld& hero, int offer);
  TStatus Remove(theld& hero, int owned);

 private:
  const twertecontainer& catalog_;
  IDialogs& dialogs_;
  const bool& freeInput_;
  IEditorLink* editor_ = nullptr;
};

}  // namespace ormel
