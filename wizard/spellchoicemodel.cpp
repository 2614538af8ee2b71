/*
 * Narrows the catalog's spells to a list, tracks the selected spell and one of its representation
 * entries, and copies that choice into a hero. Show and the filter setters run Fill, which
 * rebuilds the list and drops both selections. Select then takes a row of that list and
 * SelectRepresentation a row of the entries still offered, so the spell has to be selected first.
 * Choose reads both selections and checks the hero again before adding anything.
 */
#include "wizard/spellchoicemodel.h"

#include <algorithm>

#include "base/dialogs.h"
#include "base/sortkey.h"
#include "catalog/obcontainer.h"
#include "catalog/tables.h"
#include "catalog/zauber.h"
#include "rules/costs.h"
#include "rules/held.h"

namespace ormel {
namespace {

// Skips a two-character prefix: "P_ABC" gives "ABC", and a code of two characters or fewer gives
// an empty text.
std::string Letters(const std::string& code) { return code.size() > 2 ? code.substr(2, 3) : std::string(); }

bool HasFeature(const TZauber& z, const std::string& code) {
  for (const std::string& f : Split(z.features, '&'))
    if (f == code) return true;
  return false;
}

}  // namespace

TSpellChoiceModel::TSpellChoiceModel(const twertecontainer& catalog, const TCatalogTables& tables, IDialogs& dialogs)
    : catalog_(catalog), tables_(tables), dialogs_(dialogs) {}

std::vector<std::string> TSpellChoiceModel::RepresentationChoices() const {
  std::vector<std::string> out{kNoFilter};
  for (const TMarke& r : tables_.repr) out.push_back(Letters(r.code));
  std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) { return GermanLess(a, b); });
  return out;
}

std::vector<std::string> TSpellChoiceModel::SpreadChoices() { return {kNoFilter, "2", "3", "4", "5", "6", "7"}; }

std::vector<std::string> TSpellChoiceModel::FeatureChoices() const {
  std::vector<std::string> out{kNoFilter};
  for (const TMerkmal& m : tables_.merkmale) out.push_back(m.name);
  return out;
}

void TSpellChoiceModel::Show(const theld* hero) {
  // The pointer is kept, not owned: the hero must outlive its use by Fill and
  // OfferedRepresentations.
  hero_ = hero;
  if (repr_ < 0) repr_ = 0;
  if (spread_ < 0) spread_ = 0;
  if (feature_ < 0) feature_ = 0;
  Fill();
}

void TSpellChoiceModel::SetRepresentation(int index) {
  repr_ = index;
  Fill();
}
void TSpellChoiceModel::SetSpread(int index) {
  spread_ = index;
  Fill();
}
void TSpellChoiceModel::SetFeature(int index) {
  feature_ = index;
  Fill();
}

void TSpellChoiceModel::Fill() {
  spells_.clear();
  selected_ = -1;
  selectedRep_ = -1;
  // The index counts the sorted choices, so the same list is built again to turn it back into
  // letters.
  const std::vector<std::string> reprs = RepresentationChoices();
  const std::string r = repr_ > 0 && repr_ < static_cast<int>(reprs.size()) ? reprs[repr_] : std::string();
  // Index 1 stands for "2", so n is 2; index 6 gives 7.
  const int n = std::max(spread_, 0) + 1;  // "---" counts as 1
  // Choice 1 is table entry 0 because "---" comes first; an index out of range means no feature
  // filter.
  const std::string feature =
      feature_ > 0 && feature_ <= static_cast<int>(tables_.merkmale.size()) ? tables_.merkmale[feature_ - 1].code : "";
  for (const TZauber& spell : catalog_.zauber.As<TZauber>()) {
    const TZauber* z = &spell;
    if (!r.empty()) {
      if (!z->KnownIn("P_" + r, n)) continue;
    } else if (n > 1) {
      // One entry that is wide enough keeps the spell: with n = 4, spreads 2 and 5 pass. A spell
      // without entries is dropped.
      if (std::none_of(z->representations.begin(), z->representations.end(),
                       [n](const TSubRep& s) { return s.spread >= n; }))
        continue;
    }
    if (!feature.empty() && !HasFeature(*z, feature)) continue;
    // all_of is true for an empty list, so without the first test a spell with no entries would
    // count as fully held.
    if (hero_ && !z->representations.empty() &&
        std::all_of(z->representations.begin(), z->representations.end(),
                    [&](const TSubRep& s) { return Held(*hero_, *z, s); }))
      continue;
    spells_.push_back(z);
  }
}

