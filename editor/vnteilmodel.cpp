/*
 * Builds the lines of the two advantage and disadvantage lists and carries out adding, removing
 * and lowering on the hero. Owned and Offers compute their sorted lines anew on each call, and the
 * row arguments are positions in them, so a row is only good while the hero and the chosen side
 * stay unchanged. Each action finds its item through these lines and can refuse; after a change it
 * writes the journal and updates the hero's computed values. Lowering costs AP, while adding and
 * removing are free but need free input mode.
 */
#include "editor/vnteilmodel.h"

#include <algorithm>

#include "base/dialogs.h"
#include "base/sortkey.h"
#include "catalog/obcontainer.h"
#include "catalog/vn.h"
#include "editor/editorlink.h"
#include "editor/journallink.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/vnprox.h"

namespace ormel {
namespace {

// "Vorteil Eisern" / "Nachteil Goldgier (5)" for the journal.
std::string VNLabel(const twertecontainer& names, const TVN& v) {
  return std::string(StartsWith(v.id, "V_") ? "Vorteil " : "Nachteil ") + v.Description(names);
}

// The sort is stable, so lines with equal text keep their list order and a row means the same item
// on the next call.
void SortLines(std::vector<TPurchaseLine>& lines) {
  GermanStableSort(lines, [](const TPurchaseLine& l) -> const std::string& { return l.text; });
}

// The added commas make whole ids match, also at both ends: "V_GEF" is not found in
// "V_GEFX,N_ARR".
bool InList(const std::string& list, const std::string& id) { return Contains("," + list + ",", "," + id + ","); }

}  // namespace

// Level 5 reads row 16 and level 20 row 1; level 25 would give -4, so it is held at row 1.
int BadTraitPrice(int level) { return RoundUp(CostCell('G', std::max(1, 21 - level))); }

std::vector<TPurchaseLine> TVnteilModel::Owned(const theld& hero) const {
  std::vector<TPurchaseLine> out;
  // The line points at the hero's own item, not a copy, which lets Remove and LowerBadTrait work
  // on it directly.
  for (TVN& v : hero.vn.As<TVN>()) out.push_back({VNText(hero, v), &v, {}});
  SortLines(out);
  return out;
}

std::vector<TPurchaseLine> TVnteilModel::Offers(const theld& hero) const {
  std::vector<TPurchaseLine> out;
  if (!freeInput_) return out;
  const char kind = advantages_ ? 'V' : 'N';
  for (TDaten& d : catalog_.vn.As()) {
    if (d.id.empty() || d.id[0] != kind) continue;
    std::string mark;
    // An id in both lists is marked as recommended, since that list is asked first.
    if (InList(hero.empfohlen, d.id))
      mark = "++ ";
    else if (InList(hero.ungeeignet, d.id))
      mark = "-- ";
    out.push_back({mark + d.name, &d, {}});
  }
  SortLines(out);
  return out;
}

// A price of 0 also covers a row out of range, so callers need no range check of their own.
int TVnteilModel::LowerPrice(const theld& hero, int owned) const {
  const std::vector<TPurchaseLine> lines = Owned(hero);
  if (owned < 0 || owned >= static_cast<int>(lines.size())) return 0;
  const auto& v = *static_cast<TVN*>(lines[owned].item);
  return v.badTrait ? BadTraitPrice(v.level) : 0;
}

std::string TVnteilModel::LowerPriceText(const theld& hero, int owned) const {
  const int price = LowerPrice(hero, owned);
  return price > 0 ? "(" + IntToStr(price) + " AP)" : std::string();
}

// An account equal to the price is enough: 30 AP pay for a price of 30.
bool TVnteilModel::LowerEnabled(const theld& hero, int owned) const {
  const int price = LowerPrice(hero, owned);
  return price > 0 && hero.apKonto >= price;
}

TStatus TVnteilModel::Add(theld& hero, int offer) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  // Outside free input mode Offers is empty, so every row is refused below.
  const std::vector<TPurchaseLine> offers = Offers(hero);
  if (offer < 0 || offer >= static_cast<int>(offers.size())) return TStatus::Fail("Kein Vor- oder Nachteil gewählt.");
  // The details are asked for on a copy, so the answers do not end up in the catalog entry.
  TVN item;
  item.CopyFrom(*static_cast<TVN*>(offers[offer].item));
  if (!AskVNDetails(item, &hero, {catalog_, dialogs_})) return TStatus::Declined("Nicht hinzugefügt.");
  // The effects follow the item only when it was added or stepped up (not for a duplicate).
  if (!AcquireVN(hero, item)) return TStatus::Fail("\"" + item.Description(catalog_) + "\" hat der Held schon.");
  Changed();
  ApplyVNEffects(item, hero);
  RecordInJournal(editor_, hero, JournalEntry(TJournalKind::Kauf, VNLabel(catalog_, item), 0), freeInput_);
  hero.ComputeDerived();
  return TStatus::Ok();
}

TStatus TVnteilModel::Remove(theld& hero, int owned) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  if (!freeInput_) return TStatus::Fail("Löschen geht nur im freien Eingabemodus.");
  const std::vector<TPurchaseLine> lines = Owned(hero);
  if (owned < 0 || owned >= static_cast<int>(lines.size())) return TStatus::Fail("Kein Vor- oder Nachteil gewählt.");
  auto* v = static_cast<TVN*>(lines[owned].item);
  if (dialogs_.Ask("Soll der Vor-/Nachteil \"" + v->name + "\" wirklich gelöscht werden?", kJaNein, 0) != kResYes)
    return TStatus::Declined("Nicht gelöscht.");
  Changed();
  // The journal text and the undoing of the effects both read *v, so they come before RemoveVN; v
  // is not used after it.
  RecordInJournal(editor_, hero, JournalEntry(TJournalKind::Entfernung, VNLabel(catalog_, *v), 0), freeInput_);
  UndoVNEffects(*v, hero);
  RemoveVN(hero, v);
  hero.ComputeDerived();
  return TStatus::Ok();
}

TStatus TVnteilModel::LowerBadTrait(theld& hero, int owned) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  if (!LowerEnabled(hero, owned)) return TStatus::Fail("Diese Eigenschaft kann nicht gesenkt werden.");
  const int price = LowerPrice(hero, owned);
  // LowerEnabled has already turned down a bad row, so the index is in range. The item belongs to
  // the hero and outlives the temporary lines.
  auto* v = static_cast<TVN*>(Owned(hero)[owned].item);
  Changed();
  hero.apKonto -= price;
  // Written before the level drops, so that a step from 5 records 5 and 4. The price is charged in
  // free input mode too.
  RecordInJournal(editor_, hero, JournalRaise(VNLabel(catalog_, *v) + " gesenkt", v->level, v->level - 1, price),
                  false);
  v->level -= 1;
  // A trait lowered from 1 reaches 0 and leaves the hero's list.
  if (v->level <= 0) RemoveVN(hero, v);
  hero.UpdateLevel();
  return TStatus::Ok();
}

}  // namespace ormel
