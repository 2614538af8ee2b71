#pragma once
// Special ability rules: AP price, display line, acquisition with series step-up and refunds,
// removal, and the adjusted prerequisite of feature knowledge.
#include <string>

namespace ormel {

class theld;
class TSF;
class TVoraussetzung;
class twertecontainer;

/// AP price of the ability for the hero. Prospective prices a purchase not yet made (counting every
/// held item of the same kind); otherwise a held item (counting only those before it).
int SFCost(const theld& hero, const TSF& item, bool prospective);
/// The display line of a held ability.
std::string SFText(const theld& hero, const TSF& item);
/// Adds a copy, steps a numbered series up (returning the held lower item for the caller to
/// remove) or refunds a duplicate (into verfuegbareGP when `refund` is set).
TSF* AcquireSF(theld& hero, const TSF& item, bool refund);
/// Removes and frees a held ability (and its ritual-knowledge talent).
void RemoveSF(theld& hero, TSF* item);
/// The item's prerequisite; for "SF_MERK" its "KL" comparisons are adjusted in place first.
/// None when the item carries no prerequisite.
TVoraussetzung* SFPrerequisite(const theld& hero, TSF& item, bool prospective);
/// Why an ability is listed red: "Voraussetzung nicht erfüllt: " and the prerequisite as the
/// catalog names it, and for one a template gave (`item.fixed`) that the template gives it.
std::string SFUnmetReason(const twertecontainer& names, const TSF& item, const TVoraussetzung* prerequisite);

}  // namespace ormel
