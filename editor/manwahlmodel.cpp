/*
 * Decides which maneuvers can be bought or deleted and carries out both on the hero. Offers and
 * Owned return sorted lines that point at the maneuvers; Buy and Remove build the same list again
 * and look up the index in it. An index is therefore valid only for the hero state and mode its
 * list was made from.
 */
#include "editor/manwahlmodel.h"

#include <algorithm>

#include "base/dialogs.h"
#include "base/sortkey.h"
#include "catalog/manoever.h"
#include "catalog/obcontainer.h"
#include "editor/editorlink.h"
#include "editor/journallink.h"
#include "rules/held.h"

namespace ormel {
namespace {

void SortLines(std::vector<TPurchaseLine>& lines) {
  GermanStableSort(lines, [](const TPurchaseLine& l) -> const std::string& { return l.text; });
}

}  // namespace

std::vector<TPurchaseLine> TManwahlModel::Offers(const theld& hero) const {
  std::vector<TPurchaseLine> out;
  const double account = hero.generierung ? hero.restGP : hero.apKonto;
  for (TManoever& m : catalog_.manoever.As<TManoever>()) {
    if (hero.Has(m.id)) continue;
    const int price = hero.ManeuverCost(m.id);
    // A price equal to the account is still affordable: with 5 points a maneuver for 5 is offered,
    // one for 6 only in free input mode.
    if (price > account && !freeInput_) continue;
    out.push_back({m.name + " (" + IntToStr(price) + (hero.generierung ? " GP)" : " AP)"), &m, {}});
  }
  SortLines(out);
  return out;
}

std::vector<TPurchaseLine> TManwahlModel::Owned(const theld& hero) const {
  std::vector<TPurchaseLine> out;
  for (TManoever& m : hero.manoever.As<TManoever>()) {
    std::string line = m.name;
    if (hero.generierung && !m.fixed) line += " (" + IntToStr(hero.ManeuverCost(m.id)) + " GP)";
    out.push_back({line, &m, {}});
  }
  SortLines(out);
  return out;
}

bool TManwahlModel::DeleteEnabled(const theld& hero, int owned) const {
  const std::vector<TPurchaseLine> lines = Owned(hero);
  // A list without a selection passes -1, which ends here like an index past the end.
  if (owned < 0 || owned >= static_cast<int>(lines.size())) return false;
  return freeInput_ || (hero.generierung && !static_cast<TManoever*>(lines[owned].item)->fixed);
}

TStatus TManwahlModel::Buy(theld& hero, const std::string& name) {
  // The name is turned into an index of the sorted offers, which the other overload then builds
  // again. If two offers share a name, the first one is bought.
  const std::vector<TPurchaseLine> offers = Offers(hero);
  for (size_t i = 0; i < offers.size(); ++i)
    if (offers[i].item && offers[i].item->name == name) return Buy(hero, static_cast<int>(i));
  return TStatus::Fail("Das Manöver \"" + name + "\" wird nicht angeboten (schon erworben, oder zu teuer).");
}

TStatus TManwahlModel::Buy(theld& hero, int offer) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  const std::vector<TPurchaseLine> offers = Offers(hero);
  if (offer < 0 || offer >= static_cast<int>(offers.size())) return TStatus::Fail("Kein Manöver gewählt.");
  const auto& m = *static_cast<TManoever*>(offers[offer].item);
  // Read once before the hero changes, so the amount charged and the amount handed to the journal
  // are the same.
  const int price = hero.ManeuverCost(m.id);
  hero.AddManeuverCopy(m);
  Changed();
  // During creation the price is taken in free input mode as well, so 5 points minus a price of 6
  // leave -1. After creation free input leaves the account and the level alone.
  if (hero.generierung) {
    hero.restGP -= price;
  } else if (!freeInput_) {
    hero.apKonto -= price;
    hero.UpdateLevel();
  }
  RecordInJournal(editor_, hero, JournalEntry(TJournalKind::Kauf, "Manöver " + m.name, price), freeInput_);
  return TStatus::Ok();
}

TStatus TManwahlModel::Remove(theld& hero, int owned) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  if (!DeleteEnabled(hero, owned)) return TStatus::Fail("Dieses Manöver kann nicht gelöscht werden.");
  // The list is a temporary and gone after this statement; the pointer goes to the maneuver
  // itself, not into the list.
  auto* m = static_cast<TManoever*>(Owned(hero)[owned].item);
  if (dialogs_.Ask("Soll das Manöver \"" + m->name + "\" wirklich gelöscht werden?", kJaNein, 0) != kResYes)
    return TStatus::Declined("Nicht gelöscht.");
  Changed();
  // during creation the points come back to the talent points; AP are not given back
  if (hero.generierung) hero.restGP += hero.ManeuverCost(m->id);
  // The entry takes its text from the maneuver, so it is made before the maneuver is handed over
  // for removal.
  RecordInJournal(editor_, hero, JournalEntry(TJournalKind::Entfernung, "Manöver " + m->name, 0), freeInput_);
  hero.RemoveManeuver(m);
  return TStatus::Ok();
}

}  // namespace ormel
