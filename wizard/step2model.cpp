/*
 * Edits the attributes, advantages, disadvantages and special abilities of the hero in the wizard
 * state. Show comes first: it merges the templates' prerequisites and resets the selections.
 * Changing an attribute or a level, buying an advantage or dropping an item alters the hero,
 * recomputes the derived values and asks Check, which either removes what lost its prerequisites
 * or has the caller take the change back. Refresh then refills the attribute figures and marks the
 * two list panels stale, to be filled at their next use. GoOn tests the final limits. The methods
 * addressed by item look up a row and run the same row-based actions.
 */
#include "wizard/step2model.h"

#include <algorithm>
#include <memory>

#include "base/dialogs.h"
#include "base/runwide.h"
#include "base/sortkey.h"
#include "base/textutil.h"
#include "catalog/sf.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"
#include "rules/held.h"
#include "rules/sfdetails.h"
#include "rules/sfrules.h"
#include "rules/typ.h"
#include "rules/vnprox.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

// One letter per special-ability group. The string serves both as the test for a valid group and
// as the order in which FindSFOffer and BuySF search the groups.
constexpr const char kGroups[] = "AKODMR";

void SortLines(std::vector<TStep2Line>& lines) {
  // The German order of the sorted lists.
  GermanStableSort(lines, [](const TStep2Line& l) -> const std::string& { return l.text; });
}

// A number with its sign: "+2", "-1"; 0 as "0", or as "+0" when `zeroWithPlus`.
std::string Signed(int n, bool zeroWithPlus = false) {
  std::string text = IntToStr(n);
  if (n > 0 || (zeroWithPlus && n == 0)) text.insert(text.begin(), '+');
  return text;
}

// The separator goes in only before a second or later entry, so the list neither starts nor ends
// with one.
void Join(std::string& list, const std::string& text, const char* separator) {
  if (!list.empty()) list += separator;
  list += text;
}

int ModifierSum(const TWert& w) { return w.profession + w.culture + w.race + w.modifier; }

// Compares addresses and does not look into `item`, so it can also be asked about a selection
// whose item has already left the list.
int IndexOf(const TOBContainer& list, const TDaten* item) {
  const auto items = list.Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == item) return static_cast<int>(i);
  return -1;
}

// The item last in the list goes back to `index`: the items standing from there on are taken out
// and appended again after it, so that the order of the list is what it was before.
void MoveLastTo(TOBContainer& list, int index) {
  // With A, B, C, X and index 1, B and C are detached, leaving A, X, and are then appended: A, X,
  // B, C. An index that is negative or already the last place changes nothing. The pointers are
  // copied into `after` first because Detach changes the list being walked.
  const auto items = list.Items();
  if (index < 0 || index >= static_cast<int>(items.size()) - 1) return;
  std::vector<TDaten*> after(items.begin() + index, items.end() - 1);
  std::vector<std::unique_ptr<TDaten>> taken;
  for (TDaten* d : after) taken.push_back(list.Detach(d));
  for (auto& d : taken) list.Add(std::move(d));
}

// Acquires the item and applies its effects when it came in: an item that the rules turn into a
// refund (held already, or its opposite held) brings no effects.
TVN* Take(theld& hero, const TVN& item) {
  TVN* got = AcquireVN(hero, item);
  if (got) ApplyVNEffects(item, hero);
  return got;
}

// Compares whole entries between commas, so a code that is merely part of a longer one does not
// count as listed.
bool CodeListed(const std::string& codes, const std::string& code) {
  for (const std::string& c : Split(codes, ','))
    if (c == code) return true;
  return false;
}

// The derived values of the panel, in the order of their labels.
constexpr int kDerivedRows[9] = {kMR, kLEP, kAUP, kASP, kKEP, kATBAS, kPABAS, kFKBAS, kINI};

// The attribute an advantage like "V_HEI" names in its detail, or -1.
int NamedAttribute(const TVN& v) {
  const int i = WertIndexOf(v.detail1);
  return i >= kMU && i <= kSO ? i : -1;
}

}  // namespace

TStep2Model::TStep2Model(const twertecontainer& catalog, TWizardState& wizard, const TRunWide& run, IDialogs& dialogs)
    : catalog_(catalog), wizard_(wizard), run_(run), dialogs_(dialogs) {}

TStep2Model::~TStep2Model() = default;

theld* TStep2Model::Hero() const { return wizard_.held.get(); }

// Null until Show has built it; callers have to allow for that.
TVoraussetzung* TStep2Model::Combined() const { return wizard_.voraussetzung.get(); }

int TStep2Model::AttributeLimit() const { return AttributeGPLimit(run_.GPBudget, run_.ProzentEigenschaftenGP); }

int TStep2Model::RestGP() const { return Hero() ? Hero()->gpKonto : 0; }

