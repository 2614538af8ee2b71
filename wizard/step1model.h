#pragma once
// Step 1 of hero creation: race, culture and up to three professions chosen from the template
// index, the GP total with its cost rules, and going on with the chosen templates loaded.
#include <array>
#include <string>
#include <vector>

#include "base/status.h"
#include "wizard/rkpindex.h"

namespace ormel {

struct TRunWide;
struct TWizardState;

/// The five choice kinds of step 1, numbered as the rules count them.
enum class TStep1Kind : int { Rasse = 1, Kultur = 2, Profession = 3, Zweitprofession = 4, Drittprofession = 5 };

/// One node of the tree: a category, a bare template name, or an entry that can be chosen.
struct TStep1Node {
  std::string text;
  int entry = -1;  ///< index into the list of the current kind; -1 for a node that carries nothing
  std::vector<TStep1Node> children;
};

/// The summary beside the tree, ready to show.
struct TStep1Summary {
  std::array<std::string, 5> lines;  ///< race, culture, professions 1 to 3
  int total = 0;                     ///< the template GP total
  std::string surchargeNote;         ///< "" or "(+5 GP für breitgefächerte Bildung)"
  bool canGoOn = false;              ///< "Weiter zum nächsten Schritt >>" enabled
  bool secondVisible = false;        ///< "Zweitprofession": button, caption and line
  bool thirdVisible = false;         ///< "Drittprofession": button, caption and line
};

/// The state of step 1 and what the user can do there. The chosen templates go into the wizard
/// state; the GP budget, the start directory and the test mode are the run-wide values given.
class TStep1Model {
 public:
  TStep1Model(TWizardState& wizard, TRunWide& run) : wizard_(wizard), run_(run) {}

  /// Reads the index below the start directory (in test mode test\rkpindex2.dat first, when it
  /// exists) and starts over with its entries. Fails with the reason when the index cannot be read.
  TStatus Open();
  /// Starts over with these entries: slots empty (in test mode the first race, culture and
  /// profession preselected), the budget text from the run-wide budget, race the current kind.
  void Open(TRKPLists lists);
  /// Leaving step 1: the entry lists and the slots are emptied.
  void Close();
  /// Leaving step 1 without going on: also the wizard state is emptied, so nothing stays behind.
  void Abandon();

  TStep1Kind Kind() const { return kind_; }
  /// A choice button: that kind becomes current (its tree is shown).
  void ChooseKind(TStep1Kind kind) { kind_ = kind; }
  /// The entries of the current kind (the professions for kinds 3 to 5).
  const std::vector<TRKPInfo>& Entries() const { return EntriesOf(kind_); }
  const TRKPLists& Lists() const { return lists_; }
  /// The tree of the current kind.
  std::vector<TStep1Node> Tree() const;
  /// The entry in the slot of the current kind, or -1.
  int SelectedEntry() const { return slots_[SlotOf(kind_)]; }
  /// The entry in a slot (0 race, 1 culture, 2 to 4 professions 1 to 3), or none.
  const TRKPInfo* Chosen(int slot) const;

  /// A click on a tree node that carries an entry: the entry goes into the slot of the current
  /// kind, with the rules for time-consuming professions, first professions and "Schelm".
  TStatus Pick(int entry);

  const TStep1Summary& Summary() const { return summary_; }
  const std::string& BudgetText() const { return budgetText_; }
  void SetBudgetText(std::string text) { budgetText_ = std::move(text); }

  /// "Weiter zum nächsten Schritt >>": reads the budget text into the GP budget, loads the
  /// chosen templates into the wizard state and applies the elf and dwarf rules. On failure
  /// nothing is handed on and the reason says why ("Die Start-GP sind nicht korrekt").
  TStatus GoOn();
  /// Set once GoOn succeeded: step 1 is left for step 2a.
  bool Weiter() const { return weiter_; }

 private:
  static int SlotOf(TStep1Kind kind) { return static_cast<int>(kind) - 1; }
  const std::vector<TRKPInfo>& EntriesOf(TStep1Kind kind) const;
  std::string Line(int slot, int cost) const;
  int ProfessionCost(int slot) const;
  void UpdateSummary();

  TWizardState& wizard_;
  TRunWide& run_;
  TRKPLists lists_;
  std::array<int, 5> slots_{-1, -1, -1, -1, -1};
  TStep1Kind kind_ = TStep1Kind::Rasse;
  TStep1Summary summary_;
  std::string budgetText_;
  bool weiter_ = false;
};

}  // namespace ormel
