#pragma once
// Step 4 of hero creation, "Zauber": the hero's spells eighteen rows at a time, activated, raised
// and lowered from the talent points that step 3 also spends, spells added through the spell
// choice and removed; and the same window in AP mode beside the hero editor.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/status.h"
#include "wizard/spending.h"
#include "wizard/step3model.h"

namespace ormel {

class IDialogs;
class IEditorLink;
class THeroChanges;
class TZauber;
class theld;

/// One row of step 4 as the window shows it.
struct TSpellRow {
  bool visible = false;
  std::string cost;
  bool minus = false;
  bool plus = false;
  bool valueEdit = false;
  int value = 0;
  std::string text;  ///< `zau`
  TNameStyle style = TNameStyle::Inaktiv;
  std::string rep;     ///< the three characters of the representation from the third on
  std::string chance;  ///< AP mode: the chance of the spell's probe without difficulty
};

/// Everything step 4 shows.
struct TStep4View {
  bool creation = false;
  std::string costHeading;  ///< "GP" during creation, "AP" afterwards
  std::array<TSpellRow, kTalentRows> rows;
  bool scrollBar = false;
  int scrollMax = 0;
  int scroll = 0;
  int activations = 0;  ///< "Zu aktivierende Zauber"
  std::string restGP;
  bool modeButtons = false;
  int raiseMode = kRaiseNormal;
  bool undo = false;
  bool redo = false;
};

/// One change that "<<UNDO" takes back. Raises and typed values (AP mode), and spells added or
/// removed (both modes). A spell out of the hero is owned by its entry.
struct TSpellChange {
  TZauber* spell = nullptr;
  int ap = 0;
  int value = 0;
  bool switched = false;
  bool added = false;
  bool removed = false;
  uint64_t journal = 0;  ///< the journal entry it recorded (0: none)
  std::unique_ptr<TZauber> owned;
  int index = 0;  ///< where the spell stood in the list when it was taken out
  /// Creation mode: the points that taking the spell out gave back, and whether it gave back a
  /// free activation; putting it back takes them again.
  std::vector<TSpendingEntry> refunds;
  bool activationBack = false;
};

/// The state of step 4 and its actions.
class TStep4Model {
 public:
  TStep4Model(IDialogs& dialogs, const bool& freeInputMode, TSpendingList& spending);
  ~TStep4Model();

  void SetEditor(IEditorLink* editor) { editor_ = editor; }

  /// Creation mode, beside step 3: the free activations it gives and the start values.
  void StartCreation(theld& hero, int freeActivations);
  /// AP mode on the editor's hero; the history stays while the hero stays the same.
  void ShowAP(theld& hero);
  /// Creation ends (finished or abandoned): the history of added and removed spells goes.
  void EndCreation();

  theld* Hero() const { return hero_; }
  bool Creation() const { return creation_; }
  TStep4View View() const;
  TZauber* SpellAt(int row) const;
  void Scroll(int offset);
  void Wheel(bool down);
  int ScrollOffset() const { return offset_; }

  TStatus Raise(int row);
  TStatus Lower(int row);
  /// The same addressed by the hero's spell, wherever its row stands; a spell the hero does not
  /// hold is refused.
  TStatus RaiseSpell(TZauber& spell);
  TStatus LowerSpell(TZauber& spell);
  /// "+" or "-" one step at a time until the spell stands active on `target`.
  TStatus SetSpell(TZauber& spell, int target);
  /// The hero's spells whose "+" shows, in list order.
  std::vector<TZauber*> RaisableSpells() const;
  /// The hero's spell of this name or ID, or none.
  TZauber* FindSpell(const std::string& nameOrId) const;
  TStatus TypeValue(int row, const std::string& text);
  /// Enter in the value field of `row`: the next row, scrolling by one spell after the last row.
  int NextField(int row);
  /// A click on the spell's text: asks, then takes the spell out (points and activation come back
  /// in creation mode).
  TStatus Remove(int row);
  /// The same for the hero's spell, wherever its row stands.
  TStatus Remove(TZauber& spell);
  /// The spell choice has given the hero this spell.
  TStatus Added(TZauber* spell);

  void ToggleSpecial();
  void ToggleSelfStudy();
  int RaiseMode() const { return raiseMode_; }
  TStatus Undo();
  TStatus Redo();
  int FreeActivations() const { return free_; }
  int HistorySize() const { return static_cast<int>(history_.Changes().size()); }
  int Cursor() const { return history_.Cursor(); }

 private:
  struct TRowState {
    bool minus = false;
    bool plus = false;
    int cost = 0;
  };
  TRowState StateOf(const TZauber& z) const;
  void Show();
  /// The change notice of the hero being worked on (the editor's); none without an editor.
  THeroChanges* Changes() const;
  /// The hero has changed: told to the windows that show it once the action is over.
  void Changed();
  bool Holds(const TZauber* spell) const;
  TStatus TakeOut(TSpellChange& change);
  TStatus PutBack(TSpellChange& change);
  TStatus Apply(TSpellChange& change, int sign);

  IDialogs& dialogs_;
  const bool& freeInput_;
  TSpendingList& spending_;
  IEditorLink* editor_ = nullptr;
  theld* hero_ = nullptr;
  bool creation_ = false;
  int offset_ = 0;
  int raiseMode_ = kRaiseNormal;
  int free_ = 0;
  struct TStart {
    int value = 0;
    bool active = false;
  };
  std::unordered_map<const TZauber*, TStart> start_;
  TChangeHistory<TSpellChange> history_;
};

}  // namespace ormel