TStatus TStep2Model::Show(char group) {
  // The first profession is the sign that step 1 was completed; culture and race may be null and
  // are tested where they are used.
  if (!Hero() || !wizard_.professionen[0])
    return TStatus::Fail("Es gibt keinen Helden in Erschaffung: die Heldenerschaffung beginnt mit Schritt 1.");
  theld& h = *Hero();
  // A zero character or a letter outside kGroups falls back to group A.
  group_ = group && Contains(kGroups, std::string(1, group)) ? group : 'A';
  weiter_ = false;

  // The combined prerequisite: professions 1 to 3, culture, race, as their files gave them.
  std::vector<const TTyp*> templates;
  for (const auto& p : wizard_.professionen)
    if (p) templates.push_back(p.get());
  templates.push_back(wizard_.kultur.get());
  templates.push_back(wizard_.rasse.get());
  std::string combined;
  for (const TTyp* t : templates) {
    const std::string source = t && t->voraussetzungen ? t->voraussetzungen->text : std::string();
    // Empty sources are skipped so that no "&" stands without a term on both sides: a profession
    // with "X", a culture without a prerequisite and a race with "Y" give "X&Y".
    if (!source.empty()) Join(combined, source, "&");
  }
  wizard_.voraussetzung = std::make_unique<TVoraussetzung>(combined);

  // The marks of all templates.
  h.marken.clear();
  for (const auto& p : wizard_.professionen)
    if (p) h.marken += p->marken;
  for (const TTyp* t : {wizard_.kultur.get(), wizard_.rasse.get()})
    if (t && !t->marken.empty()) h.marken += "," + t->marken;
  h.RebuildLists();

  // What the professions drop: every held advantage or disadvantage of those codes.
  for (const auto& p : wizard_.professionen) {
    if (!p) continue;
    for (const std::string& id : Split(p->wegfallend, '|')) {
      if (id.empty()) continue;
      // The search is repeated after each removal because the hero may hold several items of one
      // code, for instance with different details. The effects are undone while the item still
      // exists; after RemoveVN the pointer must not be used.
      while (TVN* v = h.FindVN(id)) {
        UndoVNEffects(*v, h);
        RemoveVN(h, v);
      }
    }
  }

  // The selections are left from whatever was shown before and may point to items of another hero
  // or to ones just removed, so they are cleared before Refresh.
  selectedVN_ = nullptr;
  selectedSF_ = nullptr;
  selectedOffer_ = -1;
  status_.clear();
  disadvantages_ = false;
  h.aufruestGP = 0;
  panel_ = TStep2Panel::Basis;
  Refresh();
  return TStatus::Ok();
}

void TStep2Model::ShowPanel(TStep2Panel panel) {
  panel_ = panel;
  Refresh();
}

// -------------------------------------------------------------------------------------------------
// Refreshing what the window shows

void TStep2Model::Refresh() {
  theld* h = Hero();
  if (!h) return;
  // The order matters: FillBasis copies the current values and GP sums from the hero, so both
  // recalculations come before it. The advantage and special-ability lists are only marked stale,
  // which spares pricing the whole catalog after every change.
  h->ComputeDerived();
  h->GPBalance();
  FillBasis();
  vnStale_ = true;
  sfStale_ = true;
}

// Fills the lists on demand, also from const accessors, hence the const_cast. Code that uses
// vnHeld_, vnOffer_ or vnControls_ after a Refresh has to call this first, or it works with rows
// from before the change.
void TStep2Model::EnsureVN() const {
  if (!vnStale_ || !Hero()) return;
  auto* self = const_cast<TStep2Model*>(this);
  self->vnStale_ = false;
  self->FillVN();
}

void TStep2Model::EnsureSF() const {
  if (!sfStale_ || !Hero()) return;
  auto* self = const_cast<TStep2Model*>(this);
  self->sfStale_ = false;
  self->FillSF();
}

// Returns the comma-separated codes that the combined prerequisite reports as unmet; it is empty
// when there is no combined prerequisite. FillBasis uses it to colour attributes red, SetMinimum
// to decide what to raise.
std::string TStep2Model::FailingCodes(bool ignoreTalents) const {
  std::string reasons;
  if (const TVoraussetzung* p = Combined()) p->IsMetWithReasons(*Hero(), ignoreTalents, reasons);
  return reasons;
}

// The bought base and the modified current value are limited separately: a base of 13 may go to 14
// only if the current value plus 1 stays within the maximum. SO stops at a base of 12 and is
// exempt from the GP limit for attributes. Points already spent must be below that limit, not
// equal to it.
bool TStep2Model::CanRaise(int i) const {
  const TWert& w = Hero()->werte[i];
  if (w.base >= (i == kSO ? 12 : 14) || w.current + 1 > w.maximum) return false;
  return i == kSO || Hero()->eigenschaftsGP < AttributeLimit();
}

// The counterpart of CanRaise: a base of 9 may drop to 8 but no lower, SO may drop to 1, and the
// current value must not fall below its minimum.
bool TStep2Model::CanLower(int i) const {
  const TWert& w = Hero()->werte[i];
  return w.base > (i == kSO ? 1 : 8) && w.current - 1 >= w.minimum;
}

