#include "wizard/step4model.h"

#include <algorithm>
#include <numeric>

#include "base/dialogs.h"
#include "base/sortkey.h"
#include "catalog/zauber.h"
#include "editor/editorlink.h"
#include "editor/herochanges.h"
#include "editor/journallink.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/probe.h"

namespace ormel {

namespace {

// The index of the item in the list, or its count when it is not there.
int IndexIn(const TOBContainer& list, const TDaten* item) {
  const auto items = list.Items();
  return static_cast<int>(std::find(items.begin(), items.end(), item) - items.begin());
}

// Moves the item to `index` of the list (the others keep their order).
void MoveTo(TOBContainer& list, TDaten* item, int index) {
  std::unique_ptr<TDaten> taken = list.Detach(item);
  if (!taken) return;
  const auto items = list.Items();
  std::vector<std::unique_ptr<TDaten>> after;
  for (size_t i = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(items.size()))); i < items.size(); ++i)
    after.push_back(list.Detach(items[i]));
  list.Add(std::move(taken));
  for (auto& d : after) list.Add(std::move(d));
}

}  // namespace

namespace {

// An inactive spell is indented by two spaces. A probe "A|B" is shown as " (A - B)".
std::string SpellText(const TZauber& z) {
  std::string s = z.active ? z.name : "  " + z.name;
  if (!z.probe.empty()) {
    std::string probe = z.probe;
    ReplaceText(probe, "|", " - ", true);
    s += " (" + probe + ")";
  }
  if (z.houseSpell) s += " [H]";
  return s;
}

// The member pointer picks which pool is added up, so one function serves both the rest and the
// wissen part of refunds.
double Sum(const std::vector<TSpendingEntry>& entries, double TSpendingEntry::*part) {
  return std::accumulate(entries.begin(), entries.end(), 0.0,
                         [part](double a, const TSpendingEntry& e) { return a + e.*part; });
}

}  // namespace

// All three references are kept, so their targets must outlive the model. The mode flag is read
// afresh at each use, and spending_ is the same list the caller uses for its own raises.
TStep4Model::TStep4Model(IDialogs& dialogs, const bool& freeInputMode, TSpendingList& spending)
    : dialogs_(dialogs), freeInput_(freeInputMode), spending_(spending) {}

// Defined here because the header only forward-declares TZauber, and destroying history entries
// that own a spell needs the complete type.
TStep4Model::~TStep4Model() = default;

// ---------------------------------------------------------------------------------------------
// Showing

void TStep4Model::StartCreation(theld& hero, int freeActivations) {
  hero_ = &hero;
  creation_ = true;
  free_ = freeActivations;
  history_.Forget();
  start_.clear();
  Show();
}

void TStep4Model::ShowAP(theld& hero) {
  hero_ = &hero;
  creation_ = false;
  start_.clear();
  history_.Follow(hero);
  // In the order that adding, removing, undo and redo keep, so that taking a change back gives
  // the hero back as it was (a file written elsewhere may hold its spells in another order).
  hero.zauber.SortByName();
  Show();
}

void TStep4Model::EndCreation() {
  if (!creation_) return;
  creation_ = false;
  history_.Clear();
  start_.clear();
  hero_ = nullptr;
}

// Each call returns to the top of the list and to the normal raise mode.
void TStep4Model::Show() {
  raiseMode_ = kRaiseNormal;
  offset_ = 0;
  // The start value of a spell is the value it had when it first came to the step, so that showing
  // the form again after adding or removing a spell keeps what may still be lowered.
  for (TZauber& z : hero_->zauber.As<TZauber>()) start_.emplace(&z, TStart{z.value.current, z.active});
}

// Row 3 at offset 2 is list item 5. Callers have to expect nullptr for a row without a spell.
TZauber* TStep4Model::SpellAt(int row) const {
  if (!hero_ || row < 0 || row >= kTalentRows) return nullptr;
  return hero_->zauber.AtAs<TZauber>(offset_ + row);
}

void TStep4Model::Scroll(int offset) {
  const int count = hero_ ? hero_->zauber.count() : 0;
  // With 20 spells the largest offset is 2. The inner max keeps the upper bound at 0 for short
  // lists, since std::clamp requires it not to be below the lower one.
  offset_ = std::clamp(offset, 0, std::max(0, count - kTalentRows));
}

void TStep4Model::Wheel(bool down) { Scroll(offset_ + (down ? 1 : -1)); }

