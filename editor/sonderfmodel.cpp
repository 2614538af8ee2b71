#include "editor/sonderfmodel.h"

#include <memory>

#include "base/dialogs.h"
#include "catalog/sf.h"
#include "catalog/voraussetzung.h"
#include "editor/editorlink.h"
#include "editor/journallink.h"
#include "rules/held.h"
#include "rules/sfdetails.h"
#include "rules/sfrules.h"

namespace ormel {
namespace {

// The prerequisite an offer is judged by: for feature knowledge it depends on the abilities the
// hero holds, so it is adjusted on a copy and the catalog stays as it was.
std::unique_ptr<TSF> OfferCopy(const TSF& item) {
  auto copy = std::make_unique<TSF>();
  copy->CopyFrom(item);
  return copy;
}

}  // namespace

void TSonderfModel::Shown() {
  if (category_ == 0) category_ = 'A';
}

std::vector<TPurchaseLine> TSonderfModel::Offers(const theld& hero) const {
  std::vector<TPurchaseLine> out;
  if (!purchase_) return out;
  for (TSF* s : catalog_.sf.SFsOfCategory(std::string(1, category_))) {
    if (!SFOnOffer(s->id, hero)) continue;
    const std::unique_ptr<TSF> copy = OfferCopy(*s);
    const int price = SFCost(hero, *copy, true);
    std::string line = s->name + (price == 0 ? ": x AP" : ": " + IntToStr(price) + " AP");
    std::string hint;
    if (const TVoraussetzung* p = SFPrerequisite(hero, *copy, true); !hero.PrereqMet(p))
      hint = SFUnmetReason(catalog_, *copy, p);
    else if (hero.apKonto < price)
      hint = "Zu wenig AP: " + IntToStr(price) + " AP nötig, " + IntToStr(hero.apKonto) + " AP auf dem Konto";
    if (!hint.empty()) line += "%";
    out.push_back({line, s, hint});
  }
  return out;
}

std::vector<TPurchaseLine> TSonderfModel::Owned(const theld& hero) const {
  std::vector<TPurchaseLine> out;
  for (TSF* s : hero.sf.Items<TSF>()) {
    if (!StartsWith(s->id, "SF")) continue;
    std::string line = SFText(hero, *s);
    std::string hint;
    if (const TVoraussetzung* p = SFPrerequisite(hero, *s, false); !hero.PrereqMet(p)) {
      line += "%";
      hint = SFUnmetReason(catalog_, *s, p);
    }
    out.push_back({line, s, hint});
  }
  return out;
}

std::string TSonderfModel::OfferPrerequisite(const theld& hero, int offer) const {
  const std::vector<TPurchaseLine> offers = Offers(hero);
  if (offer < 0 || offer >= static_cast<int>(offers.size())) return {};
  const std::unique_ptr<TSF> copy = OfferCopy(*static_cast<TSF*>(offers[offer].item));
  const TVoraussetzung* p = SFPrerequisite(hero, *copy, true);
  return p ? p->DisplayText(catalog_) : std::string();
}

std::string TSonderfModel::OwnedPrerequisite(theld& hero, int owned) const {
  const std::vector<TPurchaseLine> lines = Owned(hero);
  if (owned < 0 || owned >= static_cast<int>(lines.size())) return {};
  const TVoraussetzung* p = SFPrerequisite(hero, *static_cast<TSF*>(lines[owned].item), false);
  return p ? p->DisplayText(catalog_) : std::string();
}

TStatus TSonderfModel::Buy(theld& hero, int offer) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  const std::vector<TPurchaseLine> offers = Offers(hero);
  if (offer < 0 || offer >= static_cast<int>(offers.size())) return TStatus::Fail("Keine Sonderfertigkeit gewählt.");
  const TPurchaseLine& line = offers[offer];
  if (line.Red() && !freeInput_) return TStatus::Fail("\"" + line.item->name + "\" kann der Held nicht erwerben.");
  TSF item;
  item.CopyFrom(*static_cast<TSF*>(line.item));
  if (!AskSFDetails(item, &hero, {catalog_, dialogs_})) return TStatus::Declined("Nicht erworben.");
  int price = 0;
  if (!freeInput_) {
    price = SFCost(hero, item, true);
    if (hero.apKonto < price) return TStatus::Fail(kMsgNotEnoughAP);
  }
  const int before = hero.sf.count();
  TSF* lower = AcquireSF(hero, item, false);
  if (!lower && hero.sf.count() == before) {
    // the hero holds it already (the same details, or the last stage of its series): nothing to pay
    return TStatus::Fail("\"" + item.Description(catalog_) + "\" hat der Held schon.");
  }
  if (lower) RemoveSF(hero, lower);
  hero.apKonto -= price;
  RecordInJournal(editor_, hero, JournalEntry(TJournalKind::Kauf, "SF " + item.Description(catalog_), price),
                  freeInput_);
  Changed();
  // Sorted before the values are computed: a prerequisite may depend on the place in the list
  // ("Merkmalskenntnis" asks for more KL for each one held before it), and a hero file keeps the
  // sorted order, so the hero in memory is the hero read back.
  hero.sf.SortByName();
  hero.ComputeDerived();
  return TStatus::Ok();
}

TStatus TSonderfModel::Remove(theld& hero, int owned) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  if (!freeInput_) return TStatus::Fail("Löschen geht nur im freien Eingabemodus.");
  const std::vector<TPurchaseLine> lines = Owned(hero);
  if (owned < 0 || owned >= static_cast<int>(lines.size())) return TStatus::Fail("Keine Sonderfertigkeit gewählt.");
  auto* s = static_cast<TSF*>(lines[owned].item);
  if (dialogs_.Ask("Soll die SF \"" + s->name + "\" wirklich gelöscht werden?", kJaNein, 0) != kResYes)
    return TStatus::Declined("Nicht gelöscht.");
  Changed();
  RecordInJournal(editor_, hero, JournalEntry(TJournalKind::Entfernung, "SF " + s->Description(catalog_), 0),
                  freeInput_);
  RemoveSF(hero, s);
  hero.ComputeDerived();
  return TStatus::Ok();
}

}  // namespace ormel