void TStep2Model::FillBasis() {
  const theld& h = *Hero();
  TStep2Basis& b = basis_;
  b.eigenschaftsGP = h.eigenschaftsGP;
  b.nachteilsGP = h.nachteilsGP;
  b.schlechteEigenschaftenGP = h.schlechteEigenschaftenGP;
  b.limits = {"(max. " + IntToStr(AttributeLimit()) + "):", "(max. " + IntToStr(run_.MaxNachteilGP) + "):",
              "(max. " + IntToStr(run_.MaxSchlechteEigenschaftenGP) + "):"};
  const std::string failing = FailingCodes(false);
  for (int i = kMU; i <= kSO; ++i) {
    const TWert& w = h.werte[i];
    TStep2Attribute& a = b.attributes[i];
    a.base = w.base;
    a.value = w.current;
    a.valueLook = CodeListed(failing, kWertCodes[i]) ? TStep2Look::Red : TStep2Look::Value;
    const int mod = ModifierSum(w);
    a.modifier = Signed(mod);
    a.modifierLook = mod != 0 ? TStep2Look::Value : TStep2Look::Grey;
    a.plus = CanRaise(i);
    a.minus = CanLower(i);
  }
  for (int k = 0; k < 9; ++k) {
    const TWert& w = h.werte[kDerivedRows[k]];
    const int mod = ModifierSum(w);
    // The spell points of a hero who is no spellcaster are shown as "--", whatever number was
    // computed for them. The hint writes a zero modifier as "+0", while the attribute rows write
    // it as "0".
    b.derived[k].text = kDerivedRows[k] == kASP && !h.IsSpellcaster() ? "--" : IntToStr(w.current);
    b.derived[k].hint = "Grundw.: " + IntToStr(w.base) + ", Mod.: " + Signed(mod, true);
  }
  const TVoraussetzung* combined = Combined();
  b.prerequisite = combined ? combined->DisplayText(catalog_) : std::string();
}

void TStep2Model::FillVN() {
  const theld& h = *Hero();
  vnHeld_.clear();
  for (TVN& v : h.vn.As<TVN>()) vnHeld_.push_back({VNText(h, v), &v, {}});
  SortLines(vnHeld_);
  // The selection is kept by item, not by row, so it survives re-sorting; it is dropped once the
  // item has left the hero.
  if (selectedVN_ && IndexOf(h.vn, selectedVN_) < 0) selectedVN_ = nullptr;

  vnOffer_.clear();
  const char kind = disadvantages_ ? 'N' : 'V';
  for (TVN& item : catalog_.vn.As<TVN>()) {
    if (item.id.empty() || item.id[0] != kind || !VNOnOffer(item.id, h)) continue;
    const TVN* v = &item;
    const int cost = VNCost(h, v->id, {});
    // A cost of 0 is shown as "x GP", and an item with a divisor gets a plus behind its price: a
    // cost of 5 reads "5 GP+".
    std::string text = v->name + ": " + (cost == 0 ? "x GP" : IntToStr(cost) + " GP" + (v->divisor > 0 ? "+" : ""));
    // The mark is put in front before sorting, so it belongs to the sort text. An item listed as
    // both recommended and unsuitable gets "++", since that is tested first.
    if (Contains(h.empfohlen, v->id))
      text = "++ " + text;
    else if (Contains(h.ungeeignet, v->id))
      text = "-- " + text;
    vnOffer_.push_back({text, &item, {}});
  }
  SortLines(vnOffer_);
  UpdateVNControls();
}

int TStep2Model::UnfixedCost(const std::string& id, const std::string& detail1) const {
  // The price as for an item the hero bought himself: the template's gift of the item is set aside.
  const theld& h = *Hero();
  // An item with the same detail is preferred over one that merely shares the code. The flag is
  // switched off on the held item itself for the length of the VNCost call, so it must be restored
  // before returning, although the method is const.
  TVN* held = h.FindVN(id, detail1);
  if (!held) held = h.FindVN(id);
  const bool fixed = held && held->fixed;
  if (fixed) held->fixed = false;
  const int cost = VNCost(h, id, detail1);
  if (fixed) held->fixed = true;
  return cost;
}

// Decides which buttons apply to the selected item. Everything is reset first, so without a
// selection nothing is allowed; RaiseVN, LowerVN and UpgradeVN rely on that instead of testing the
// selection on its own.
void TStep2Model::UpdateVNControls() {
  vnControls_ = {};
  const TVN* v = selectedVN_;
  if (!v) return;
  TStep2VNControls& c = vnControls_;
  c.loeschen = !v->fixed;
  // Level 0 marks an item without levels, so neither button applies. Lowering stops at the higher
  // of startLevel and lowerLimit. An item fixed by a template can be raised only if it is a bad
  // trait.
  c.minus = v->level != 0 && !v->gift && v->level - 1 >= v->startLevel && v->level - 1 >= v->lowerLimit;
  c.plus = v->level != 0 && !v->gift && v->level + 1 <= v->maxLevel && !(v->fixed && !v->badTrait);
  c.wert = c.minus || c.plus;
  if (v->fixed && !v->upgrade.empty()) {
    c.aufruesten = true;
    // The user pays the difference between the two prices, and never gets points back: 12 against
    // 7 costs 5, while 7 against 12 costs 0.
    c.upgradePrice = std::max(0, UnfixedCost(v->upgrade, {}) - UnfixedCost(v->id, v->detail1));
    c.aufruestenText = "aufrüsten (" + IntToStr(c.upgradePrice) + ")";
  }
}