TStep4Model::TRowState TStep4Model::StateOf(const TZauber& z) const {
  const theld& h = *hero_;
  TRowState s;
  s.cost = SpellStepCost(h, z, true, raiseMode_);
  // In free input both buttons stay off and values are typed instead, but the cost is still filled
  // in.
  if (freeInput_) return s;
  const int v = z.value.current;
  if (creation_) {
    auto it = start_.find(&z);
    const int start = it != start_.end() ? it->second.value : v;
    // An active spell at 0 may be deactivated; lowering below 0 would give back points never paid.
    s.minus = start < v || (v == 0 && z.active);
  }
  s.plus = v < z.value.maximum;
  if (!s.plus) return s;
  if (creation_) {
    // Both pools count together: 2 and 3 points allow a step of cost 5 but not one of 6.
    if (h.restGP + h.wissensGP < s.cost) s.plus = false;
    // Without a free activation an inactive spell at 0 or below cannot be raised at all, not even
    // from -2 to -1.
    if (!z.active && v <= 0 && free_ <= 0) s.plus = false;
    if (h.FindVN("N_UNZ", z.id)) s.plus = false;
    // With this mark a raise from 4 to 5 is the last one possible.
    if (v > 4 && Contains(h.marken, "DIL")) s.plus = false;
  } else if (h.apKonto < s.cost) {
    s.plus = false;
  }
  return s;
}

TStep4View TStep4Model::View() const {
  TStep4View v;
  v.creation = creation_;
  v.costHeading = creation_ ? "GP" : "AP";
  v.scroll = offset_;
  v.modeButtons = !creation_;
  v.raiseMode = raiseMode_;
  v.undo = history_.CanUndo();
  v.redo = history_.CanRedo();
  if (!hero_) return v;
  const int count = hero_->zauber.count();
  v.scrollBar = count > kTalentRows;
  v.scrollMax = std::max(0, count - kTalentRows);
  for (int i = 0; i < kTalentRows; ++i) {
    const TZauber* z = SpellAt(i);
    if (!z) continue;
    const TRowState s = StateOf(*z);
    TSpellRow& r = v.rows[i];
    r.visible = true;
    r.cost = PointsText(s.cost, 3);
    r.minus = s.minus;
    r.plus = s.plus;
    r.valueEdit = freeInput_;
    r.value = z->value.current;
    r.text = SpellText(*z);
    r.style = z->active ? TNameStyle::Aktiviert : TNameStyle::Inaktiv;
    r.rep = z->representation.size() > 2 ? z->representation.substr(2, 3) : std::string();
    if (!creation_)
      if (const std::optional<TProbe> probe = SpellProbe(*hero_, *z)) r.chance = ChanceHint(*probe);
  }
  if (creation_) {
    v.activations = free_;
    v.restGP = PointsText(hero_->restGP, 4);
  }
  return v;
}

// ---------------------------------------------------------------------------------------------
// Raising, lowering, typing

THeroChanges* TStep4Model::Changes() const { return editor_ ? editor_->Changes() : nullptr; }

void TStep4Model::Changed() {
  if (THeroChanges* c = Changes()) c->Changed();
}

TStatus TStep4Model::Raise(int row) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  TZauber* zp = SpellAt(row);
  if (!zp) return TStatus::Fail("In dieser Zeile steht kein Zauber.");
  return RaiseSpell(*zp);
}

TStatus TStep4Model::RaiseSpell(TZauber& z) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  if (!hero_ || !Holds(&z)) return TStatus::Fail("Einen Zauber \"" + z.name + "\" hat der Held nicht.");
  theld& h = *hero_;
  const TRowState state = StateOf(z);
  if (!state.plus) return TStatus::Fail("\"" + z.name + "\" kann nicht gesteigert werden.");
  if (!ConfirmRaise(dialogs_, raiseMode_, z.name)) return TStatus::Declined("Nicht gesteigert.");
  Changed();
  const int c = state.cost;
  const int before = z.value.current;
  const bool activation = !(z.active || z.value.current < 0);
  if (!activation) {
    z.value.current += 1;
  } else {
    z.active = true;
    if (creation_) --free_;
  }
  if (creation_) {
    spending_.Pay(h, &z, c, true);
  } else {
    TSpellChange change;
    change.spell = &z;
    change.ap = c;
    change.value = z.value.current - before;
    change.switched = activation;
    change.journal = RecordInJournal(
        editor_, h, JournalRaise("Zauber " + z.name, before, z.value.current, c, RaiseModeName(raiseMode_)), false);
    history_.Record(std::move(change));
    h.apKonto -= c;
    h.UpdateLevel();
  }
  return TStatus::Ok();
}

TStatus TStep4Model::Lower(int row) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  TZauber* zp = SpellAt(row);
  if (!zp) return TStatus::Fail("In dieser Zeile steht kein Zauber.");
  return LowerSpell(*zp);
}

