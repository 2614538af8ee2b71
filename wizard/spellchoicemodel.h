#pragma once
// The spell choice "Zauberwahl" (`Tzwahl`): the catalog's spells through three filters, the
// representations and features of the clicked spell, and the hero's copy of the chosen one.
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class IDialogs;
class TZauber;
class theld;
struct TSubRep;
class twertecontainer;
struct TCatalogTables;

inline constexpr const char* kNoFilter = "---";
inline constexpr const char* kMsgNoSpell = "Kein Zauber gewählt!";
inline constexpr const char* kMsgNoRepresentation = "Keine Repräsentation gewählt!";

/// The dialog's state: the filters, the list they let through and the selections.
class TSpellChoiceModel {
 public:
  TSpellChoiceModel(const twertecontainer& catalog, const TCatalogTables& tables, IDialogs& dialogs);

  /// `rfilter`: "---" and the representations' three letters, sorted.
  std::vector<std::string> RepresentationChoices() const;
  /// `vfilter`: "---", "2" ... "7".
  static std::vector<std::string> SpreadChoices();
  /// `mfilter`: "---" and the feature names in table order.
  std::vector<std::string> FeatureChoices() const;

  /// Showing the dialog for a hero (none: every spell): no selection; a filter without a choice
  /// becomes "---". What the hero holds in a representation is not offered in it again.
  void Show(const theld* hero = nullptr);
  /// A filter changed (index into its choices); the list is filled anew and the selection goes.
  void SetRepresentation(int index);
  void SetSpread(int index);
  void SetFeature(int index);
  int Representation() const { return repr_; }
  int Spread() const { return spread_; }
  int Feature() const { return feature_; }

  /// `liste`: the spells passing the filters, in catalog order.
  const std::vector<const TZauber*>& Spells() const { return spells_; }
  std::vector<std::string> SpellLines() const;
  /// A click on a spell of the list (-1: none).
  void Select(int index);
  int Selected() const { return selected_; }
  /// `rliste`: one line per representation entry of the selected spell that the hero does not
  /// hold it in; SelectRepresentation counts these lines.
  std::vector<std::string> RepresentationLines() const;
  void SelectRepresentation(int index);
  int SelectedRepresentation() const { return selectedRep_; }
  /// `ZapLabel7`: the selected spell's features, one per line.
  std::vector<std::string> FeatureLines() const;

  /// A double click or "OK": the hero gets a copy of the selected spell in the selected
  /// representation. Without a selection the message is shown and nothing is added; a spell the
  /// hero holds in that representation already is refused.
  TResult<TZauber*> Choose(theld& hero);

 private:
  void Fill();
  /// The representation the hero learns the spell in through this entry.
  static std::string LearntAs(const TSubRep& entry);
  /// The hero holds the spell in the representation of this entry.
  bool Held(const theld& hero, const TZauber& spell, const TSubRep& entry) const;
  /// The indices of the selected spell's representation entries that are offered.
  std::vector<int> OfferedRepresentations() const;

  const twertecontainer& catalog_;
  const TCatalogTables& tables_;
  IDialogs& dialogs_;
  const theld* hero_ = nullptr;
  int repr_ = -1;
  int spread_ = -1;
  int feature_ = -1;
  std::vector<const TZauber*> spells_;
  int selected_ = -1;
  int selectedRep_ = -1;
};

}  // namespace ormel