void TStep2Model::FillSF() {
  theld& h = *Hero();
  sfOffer_.clear();
  for (TSF* s : catalog_.sf.SFsOfCategory(std::string(1, group_))) {
    if (Contains(s->id, "SF_ZAUS") || !SFOnOffer(s->id, h)) continue;
    const int ap = SFCost(h, *s, true);
    // The price comes in AP and is shown in GP at 50 AP to the GP, so 100 AP read "2 GP". As in
    // the advantage list, 0 appears as "x GP".
    std::string text = s->name + ": " + (ap == 0 ? "x GP" : IntToStr(RoundUp(ap / 50.0)) + " GP");
    std::string hint;
    if (const TVoraussetzung* p = SFPrerequisite(h, *s, true); !h.PrereqMet(p, true)) {
      // The percent sign at the end marks an entry whose prerequisite is not met; the hint tells
      // why. Such an entry stays in the list, but BuySF refuses it.
      text += "%";
      hint = SFUnmetReason(catalog_, *s, p);
    }
    sfOffer_.push_back({text, s, hint});
  }
  SortLines(sfOffer_);
  // The offer is remembered as a row number, so it has to be dropped when the refilled list has
  // become shorter than that.
  if (selectedOffer_ >= static_cast<int>(sfOffer_.size())) selectedOffer_ = -1;

  sfHeld_.clear();
  for (TSF* s : h.sf.Items<TSF>()) {
    if (!StartsWith(s->id, "SF")) continue;
    std::string text = SFText(h, *s);
    std::string hint;
    if (const TVoraussetzung* p = SFPrerequisite(h, *s, false); !h.PrereqMet(p, true)) {
      text += "%";
      hint = SFUnmetReason(catalog_, *s, p);
    }
    sfHeld_.push_back({text, s, hint});
  }
  if (selectedSF_ && IndexOf(h.sf, selectedSF_) < 0) selectedSF_ = nullptr;
}

// -------------------------------------------------------------------------------------------------
// The check after a change

TStep2Failing ItemsLosingPrerequisites(theld& h) {
  TStep2Failing out;
  const int s = h.werte[kSO].current;
  // Half the width of the band around SO in which the level of V_VER must lie. With SO at 7 the
  // levels 2 to 12 are valid, and with V_SOZ 0 to 14.
  const int k = h.Has("V_SOZ") ? 7 : 5;
  for (TVN* v : h.vn.Items<TVN>()) {
    if (v->fixed) continue;
    const int attribute = NamedAttribute(*v);
    const bool invalid = !VNConditionsMet(*v, h) || (v->id == "V_VER" && (v->level < s - k || v->level > s + k)) ||
                         (v->id == "V_ARV" && s < v->level) ||
                         (v->id == "V_HEI" && attribute >= 0 && h.werte[attribute].base < 14) ||
                         (v->id == "N_MIE" && attribute >= 0 && h.werte[attribute].base > 8) ||
                         (v->id == "N_NIM" && h.werte[kMR].current < 0);
    if (invalid) out.vns.push_back(v);
  }
  for (TSF* sf : h.sf.Items<TSF>()) {
    if (!sf->fixed && !h.PrereqMet(SFPrerequisite(h, *sf, false), true)) out.sfs.push_back(sf);
  }
  return out;
}

// True means the hero may stay as he is, either because nothing lost its prerequisite or because
// the user agreed to lose the listed items, which are then removed. False means nothing was
// touched and the caller must take its own change back. The derived values must be current before
// the call, since the conditions read them.
bool TStep2Model::Check() {
  theld& h = *Hero();
  const TStep2Failing failing = ItemsLosingPrerequisites(h);
  const std::vector<TVN*>& vns = failing.vns;
  const std::vector<TSF*>& sfs = failing.sfs;
  if (vns.empty() && sfs.empty()) return true;

  std::string list;
  for (const TVN* v : vns) Join(list, VNText(h, *v), ", ");
  for (const TSF* sf : sfs) Join(list, SFText(h, *sf), ", ");
  if (dialogs_.Ask(std::string(kCheckWarning) + "\n" + list, kOKAbbruch, 0) != kResOK) return false;
  for (TVN* v : vns) {
    UndoVNEffects(*v, h);
    RemoveVN(h, v);
  }
  for (TSF* sf : sfs) RemoveSF(h, sf);
  // The removed effects may have changed values, so they are computed again before the caller goes
  // on.
  h.ComputeDerived();
  return true;
}

// -------------------------------------------------------------------------------------------------
// The attribute panel

bool TStep2Model::ChangeBase(int i, int delta) {
  theld& h = *Hero();
  h.werte[i].base += delta;
  h.ComputeDerived();
  const bool kept = Check();
  if (!kept) {
    h.werte[i].base -= delta;
    h.ComputeDerived();
  }
  Refresh();
  return kept;
}