TStatus TStep4Model::LowerSpell(TZauber& z) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  if (!hero_ || !Holds(&z)) return TStatus::Fail("Einen Zauber \"" + z.name + "\" hat der Held nicht.");
  theld& h = *hero_;
  if (!creation_ || !StateOf(z).minus) return TStatus::Fail("\"" + z.name + "\" kann nicht gesenkt werden.");
  Changed();
  const int c = SpellStepCost(h, z, false, raiseMode_);
  if (z.active) {
    if (z.value.current != 0) {
      z.value.current -= 1;
    } else {
      z.active = false;
      ++free_;
    }
  } else {
    z.value.current -= 1;
  }
  if (!spending_.RefundLast(h, &z)) h.restGP += c;
  return TStatus::Ok();
}

TStatus TStep4Model::TypeValue(int row, const std::string& text) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  TZauber* z = SpellAt(row);
  if (!z) return TStatus::Fail("In dieser Zeile steht kein Zauber.");
  int n = 0;
  // Beyond the range of numbers from files counts as no number (0), as in step 3: the hero saved
  // with it could not be read again.
  const bool number = ParseFileInt(text, n);
  if (n == z->value.current) return TStatus::Ok();  // nothing to change
  if (number) Changed();
  const int before = z->value.current;
  const bool wasActive = z->active;
  z->value.current = n;
  z->active = n > 0 || (wasActive && n == 0);
  if (!creation_) {
    TSpellChange change;
    change.spell = z;
    change.value = n - before;
    change.switched = z->active != wasActive;
    change.journal = RecordInJournal(editor_, *hero_, JournalRaise("Zauber " + z->name, before, n, 0), true);
    history_.Record(std::move(change));
  }
  return TStatus::Ok();
}

int TStep4Model::NextField(int row) {
  const int count = hero_ ? hero_->zauber.count() : 0;
  // With 20 spells at offset 0, Enter in row 17 scrolls to offset 1 and stays in row 17, which now
  // shows the next spell. At the last spell nothing moves.
  if (offset_ + row + 1 >= count) return row;
  if (row + 1 < kTalentRows) return row + 1;
  ++offset_;
  return row;
}

// ---------------------------------------------------------------------------------------------
// Adding and removing

TStatus TStep4Model::SetSpell(TZauber& z, int target) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  if (!hero_ || !Holds(&z)) return TStatus::Fail("Einen Zauber \"" + z.name + "\" hat der Held nicht.");
  return StepValueTo(
      z, target, [this](TZauber& x) { return RaiseSpell(x); }, [this](TZauber& x) { return LowerSpell(x); });
}

std::vector<TZauber*> TStep4Model::RaisableSpells() const {
  std::vector<TZauber*> out;
  if (!hero_ || freeInput_) return out;
  for (TZauber* z : hero_->zauber.Items<TZauber>())
    if (StateOf(*z).plus && std::find(out.begin(), out.end(), z) == out.end()) out.push_back(z);
  return out;
}

TZauber* TStep4Model::FindSpell(const std::string& name) const {
  if (!hero_) return nullptr;
  for (TZauber* z : hero_->zauber.Items<TZauber>())
    if (z->name == name || z->id == name) return z;
  return nullptr;
}

TStatus TStep4Model::Remove(TZauber& z) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  if (!hero_ || !Holds(&z)) return TStatus::Fail("Einen Zauber \"" + z.name + "\" hat der Held nicht.");
  for (int i = 0; i < hero_->zauber.count(); ++i)
    if (hero_->zauber.AtAs<TZauber>(i) == &z) {
      Scroll(i);
      return Remove(i - offset_);
    }
  return TStatus::Fail("Einen Zauber \"" + z.name + "\" hat der Held nicht.");
}

bool TStep4Model::Holds(const TZauber* spell) const {
  for (const TZauber& z : hero_->zauber.As<TZauber>())
    if (&z == spell) return true;
  return false;
}

TStatus TStep4Model::TakeOut(TSpellChange& c) {
  theld& h = *hero_;
  if (!Holds(c.spell)) return TStatus::Fail("Den Zauber hat der Held nicht mehr.");
  if (creation_) {
    // What was paid for the spell in this step comes back, as lowering it would give it back.
    c.refunds = spending_.TakeAll(c.spell);
    h.restGP += Sum(c.refunds, &TSpendingEntry::rest);
    h.wissensGP += Sum(c.refunds, &TSpendingEntry::wissen);
    auto it = start_.find(c.spell);
    c.activationBack = c.spell->active && it != start_.end() && !it->second.active;
    if (c.activationBack) ++free_;
  }
  // Taking one out leaves the others in their order; putting it back puts it where it stood, so
  // that undo and redo give the list back exactly (a new sort could swap spells of one name).
  c.index = IndexIn(h.zauber, c.spell);
  c.owned = h.DetachSpell(c.spell);
  return TStatus::Ok();
}