std::vector<std::string> TSpellChoiceModel::SpellLines() const {
  std::vector<std::string> out;
  for (const TZauber* z : spells_) out.push_back(z->name);
  return out;
}

void TSpellChoiceModel::Select(int index) {
  // Later methods test only for a negative index before they use it, so a bad one must become -1
  // here.
  selected_ = index >= 0 && index < static_cast<int>(spells_.size()) ? index : -1;
  selectedRep_ = -1;
}

std::string TSpellChoiceModel::LearntAs(const TSubRep& entry) { return entry.as.empty() ? entry.rep : entry.as; }

// Both id and representation must match; the same spell held in another representation does not
// count.
bool TSpellChoiceModel::Held(const theld& hero, const TZauber& spell, const TSubRep& entry) const {
  const std::string repr = LearntAs(entry);
  for (const TZauber& z : hero.zauber.As<TZauber>())
    if (z.id == spell.id && z.representation == repr) return true;
  return false;
}

std::vector<int> TSpellChoiceModel::OfferedRepresentations() const {
  std::vector<int> out;
  if (selected_ < 0) return out;
  const auto& entries = spells_[selected_]->representations;
  for (size_t i = 0; i < entries.size(); ++i)
    if (!hero_ || !Held(*hero_, *spells_[selected_], entries[i])) out.push_back(static_cast<int>(i));
  return out;
}

std::vector<std::string> TSpellChoiceModel::RepresentationLines() const {
  std::vector<std::string> out;
  for (int i : OfferedRepresentations()) {
    const TSubRep& s = spells_[selected_]->representations[i];
    std::string line = Letters(s.rep);
    if (!s.as.empty()) line += "(" + Letters(s.as) + ")";
    out.push_back(line + ": " + IntToStr(s.spread));
  }
  return out;
}

void TSpellChoiceModel::SelectRepresentation(int index) {
  const std::vector<int> offered = OfferedRepresentations();
  selectedRep_ = index >= 0 && index < static_cast<int>(offered.size()) ? offered[index] : -1;
}

std::vector<std::string> TSpellChoiceModel::FeatureLines() const {
  std::vector<std::string> out;
  if (selected_ < 0) return out;
  for (const std::string& f : Split(spells_[selected_]->features, '&')) out.push_back(catalog_.DisplayName(f));
  return out;
}

TResult<TZauber*> TSpellChoiceModel::Choose(theld& hero) {
  std::string message;
  if (selected_ < 0) message = kMsgNoSpell;
  // Without a spell no entry can be selected either, so both messages appear, on separate lines.
  if (selectedRep_ < 0) message += std::string("\n") + kMsgNoRepresentation;
  if (!message.empty()) return TStatus::Fail(message);
  const TZauber& chosen = *spells_[selected_];
  const TSubRep& rep = chosen.representations[selectedRep_];
  // The hero passed in may differ from the one shown, and the selection stays after a choice, so a
  // second call must be refused here.
  if (Held(hero, chosen, rep))
    return TStatus::Fail("Den Zauber \"" + chosen.name + "\" kennt der Held in dieser Repräsentation schon.");
  TZauber* z = hero.AddSpellCopy(chosen.id);
  if (!z) return TStatus::Fail("Den Zauber \"" + chosen.name + "\" kennt der Katalog nicht.");
  z->representation = LearntAs(rep);
  UpdateSpellCosts(hero, *z);
  return z;
}

}  // namespace ormel