// Ok means that the step was allowed, not that it was kept: the user may have declined it in
// Check. Who needs to know compares the value before and after, as SetAttribute does.
TStatus TStep2Model::Raise(int i) {
  if (!Hero() || i < kMU || i > kSO) return TStatus::Fail("Diese Eigenschaft gibt es nicht.");
  if (!CanRaise(i)) return TStatus::Fail(std::string(kAttributes[i].name) + " kann nicht weiter gesteigert werden.");
  ChangeBase(i, +1);
  return TStatus::Ok();
}

TStatus TStep2Model::Lower(int i) {
  if (!Hero() || i < kMU || i > kSO) return TStatus::Fail("Diese Eigenschaft gibt es nicht.");
  if (!CanLower(i)) return TStatus::Fail(std::string(kAttributes[i].name) + " kann nicht weiter gesenkt werden.");
  ChangeBase(i, -1);
  return TStatus::Ok();
}

TStatus TStep2Model::SetMinimum() {
  if (!Hero()) return TStatus::Fail("Es gibt keinen Helden in Erschaffung.");
  Refresh();
  for (int i = kMU; i <= kSO; ++i) {
    // The failing codes are determined anew after each raise, so an attribute goes up only until
    // its code is no longer reported: if a prerequisite asks for 12 and the value is 10, two
    // raises follow and the third test ends the loop.
    for (int raises = 0; CodeListed(FailingCodes(true), kWertCodes[i]); ++raises) {
      // Raised as far as "+" may raise it by hand, and at most ten times.
      if (raises >= 10 || !CanRaise(i)) return TStatus::Fail("Voraussetzung ist nicht zu erfüllen!");
      // "Abbruch" in the check ends the whole setting: the user keeps what stands.
      if (!ChangeBase(i, +1)) return TStatus::Ok();
    }
  }
  return TStatus::Ok();
}

// -------------------------------------------------------------------------------------------------
// The advantage panel

void TStep2Model::ShowDisadvantages(bool disadvantages) {
  disadvantages_ = disadvantages;
  Refresh();
}

int TStep2Model::SelectedVN() const {
  EnsureVN();
  for (size_t i = 0; i < vnHeld_.size(); ++i)
    if (vnHeld_[i].item == selectedVN_) return static_cast<int>(i);
  return -1;
}

// A row outside the list clears the selection, whereas SelectSF ignores such a row. The controls
// are updated here because no Refresh follows.
void TStep2Model::SelectVN(int row) {
  EnsureVN();
  selectedVN_ = row >= 0 && row < static_cast<int>(vnHeld_.size()) ? static_cast<TVN*>(vnHeld_[row].item) : nullptr;
  UpdateVNControls();
}

TStatus TStep2Model::BuyVN(int row) {
  EnsureVN();
  if (!Hero() || row < 0 || row >= static_cast<int>(vnOffer_.size()))
    return TStatus::Fail("Bitte einen Eintrag der Liste wählen.");
  theld& h = *Hero();
  TVN item;
  // The questions fill in details on a copy, so the catalog entry stays as it is and declining
  // leaves no trace.
  item.CopyFrom(*static_cast<const TVN*>(vnOffer_[row].item));
  if (!AskVNDetails(item, &h, {catalog_, dialogs_})) return TStatus::Ok();  // declined: nothing is acquired
  // The item count and the old level tell later whether the purchase added an item or went into
  // one already held. In the first case taking it back removes the item, in the second it restores
  // the level.
  const int before = h.vn.count();
  TVN* held = h.FindVN(item.id, item.detail1);
  const int oldLevel = held ? held->level : 0;
  TVN* got = Take(h, item);
  h.ComputeDerived();
  // What the purchase changed may cost another item its prerequisite (or this one its own, as a
  // "Niedrige Magieresistenz" that takes MR below 0): the same check as for an attribute; declined,
  // the purchase goes back.
  if (got && !Check()) {
    UndoVNEffects(item, h);
    if (h.vn.count() > before)
      RemoveVN(h, got);
    else
      got->level = oldLevel;
    h.ComputeDerived();
  }
  Refresh();
  return TStatus::Ok();
}

// A level up or down, checked as an attribute change is: declined, the level goes back.
void TStep2Model::ChangeVNLevel(int delta) {
  theld& h = *Hero();
  TVN* v = selectedVN_;
  // The effects depend on the level, so they are undone at the old level and applied at the new
  // one. Changing the level in between is what keeps the two in balance. The callers have checked
  // vnControls_, which guarantees a selected item.
  UndoVNEffects(*v, h);
  v->level += delta;
  ApplyVNEffects(*v, h);
  h.ComputeDerived();
  // When the user agrees, Check may have removed this very item, so `v` is used again only in the
  // declined case.
  if (!Check()) {
    UndoVNEffects(*v, h);
    v->level -= delta;
    ApplyVNEffects(*v, h);
    h.ComputeDerived();
  }
  Refresh();
}

TStatus TStep2Model::RaiseVN() {
  EnsureVN();
  if (!vnControls_.plus) return TStatus::Fail("Der Wert kann nicht gesteigert werden.");
  ChangeVNLevel(+1);
  return TStatus::Ok();
}

TStatus TStep2Model::LowerVN() {
  EnsureVN();
  if (!vnControls_.minus) return TStatus::Fail("Der Wert kann nicht gesenkt werden.");
  ChangeVNLevel(-1);
  return TStatus::Ok();
}