TStatus TStep4Model::PutBack(TSpellChange& c) {
  theld& h = *hero_;
  if (!c.owned) return TStatus::Fail("Der Zauber ist schon zurück.");
  if (creation_) {
    const double rest = Sum(c.refunds, &TSpendingEntry::rest);
    const double wissen = Sum(c.refunds, &TSpendingEntry::wissen);
    if (h.restGP < rest || h.wissensGP < wissen)
      return TStatus::Fail("Die GP reichen nicht, um \"" + c.spell->name + "\" zurückzuholen.");
    if (c.activationBack && free_ <= 0)
      return TStatus::Fail("Für \"" + c.spell->name + "\" ist keine Aktivierung mehr frei.");
    h.restGP -= rest;
    h.wissensGP -= wissen;
    spending_.Restore(c.refunds);
    c.refunds.clear();
    if (c.activationBack) --free_;
  }
  // The hero may have changed while the spell was out: its costs and maximum are those of now.
  TZauber* back = h.AppendSpell(std::move(c.owned));
  UpdateSpellCosts(h, *back);
  MoveTo(h.zauber, back, c.index);
  return TStatus::Ok();
}

TStatus TStep4Model::Remove(int row) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  TZauber* z = SpellAt(row);
  if (!z) return TStatus::Fail("In dieser Zeile steht kein Zauber.");
  const std::string q = "Soll der Zauber \"" + z->name + "\" wirklich entfernt werden?";
  if (dialogs_.Ask(q, kJaNein, 0) != kResYes) return TStatus::Declined("Der Zauber bleibt.");
  TSpellChange change;
  change.spell = z;
  change.removed = true;
  const TStatus s = TakeOut(change);
  if (!s) return s;
  change.journal = RecordInJournal(
      editor_, *hero_, JournalEntry(TJournalKind::Entfernung, "Zauber " + change.owned->name, 0), freeInput_);
  history_.Record(std::move(change));
  Changed();
  Show();
  return TStatus::Ok();
}

TStatus TStep4Model::Added(TZauber* spell) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  if (!hero_ || !spell || !Holds(spell)) return TStatus::Fail("Kein Zauber gewählt.");
  start_[spell] = TStart{spell->value.current, spell->active};
  TSpellChange change;
  change.spell = spell;
  change.added = true;
  change.journal =
      RecordInJournal(editor_, *hero_, JournalEntry(TJournalKind::Kauf, "Zauber " + spell->name, 0), freeInput_);
  history_.Record(std::move(change));
  // Into its place by name, after the spells of the same name (the list is sorted when shown).
  const std::string key = NameSortKey(spell->name);
  int place = 0;
  for (const TZauber& z : hero_->zauber.As<TZauber>())
    if (&z != spell && NameSortKey(z.name) <= key) ++place;
  MoveTo(hero_->zauber, spell, place);
  Changed();
  Show();
  return TStatus::Ok();
}

// ---------------------------------------------------------------------------------------------
// Raise modes and history

void TStep4Model::ToggleSpecial() { raiseMode_ = ToggledRaiseMode(raiseMode_, kRaiseSpecial); }
void TStep4Model::ToggleSelfStudy() { raiseMode_ = ToggledRaiseMode(raiseMode_, kRaiseSelfStudy); }

TStatus TStep4Model::Apply(TSpellChange& c, int sign) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  TStatus s;
  if (c.added)
    s = sign > 0 ? PutBack(c) : TakeOut(c);
  else if (c.removed)
    s = sign > 0 ? TakeOut(c) : PutBack(c);
  else if (!Holds(c.spell))
    s = TStatus::Fail("Den Zauber hat der Held nicht mehr.");
  if (!s) return s;
  if (sign < 0)
    TakeFromJournal(editor_, c.journal);
  else
    RestoreToJournal(editor_, c.journal);
  if (!c.added && !c.removed) {
    if (c.switched) c.spell->active = !c.spell->active;
    c.spell->value.current += sign * c.value;
    hero_->apKonto -= sign * c.ap;
    hero_->UpdateLevel();
  }
  Changed();
  return TStatus::Ok();
}

TStatus TStep4Model::Undo() {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  return history_.Undo(hero_ != nullptr, [this](TSpellChange& c, int sign) { return Apply(c, sign); });
}

TStatus TStep4Model::Redo() {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  return history_.Redo(hero_ != nullptr, [this](TSpellChange& c, int sign) { return Apply(c, sign); });
}

}  // namespace ormel