TStatus TStep2Model::DropVN() {
  EnsureVN();
  TVN* v = selectedVN_;
  if (!v) return TStatus::Fail("Bitte zuerst einen Vor- oder Nachteil wählen.");
  if (v->fixed)
    return TStatus::Fail("\"" + v->name + "\" ist von einer Vorlage gegeben und kann nicht gelöscht werden.");
  theld& h = *Hero();
  // Position and copy are taken before the removal, because the item itself cannot be used
  // afterwards and both are needed to put it back.
  const int index = IndexOf(h.vn, v);
  TVN copy;
  copy.CopyFrom(*v);
  UndoVNEffects(*v, h);
  RemoveVN(h, v);
  selectedVN_ = nullptr;
  h.ComputeDerived();
  // A special ability (or another item) may have needed it: the same check as for a special ability.
  if (!Check()) {
    if (TVN* back = Take(h, copy)) {
      // The returned item stands at the end of the list and goes back to its old position, after
      // which the derived list is rebuilt to match the new order.
      MoveLastTo(h.vn, index);
      h.RebuildVNList();
      selectedVN_ = back;
    }
  }
  Refresh();
  return TStatus::Ok();
}

TStatus TStep2Model::UpgradeVN() {
  EnsureVN();
  TVN* v = selectedVN_;
  if (!vnControls_.aufruesten || !v) return TStatus::Fail("Dieser Vor-/Nachteil kann nicht aufgerüstet werden.");
  const TVN* upgrade = catalog_.FindVN(v->upgrade);
  if (!upgrade) return TStatus::Fail("Die Aufrüstung \"" + v->upgrade + "\" gibt es im Katalog nicht.");
  if (dialogs_.Ask("Wirklich aufrüsten (kann nicht rückgängig gemacht werden) ?", kJaNein, 0) != kResYes)
    return TStatus::Ok();
  theld& h = *Hero();
  TVN item;
  item.CopyFrom(*upgrade);
  // The upgrade is as fixed as the item it replaces, so DropVN will refuse it later.
  item.fixed = true;
  if (!AskVNDetails(item, &h, {catalog_, dialogs_})) return TStatus::Ok();
  // Charged only after both questions, so declining either one costs nothing. The price was worked
  // out by UpdateVNControls while the old item was still held; it could not be determined the same
  // way after the exchange.
  h.aufruestGP += vnControls_.upgradePrice;
  // The old item's effects leave with it, the new one's come with it.
  UndoVNEffects(*v, h);
  RemoveVN(h, v);
  selectedVN_ = Take(h, item);
  Refresh();
  return TStatus::Ok();
}

// -------------------------------------------------------------------------------------------------
// The special-ability panel

void TStep2Model::ShowGroup(char group) {
  if (!Contains(kGroups, std::string(1, group))) return;
  group_ = group;
  selectedOffer_ = -1;
  Refresh();
  // The rows must belong to the new group before the first one is clicked; Refresh alone only
  // marks them stale.
  EnsureSF();
  if (!sfOffer_.empty())
    ClickSFOffer(0);
  else
    status_.clear();
}

int TStep2Model::SelectedSF() const {
  EnsureSF();
  for (size_t i = 0; i < sfHeld_.size(); ++i)
    if (sfHeld_[i].item == selectedSF_) return static_cast<int>(i);
  return -1;
}

void TStep2Model::ClickSFOffer(int row) {
  EnsureSF();
  if (row < 0 || row >= static_cast<int>(sfOffer_.size())) return;
  // An offered and a held special ability are never selected together: choosing one side clears
  // the other, here and in SelectSF. The status line shows the prerequisite from the catalog,
  // while SelectSF shows the one SFPrerequisite finds for this hero.
  selectedOffer_ = row;
  selectedSF_ = nullptr;
  const auto* s = static_cast<const TSF*>(sfOffer_[row].item);
  const TVoraussetzung* p = s->prerequisite.get();
  status_ = "Voraussetzungen: " + (p && !p->Empty() ? p->DisplayText(catalog_) : std::string("keine"));
}

void TStep2Model::SelectSF(int row) {
  EnsureSF();
  if (row < 0 || row >= static_cast<int>(sfHeld_.size())) return;
  selectedOffer_ = -1;
  selectedSF_ = static_cast<TSF*>(sfHeld_[row].item);
  const TVoraussetzung* p = SFPrerequisite(*Hero(), *selectedSF_, false);
  status_ = "Vorauss.: " + (p && !p->Empty() ? p->DisplayText(catalog_) : std::string("keine"));
}

bool TStep2Model::CanDropSF() const {
  EnsureSF();
  return selectedSF_ && !selectedSF_->fixed;
}

TStatus TStep2Model::BuySF(int row) {
  EnsureSF();
  if (!Hero() || row < 0 || row >= static_cast<int>(sfOffer_.size()))
    return TStatus::Fail("Bitte einen Eintrag der Liste wählen.");
  theld& h = *Hero();
  auto* offered = static_cast<TSF*>(sfOffer_[row].item);
  // A red entry cannot be taken: its prerequisite (talents aside) is not met.
  if (!h.PrereqMet(SFPrerequisite(h, *offered, true), true))
    return TStatus::Fail("Die Voraussetzungen für \"" + offered->name + "\" sind nicht erfüllt.");
  TSF item;
  item.CopyFrom(*offered);
  if (!AskSFDetails(item, &h, {catalog_, dialogs_})) return TStatus::Ok();  // declined: nothing is acquired
  // If AcquireSF returns an item, the new one takes its place and that item is removed from the
  // hero.
  if (TSF* lower = AcquireSF(h, item, true)) RemoveSF(h, lower);
  Refresh();
  return TStatus::Ok();
}

TStatus TStep2Model::DropSF() {
  EnsureSF();
  TSF* s = selectedSF_;
  if (!s) return TStatus::Fail("Bitte zuerst eine Sonderfertigkeit wählen.");
  if (s->fixed)
    return TStatus::Fail("\"" + s->name + "\" ist von einer Vorlage gegeben und kann nicht gelöscht werden.");
  theld& h = *Hero();
  const int index = IndexOf(h.sf, s);
  TSF copy;
  copy.CopyFrom(*s);
  RemoveSF(h, s);
  selectedSF_ = nullptr;
  h.ComputeDerived();
  if (!Check()) {
    // Back where it stood, without a refund: the prices of a kind follow the order of the list.
    AcquireSF(h, copy, false);
    MoveLastTo(h.sf, index);
    h.RebuildSFList();
    // After the move the restored ability stands at its old index; it is a new object, so the
    // selection has to be fetched from the list again.
    selectedSF_ = h.sf.AtAs<TSF>(index);
  }
  Refresh();
  return TStatus::Ok();
}

// -------------------------------------------------------------------------------------------------
// Going on and leaving

TStatus TStep2Model::GoOn() {
  if (!Hero()) return TStatus::Fail("Es gibt keinen Helden in Erschaffung.");
  Refresh();
  const theld& h = *Hero();
  const TVoraussetzung* combined = Combined();
  std::string failure;
  // Only the first failure is reported. Disadvantages may reach their limits exactly, but the GP
  // account must be exactly 0, so unspent points hold the user back just as a debt does.
  if (h.nachteilsGP > run_.MaxNachteilGP)
    failure = "Durch Nachteile dürfen nicht mehr als " + IntToStr(run_.MaxNachteilGP) + " GP erworben werden!";
  else if (combined && !combined->IsMet(h, false))
    failure = "Alle Voraussetzungen müssen erfüllt sein!";
  else if (h.schlechteEigenschaftenGP > run_.MaxSchlechteEigenschaftenGP)
    failure = "Durch schlechte Eigenschaften dürfen nicht mehr als " + IntToStr(run_.MaxSchlechteEigenschaftenGP) +
              " GP erworben werden!";
  else if (h.gpKonto != 0)
    failure = "Das GP-Konto muss genau auf 0 stehen!";
  if (!failure.empty()) {
    if (!run_.TestMode) return TStatus::Fail(failure);
    dialogs_.Ask(failure, kBtnOK, 0);  // test mode: told, and on all the same
  }
  weiter_ = true;
  return TStatus::Ok();
}

bool TStep2Model::AskAbandon() {
  if (dialogs_.Ask("Soll die Generierung abgebrochen werden?", kJaNein, 0) != kResYes) return false;
  Abandon();
  return true;
}

// Rows and selections hold plain pointers to items of the hero, so they are emptied before the
// wizard state is cleared.
void TStep2Model::Abandon() {
  vnStale_ = false;
  sfStale_ = false;
  selectedVN_ = nullptr;
  selectedSF_ = nullptr;
  vnHeld_.clear();
  vnOffer_.clear();
  sfHeld_.clear();
  sfOffer_.clear();
  weiter_ = false;
  wizard_.Clear();
}

// -------------------------------------------------------------------------------------------------
// The actions addressed by item

namespace {

// The row of a list whose line is this text, else whose item has this name; -1.
int LineOf(const std::vector<TStep2Line>& lines, const std::string& name) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].text == name) return static_cast<int>(i);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].item && lines[i].item->name == name) return static_cast<int>(i);
  return -1;
}

int RowOf(const std::vector<TStep2Line>& lines, const TDaten* item) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].item == item) return static_cast<int>(i);
  return -1;
}

}  // namespace

// The target is the modified value as shown, while each step changes the base: with a base of 12
// and a modifier of +1 the value reads 13, and a target of 14 takes one raise. Going step by step
// keeps the limits and the check in force; the guard ends the loop in any case.
TStatus TStep2Model::SetAttribute(int attribute, int target) {
  if (attribute < kMU || attribute > kSO) return TStatus::Fail("Diese Eigenschaft gibt es nicht.");
  ShowPanel(TStep2Panel::Basis);
  const std::string name = kAttributes[attribute].name;
  for (int guard = 0; guard < 100; ++guard) {
    const int value = basis_.attributes[attribute].value;
    if (value == target) return TStatus::Ok();
    const TStatus changed = value < target ? Raise(attribute) : Lower(attribute);
    if (!changed)
      return TStatus::Fail(name + " kann den Wert " + std::to_string(target) + " nicht erreichen (steht auf " +
                           std::to_string(value) + "). " + changed.Reason());
    // "Abbruch" in the check takes the change back: the value cannot be reached that way.
    if (basis_.attributes[attribute].value == value)
      return TStatus::Fail(name + " bleibt auf " + std::to_string(value) + ".");
  }
  return TStatus::Fail(name + " erreicht den Wert " + std::to_string(target) + " nicht.");
}

const TDaten* TStep2Model::FindVNOffer(const std::string& name, bool disadvantages) {
  ShowPanel(TStep2Panel::VorNach);
  ShowDisadvantages(disadvantages);
  const int row = LineOf(VNOffer(), name);
  return row < 0 ? nullptr : vnOffer_[row].item;
}

TVN* TStep2Model::FindHeldVN(const std::string& name) {
  ShowPanel(TStep2Panel::VorNach);
  const int row = LineOf(VNHeld(), name);
  return row < 0 ? nullptr : static_cast<TVN*>(vnHeld_[row].item);
}

TSF* TStep2Model::FindHeldSF(const std::string& name) {
  ShowPanel(TStep2Panel::SonderF);
  const int row = LineOf(SFHeld(), name);
  return row < 0 ? nullptr : static_cast<TSF*>(sfHeld_[row].item);
}

// Changes what is shown: it stops at the group in which the entry was found, or at the last group
// when there is none.
const TDaten* TStep2Model::FindSFOffer(const std::string& name) {
  ShowPanel(TStep2Panel::SonderF);
  for (const char* g = kGroups; *g; ++g) {
    ShowGroup(*g);
    const int row = LineOf(SFOffer(), name);
    if (row >= 0) return sfOffer_[row].item;
  }
  return nullptr;
}

void TStep2Model::SelectVN(const TVN* held) {
  EnsureVN();
  SelectVN(RowOf(vnHeld_, held));
}

// Compares addresses, so `offered` must be the catalog item itself, as FindVNOffer returns it, not
// a copy. The kind now shown is searched first, then the other one, which then stays shown.
TStatus TStep2Model::BuyVN(const TDaten& offered) {
  ShowPanel(TStep2Panel::VorNach);
  int row = RowOf(VNOffer(), &offered);
  if (row < 0) {
    ShowDisadvantages(!disadvantages_);
    row = RowOf(VNOffer(), &offered);
  }
  if (row < 0) return TStatus::Fail("\"" + offered.name + "\" wird nicht angeboten.");
  return BuyVN(row);
}

// Moves one level per round through RaiseVN or LowerVN, so each step is subject to the same limits
// and check as a click: from 3 to 5 takes two raises. Selecting the item every round also brings
// the controls up to date.
TStatus TStep2Model::SetVNLevel(TVN& held, int level) {
  ShowPanel(TStep2Panel::VorNach);
  for (int guard = 0; guard < 1000; ++guard) {
    SelectVN(&held);
    if (SelectedVN() < 0) return TStatus::Fail("Der Held hat \"" + held.name + "\" nicht.");
    if (held.level == level) return TStatus::Ok();
    const TStatus changed = held.level < level ? RaiseVN() : LowerVN();
    if (!changed)
      return TStatus::Fail("\"" + held.name + "\" kann die Stufe " + std::to_string(level) + " nicht erreichen. " +
                           changed.Reason());
  }
  return TStatus::Fail("\"" + held.name + "\" kann die Stufe " + std::to_string(level) + " nicht erreichen.");
}

TStatus TStep2Model::DropVN(TVN& held) {
  ShowPanel(TStep2Panel::VorNach);
  SelectVN(&held);
  if (SelectedVN() < 0) return TStatus::Fail("Der Held hat \"" + held.name + "\" nicht.");
  return DropVN();
}

TStatus TStep2Model::UpgradeVN(TVN& held) {
  ShowPanel(TStep2Panel::VorNach);
  SelectVN(&held);
  if (SelectedVN() < 0) return TStatus::Fail("Der Held hat \"" + held.name + "\" nicht.");
  return UpgradeVN();
}

TStatus TStep2Model::BuySF(const TDaten& offered) {
  ShowPanel(TStep2Panel::SonderF);
  int row = RowOf(SFOffer(), &offered);
  // The group now shown has already been searched; the loop goes through the groups only if that
  // failed and ends at the one with the entry, since the row must belong to the list then shown.
  for (const char* g = kGroups; row < 0 && *g; ++g) {
    ShowGroup(*g);
    row = RowOf(SFOffer(), &offered);
  }
  if (row < 0) return TStatus::Fail("Die Sonderfertigkeit \"" + offered.name + "\" wird nicht angeboten.");
  return BuySF(row);
}

TStatus TStep2Model::DropSF(TSF& held) {
  ShowPanel(TStep2Panel::SonderF);
  // The list of held abilities covers all groups, so no search through them is needed here.
  const int row = RowOf(SFHeld(), &held);
  if (row < 0) return TStatus::Fail("Der Held hat \"" + held.name + "\" nicht.");
  SelectSF(row);
  return DropSF();
}

}  // namespace ormel
