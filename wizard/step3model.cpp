/*
 * Steps a hero's talents up and down under two regimes told apart by creation_: during creation a
 * step is paid from restGP and wissensGP and can be lowered again to its start value, later it is
 * paid from apKonto and recorded in history_ for Undo and Redo. StartCreation or ShowAP must come
 * first, since they set hero_ and the regime. View builds the rows through StateOf, and
 * RaiseTalent and LowerTalent ask the same StateOf, so buttons and actions follow one rule. Finish
 * only checks and sets fertig_; EndCreation then computes the final values of the hero and lets go
 * of it and the wizard state.
 */
#include "wizard/step3model.h"

#include <algorithm>
#include <cmath>

#include "base/dialogs.h"
#include "catalog/sf.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "catalog/zauber.h"
#include "controls/dice.h"
#include "editor/appearance.h"
#include "editor/editorlink.h"
#include "editor/herochanges.h"
#include "editor/journallink.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/probe.h"
#include "rules/sfrules.h"
#include "rules/vnprox.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

// Talents that the advantage "V_SCH" starts one higher, and that "N_ELW" marks "(L)".
constexpr const char* kSchlangenmenschTalents = "T_AKRO,T_GAUK,T_KBEH,T_SLEI,T_SIVS,T_TANZ,T_FESS";
constexpr const char* kElwTalents =
    "T_ATHL,T_KBEH,T_MALZ,T_MUSI,T_ORIE,T_SLEI,T_SING,T_SINN,T_TANZ,T_WETT,L_ASDH,L_ISDI";

// Compares whole entries rather than searching the text, so an id that is only the beginning of
// another one does not match.
bool InList(const std::string& list, const std::string& id) {
  for (const std::string& e : Split(list, ','))
    if (e == id) return true;
  return false;
}

// Combat talents with attack and parry ("N" and "W"), whose value is shared between the two.
bool Shared(const TTalent& t) {
  return t.group == kGroupCombat && !t.probe.empty() && (t.probe[0] == 'N' || t.probe[0] == 'W');
}

// A language of the family of one of the hero's mother tongues.
bool MotherFamily(const theld& h, const TTalent& t) {
  // Without the test for an empty family, a language that has none would count as related to a
  // mother tongue that has none either.
  if (t.group != kGroupLanguages || t.family.empty()) return false;
  for (const TTalent* tongue : h.talente.LanguagesByFlags(true, false))
    if (tongue->family == t.family) return true;
  return false;
}

// A missing advantage counts as level 0, so callers can pass the result of FindVN on unchecked.
int Level(const TVN* v) { return v ? v->level : 0; }

// The fields a step can alter, copied before the change. It has to be taken before the first
// assignment to the talent, or Difference loses part of the step.
struct TSnapshot {
  int value, base, share, attack, parry;
  bool active;
  explicit TSnapshot(const TTalent& t)
      : value(t.value.current),
        base(t.value.base),
        share(t.attackShare),
        attack(t.attack),
        parry(t.parry),
        active(t.active) {}
};

// Stores differences, not absolute values, so that Apply can use one record in both directions: a
// raise from 4 to 5 is kept as value 1, which undo subtracts and redo adds. The talent is noted by
// id and looked up again later.
TTalentChange Difference(const TTalent& t, const TSnapshot& before, int ap) {
  TTalentChange c;
  c.talent = t.id;
  c.ap = ap;
  c.value = t.value.current - before.value;
  c.base = t.value.base - before.base;
  c.share = t.attackShare - before.share;
  c.attack = t.attack - before.attack;
  c.parry = t.parry - before.parry;
  c.switched = t.active != before.active;
  return c;
}

}  // namespace

TStep3Model::TStep3Model(const twertecontainer& catalog, IDialogs& dialogs, const bool& freeInputMode)
    : catalog_(catalog), dialogs_(dialogs), freeInput_(freeInputMode) {}

TStep3Model::~TStep3Model() = default;

// ---------------------------------------------------------------------------------------------
// Showing

TStep4Start TStep3Model::StartCreation(theld& hero, TWizardState& wizard) {
  // The tables of an earlier creation are emptied before PrepareCreation fills start_ anew. That
  // map is keyed by the talents' addresses, so a talent has to stay at its address until
  // EndCreation.
  hero_ = &hero;
  wizard_ = &wizard;
  creation_ = true;
  raiseMode_ = kRaiseNormal;
  spending_.Clear();
  start_.clear();
  history_.Clear();
  PrepareCreation();
  fertig_ = false;
  TStep4Start step4;
  // A hero of neither kind still gets the spell step when it already holds a spell.
  step4.show = hero.zauberart == 'Z' || hero.zauberart == 'H' || !hero.zauber.empty();
  step4.freeActivations = hero.Has("V_VOZ") ? 10 : 5;
  hero.vn.SortByName();
  hero.talente.SortByName();
  // After the sorting: the first ritual knowledge of the list has its own column.
  UpdateAllCosts(hero);
  ChooseGroup(kGroupCombat);
  return step4;
}

// Turns the parts that came from race, culture and profession into starting values and fills the
// point pools. It must run only once for a hero: the veteran's increase is written back into the
// very parts it is computed from, so a second pass would raise them again.
void TStep3Model::PrepareCreation() {
  theld& h = *hero_;
  const bool vet = h.Has("V_VET");
  // Attributes and derived values from their parts; a veteran gets half again of the profession's
  // share of the energies and of SO.
  for (TWert& w : h.werte) w.current = w.Sum();
  if (vet)
    for (int i : {kLEP, kAUP, kASP, kSO}) h.werte[i].profession = RoundUp(h.werte[i].profession * 1.5);
  // Read after the loop that sums the attributes, because the languages start from it: with KL 13
  // a mother tongue gets a base of 11 and a second language one of 9.
  const int KL = h.werte[kKL].current;
  const bool sch = h.Has("V_SCH");
  const bool elw = h.Has("N_ELW");
  for (TTalent& t : h.talente.As<TTalent>()) {
    t.active = false;
    if (t.motherTongue) {
      t.value.base = KL - 2;
      t.active = true;
    }
    if (t.secondLanguage) {
      t.value.base = KL - 4;
      t.active = true;
    }
    if (sch && InList(kSchlangenmenschTalents, t.id)) t.value.base += 1;
    // Has to come before Sum so that current includes the increase: a share of 3 becomes 4.5 and
    // is rounded to 5.
    if (vet) t.value.profession = RoundUp(t.value.profession * 1.5);
    t.value.current = t.value.Sum();
    t.value.base = t.value.current;
    // Added after base is fixed, so the point counts in current but not in base. start_ below
    // records the value with it, so it cannot be lowered and paid out: a sum of 3 gives base 3,
    // current 4 and start 4.
    if (h.FindVN("V_BTA", t.id)) t.value.current += 1;
    const TWert& w = t.value;
    // Asks whether a template contributed, not whether the value is positive: race +1 and culture
    // -1 give 0 and still activate the talent. A negative value stays inactive unless one of the
    // other conditions holds, and the point from "V_SCH" alone does not activate, as it sits in
    // base.
    if (t.active || (w.current >= 0 && (w.race != 0 || w.profession != 0 || w.culture != 0 || w.modifier != 0)) ||
        StartsWith(t.id, "T_SF_RITK") || t.kind == 0)
      t.active = true;
    // The floor for lowering: StateOf compares with this value and this active flag.
    start_[&t] = TStart{t.value.current, t.active};
    if (elw && InList(kElwTalents, t.id)) t.markL = true;
  }
  // The comma belongs to the search text, so a longer mark that merely begins with the same
  // letters does not match. Heroes with this mark skip the spell values here; EndCreation sets the
  // maxima of their spells.
  if (!Contains(h.marken, "DIL,")) {
    const TSF* repr = h.FindSF("SF_REPR");
    h.hauptRepr = repr ? repr->detail1 : std::string();
    for (TZauber& z : h.zauber.As<TZauber>()) {
      if (vet) z.value.profession = RoundUp(z.value.profession * 1.5);
      z.value.current = z.value.Sum();
      z.value.base = z.value.current;
      z.active = true;
      if (z.representation.empty()) z.representation = h.hauptRepr;
    }
    h.zauber.SortByName();
  }
  for (TTalent& t : h.talente.As<TTalent>()) {
    if (t.group != kGroupCombat) continue;
    t.attackShare = 0;
    // The odd point goes to the attack: 5 gives a share of 3 and 4 gives 2. A negative value is
    // halved towards zero, so -3 gives -1.
    if (Shared(t)) t.attackShare = t.value.current > 0 ? (t.value.current + 1) / 2 : t.value.current / 2;
  }
  h.ComputeDerived();
  UpdateAllCosts(h);
  activations_ = vet ? 8 : 5;
  // With KL 12 and IN 13 the pool is 500. "V_GEB" at level 2 puts 60 into the separate wissensGP,
  // whereas "N_UNB" at level 2 takes 60 from this general pool.
  h.restGP = (h.werte[kKL].current + h.werte[kIN].current) * 20.0;
  h.wissensGP = h.Has("V_GEB") ? 30.0 * Level(h.FindVN("V_GEB")) : 0.0;
  if (h.Has("N_UNB")) h.restGP -= 30.0 * Level(h.FindVN("N_UNB"));
}

// Fills no start values: they serve lowering, which LowerTalent refuses outside creation.
void TStep3Model::ShowAP(theld& hero) {
  hero_ = &hero;
  creation_ = false;
  history_.Follow(hero);
  hero.vn.SortByName();
  hero.talente.SortByName();
  // After the sorting: the first ritual knowledge of the list has its own column.
  UpdateAllCosts(hero);
  ChooseGroup(kGroupCombat);
}

// ---------------------------------------------------------------------------------------------
// Groups and rows

std::vector<TTalent*> TStep3Model::GroupTalents() const {
  if (!hero_) return {};
  return hero_->talente.TalentsOfGroup(group_);
}

// Translates a visible row into the group's list by adding the scroll offset. Null stands for a
// row out of range, a row left empty below a short list, and also for no hero, since GroupTalents
// is then empty; the row actions therefore test only this result.
TTalent* TStep3Model::TalentAt(int row) const {
  if (row < 0 || row >= kTalentRows) return nullptr;
  const std::vector<TTalent*> talents = GroupTalents();
  const size_t i = static_cast<size_t>(offset_ + row);
  return i < talents.size() ? talents[i] : nullptr;
}

void TStep3Model::ChooseGroup(int group) {
  group_ = group;
  offset_ = 0;
}

// The largest offset leaves the last talent in the last row: with two talents more than rows it is
// 2. The inner max keeps the upper bound at 0 for a short list, as std::clamp requires it not to
// lie below the lower one.
void TStep3Model::Scroll(int offset) {
  const int count = static_cast<int>(GroupTalents().size());
  offset_ = std::clamp(offset, 0, std::max(0, count - kTalentRows));
}

void TStep3Model::Wheel(bool down) { Scroll(offset_ + (down ? 1 : -1)); }

// Decides which talents may draw on wissensGP. StateOf, RaiseTalent and LowerTalent have to share
// this test, or a step would be offered, paid and refunded from different pools.
bool TStep3Model::Knowledge(const TTalent& t) const {
  return t.group == kGroupKnowledge || t.group == kGroupCraft || t.group == kGroupLanguages;
}

// An unmet prerequisite matters only from the threshold on and then outranks the active flag.
// StateOf withholds "+" for a talent with this style.
TNameStyle TStep3Model::StyleOf(const TTalent& t) const {
  if (t.prerequisite && !t.prerequisite->Empty() && t.value.current >= t.threshold &&
      !hero_->PrereqMet(t.prerequisite.get()))
    return TNameStyle::Gesperrt;
  return t.active ? TNameStyle::Aktiviert : TNameStyle::Inaktiv;
}

std::string TStep3Model::TextOf(const TTalent& t) const {
  std::string s = t.active ? t.name : "  " + t.name;
  if (t.group == kGroupLanguages || t.group == kGroupScripts) s += " (" + IntToStr(t.complexity) + ")";
  if (t.motherTongue) s += " [M]";
  if (t.secondLanguage) s += " [Z]";
  if ((IsNonCombatGroup(t.group) || t.group == kGroupGiftsAndRituals) && !t.probe.empty()) {
    std::string probe = t.probe;
    ReplaceText(probe, "|", " - ", true);
    s += " (" + probe + ")";
  }
  if (t.markL) s += " (L)";
  return s;
}

std::string TStep3Model::HintOf(const TTalent& t) const {
  if (!t.prerequisite || t.prerequisite->Empty()) return {};
  std::string hint = t.prerequisite->DisplayText(catalog_);
  // A threshold below -98 is treated as none: the hint leaves out "ab", and StateOf skips its look
  // at the next value by the same limit.
  if (t.threshold >= -98) hint = "ab " + IntToStr(t.threshold) + ": " + hint;
  return hint;
}

// Works out price, style and buttons of one talent. "+" starts from the maximum and the style, and
// the later tests can only take it away, so a new condition belongs after them as a further reason
// to clear it.
TStep3Model::TRowState TStep3Model::StateOf(TTalent& t) const {
  const theld& h = *hero_;
  TRowState s;
  s.style = StyleOf(t);
  s.cost = TalentStepCost(h, t, true, raiseMode_);
  if (freeInput_) return s;
  const int v = t.value.current;
  if (creation_) {
    auto it = start_.find(&t);
    // A talent without a recorded start takes its present state as the start, which leaves it
    // nothing to lower.
    const TStart start = it != start_.end() ? it->second : TStart{v, t.active};
    // The second half lets an activation be taken back: a talent that began inactive at 0 and was
    // activated still stands at 0, so comparing values alone would not show the change.
    s.minus = start.value < v || (v < 1 && t.active && !start.active);
  }
  s.plus = v < t.value.maximum && s.style != TNameStyle::Gesperrt;
  if (!s.plus) return s;
  if (creation_) {
    // With 3 in restGP and 5 in wissensGP, a step costing 6 is affordable for a knowledge talent
    // but not for another one.
    const double pool = Knowledge(t) ? h.restGP + h.wissensGP : h.restGP;
    if (pool < s.cost) s.plus = false;
    if (!t.active && v < 1 && activations_ <= 0) s.plus = false;
    // These two bar raises during creation only; the AP branch does not ask for them.
    if (h.FindVN("N_UNT", t.id) || h.FindVN("N_UNG", TalentGroupCode(t.group))) s.plus = false;
  } else if (h.apKonto < s.cost) {
    s.plus = false;
  }
  // Asks only when the next value reaches the threshold: with a threshold of 10 it is tested at 9,
  // not at 8. The hero's own talent is changed for the question, because the prerequisite is
  // judged on the hero, so the old value must be restored before anything returns.
  if (s.plus && t.prerequisite && !t.prerequisite->Empty() && t.threshold >= -98 && v + 1 >= t.threshold) {
    // the prerequisite as it would be after the raise
    t.value.current = v + 1;
    const bool met = h.PrereqMet(t.prerequisite.get());
    t.value.current = v;
    if (!met) s.plus = false;
  }
  return s;
}

TStep3View TStep3Model::View() const {
  TStep3View v;
  v.creation = creation_;
  v.costHeading = creation_ ? "GP" : "AP";
  v.group = group_;
  v.scroll = offset_;
  v.raiseMode = raiseMode_;
  v.finish = creation_;
  v.modeButtons = !creation_;
  v.history = !creation_;
  v.undo = history_.CanUndo();
  v.redo = history_.CanRedo();
  // Without a hero the heading and the button flags are still filled in; the rows need one, as
  // StateOf reads it.
  if (!hero_) return v;
  const std::vector<TTalent*> talents = GroupTalents();
  const int count = static_cast<int>(talents.size());
  v.scrollBar = count > kTalentRows;
  v.scrollMax = std::max(0, count - kTalentRows);
  for (int i = 0; i < kTalentRows; ++i) {
    const int k = offset_ + i;
    // Rows past the end of the list keep their default state and are not marked visible.
    if (k >= count) continue;
    TTalent& t = *talents[k];
    TTalentRow& r = v.rows[i];
    const TRowState s = StateOf(t);
    r.visible = true;
    r.cost = PointsText(s.cost, 3);
    r.minus = s.minus;
    r.plus = s.plus;
    r.valueEdit = freeInput_;
    r.value = t.value.current;
    r.style = s.style;
    r.text = TextOf(t);
    r.hint = HintOf(t);
    if (!creation_ && (t.active || t.kind == 0))
      if (const std::optional<TProbe> probe = TalentProbe(*hero_, t)) r.chance = ChanceHint(*probe);
    r.at = t.group == kGroupCombat;
    r.pa = Shared(t);
    r.attack = t.attack + t.attackBonus;
    r.parry = t.parry + t.parryBonus;
  }
  if (creation_) {
    v.activations = activations_;
    v.restGP = PointsText(hero_->restGP, 4);
    v.wissensGP = PointsText(hero_->wissensGP, 4);
  }
  return v;
}

// ---------------------------------------------------------------------------------------------
// Raising and lowering

THeroChanges* TStep3Model::Changes() const { return editor_ ? editor_->Changes() : nullptr; }

// Does nothing when no editor is linked or it offers no change tracking, so callers need not ask
// first.
void TStep3Model::Changed() {
  if (THeroChanges* c = Changes()) c->Changed();
}

// Copies the talent's value to the advantage or special ability it stands for. It has to run after
// the value is final, so the stepping methods, TypeValue and Apply call it near their end. The ids
// are cut by position: "T_V_XYZ" gives "V_XYZ", and "T_SF_RITK_X" gives "SF_RITK" with the detail
// "X".
void TStep3Model::LinkedItems(const TTalent& t) {
  theld& h = *hero_;
  if (StartsWith(t.id, "T_V_")) {
    if (TVN* v = h.FindVN(t.id.substr(2, 5))) v->level = t.value.current;
  } else if (StartsWith(t.id, "T_SF_")) {
    // The ritual knowledge of this very talent ("T_SF_RITK_" + its detail); a hero with several
    // ritual knowledges keeps each one's points with its own talent.
    const std::string id = t.id.substr(2, 7);
    const std::string detail = t.id.size() > 10 ? t.id.substr(10) : std::string();
    TSF* s = h.FindSF(id, detail);
    // When no ability carries this detail, one found by the id alone receives the points.
    if (!s) s = h.FindSF(id);
    if (s) s->points = t.value.current;
  }
}

std::string RaiseModeName(int raiseMode) {
  if (raiseMode == kRaiseSpecial) return "spezielle Erfahrung";
  if (raiseMode == kRaiseSelfStudy) return "Selbststudium";
  return {};
}

// Normal raises ask nothing; in the other modes any answer but "Ja" refuses the raise.
bool ConfirmRaise(IDialogs& dialogs, int raiseMode, const std::string& name) {
  if (raiseMode == kRaiseNormal) return true;
  const std::string q = "\"" + name + "\"" + (raiseMode == kRaiseSpecial ? kAskSpecial : kAskSelfStudy);
  return dialogs.Ask(q, kJaNein, 0) == kResYes;
}

TStatus TStep3Model::Raise(int row) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  TTalent* tp = TalentAt(row);
  if (!tp) return TStatus::Fail("In dieser Zeile steht kein Talent.");
  return RaiseTalent(*tp);
}

// Compares addresses, not ids, so a talent of another hero is refused even when it has the same
// id. It also covers the case of no hero, so it must come before StateOf, which dereferences
// hero_.
bool TStep3Model::HoldsTalent(const TTalent& t) const {
  if (!hero_) return false;
  const std::vector<TTalent*> talents = hero_->talente.TalentsOfGroup(t.group);
  return std::find(talents.begin(), talents.end(), &t) != talents.end();
}

TStatus TStep3Model::RaiseTalent(TTalent& t) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  if (!HoldsTalent(t)) return TStatus::Fail("Ein Talent \"" + t.name + "\" hat der Held nicht.");
  theld& h = *hero_;
  const TRowState state = StateOf(t);
  if (!state.plus) return TStatus::Fail("\"" + t.name + "\" kann nicht gesteigert werden.");
  if (!ConfirmRaise(dialogs_, raiseMode_, t.name)) return TStatus::Declined("Nicht gesteigert.");
  Changed();
  // The price StateOf worked out before the change; asked for after it, the price could be that of
  // the following step.
  const int c = state.cost;
  const TSnapshot before(t);
  // An inactive talent at 0 or more is first switched on, which costs a step but leaves the value:
  // 0 inactive becomes 0 active, and only the next raise gives 1. A negative value climbs without
  // being activated, from -2 to -1.
  const bool activation = !(t.active || t.value.current < 0);
  if (!activation) {
    t.value.current += 1;
  } else {
    t.active = true;
    if (creation_) --activations_;
    // A relative of a mother tongue starts at 1 at once; LowerTalent undoes both parts in a single
    // step.
    if (MotherFamily(h, t)) t.value.current = 1;
  }
  UpdateTalentCosts(h, t);
  // The new point goes to the weaker side, and to the attack on a tie; otherwise the share stays
  // and the point falls to the parry. This compares the values before ComputeDerived: with attack
  // and parry both at 10 the share grows. An activation that leaves the value alone has no point
  // to give.
  if (!activation && Shared(t) && t.parry >= t.attack) t.attackShare += 1;
  h.ComputeDerived();
  // The payment of a knowledge talent is noted under the talent, because a refund has to find it
  // again without being told an amount.
  if (creation_) {
    if (Knowledge(t))
      spending_.Pay(h, &t, c, true);
    else
      h.restGP -= c;
  } else {
    // Taken after ComputeDerived, so that the shift in attack and parry is part of the record. The
    // journal entry is stored with it, which lets undo withdraw exactly that entry.
    TTalentChange change = Difference(t, before, c);
    change.journal = RecordInJournal(
        editor_, h, JournalRaise(t.name, before.value, t.value.current, c, RaiseModeName(raiseMode_)), false);
    history_.Record(std::move(change));
    h.apKonto -= c;
    h.UpdateLevel();
  }
  LinkedItems(t);
  return TStatus::Ok();
}

TStatus TStep3Model::Lower(int row) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  TTalent* tp = TalentAt(row);
  if (!tp) return TStatus::Fail("In dieser Zeile steht kein Talent.");
  return LowerTalent(*tp);
}

TStatus TStep3Model::LowerTalent(TTalent& t) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  if (!HoldsTalent(t)) return TStatus::Fail("Ein Talent \"" + t.name + "\" hat der Held nicht.");
  theld& h = *hero_;
  if (!creation_ || !StateOf(t).minus) return TStatus::Fail("\"" + t.name + "\" kann nicht gesenkt werden.");
  Changed();
  // Taken before the value changes, with false for the direction: it is the price of the step
  // being given back.
  const int c = TalentStepCost(h, t, false, raiseMode_);
  if (t.active) {
    // Reverses the jump to 1 made on activation. The value becomes 0, so the branch below switches
    // the talent off and returns the activation in this same step.
    if (t.value.current == 1 && MotherFamily(h, t)) t.value.current = 0;
    if (t.value.current != 0) {
      t.value.current -= 1;
    } else {
      t.active = false;
      ++activations_;
    }
  } else {
    t.value.current -= 1;
  }
  // RefundLast gets no amount: it goes by the payments noted for this talent. Other talents were
  // paid from restGP alone.
  if (Knowledge(t))
    spending_.RefundLast(h, &t);
  else
    h.restGP += c;
  if (t.active && Shared(t)) {
    // Takes the point from the stronger side, the attack on a tie. With attack 12, parry 11 and
    // share 3 the share drops to 2. The clamp then keeps the share within the value, so a value of
    // 0 leaves a share of 0.
    if (t.attack >= t.parry && t.attackShare > 0) t.attackShare -= 1;
    t.attackShare = std::clamp(t.attackShare, 0, std::max(0, t.value.current));
  }
  h.ComputeDerived();
  LinkedItems(t);
  return TStatus::Ok();
}

// Goes through the single-step methods, so price, limits and the question of the raise mode apply
// to each step as they do for a click. Outside creation a target below the present value fails,
// because LowerTalent refuses.
TStatus TStep3Model::SetTalent(TTalent& t, int target) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  if (!HoldsTalent(t)) return TStatus::Fail("Ein Talent \"" + t.name + "\" hat der Held nicht.");
  return StepValueTo(
      t, target, [this](TTalent& x) { return RaiseTalent(x); }, [this](TTalent& x) { return LowerTalent(x); });
}

std::vector<TTalent*> TStep3Model::RaisableTalents() const {
  std::vector<TTalent*> out;
  if (!hero_) return out;
  for (int group : kStep3Groups)
    for (TTalent* t : hero_->talente.TalentsOfGroup(group))
      if (!freeInput_ && StateOf(*t).plus && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  return out;
}

TTalent* TStep3Model::FindTalent(const std::string& name) const {
  if (!hero_) return nullptr;
  for (TTalent* t : hero_->talente.Items<TTalent>())
    if (t->name == name || t->id == name) return t;
  return nullptr;
}

TStatus TStep3Model::ShiftToParry(int row) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  TTalent* t = TalentAt(row);
  if (!t || !Shared(*t)) return TStatus::Fail("Hier gibt es nichts zu verschieben.");
  theld& h = *hero_;
  // Refused once the attack is down to its base value or the parry already leads by 4, bonuses
  // left out. A lead of 3 still allows a shift; as a point changes sides, it then becomes 5.
  if (h.werte[kATBAS].current >= t->attack || (t->parry - t->parryBonus) - (t->attack - t->attackBonus) >= 4)
    return TStatus::Fail("Die Attacke kann nicht weiter gesenkt werden.");
  const TSnapshot before(*t);
  t->attackShare -= 1;
  h.ComputeDerived();
  // Recorded with 0 AP, so undoing a shift moves the point back without touching apKonto. During
  // creation no history is kept.
  if (!creation_) history_.Record(Difference(*t, before, 0));
  Changed();
  return TStatus::Ok();
}

TStatus TStep3Model::ShiftToAttack(int row) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  TTalent* t = TalentAt(row);
  if (!t || !Shared(*t)) return TStatus::Fail("Hier gibt es nichts zu verschieben.");
  theld& h = *hero_;
  // The mirror of the test in ShiftToParry: here the parry must stay above its base and the attack
  // may not already lead by 4.
  if (h.werte[kPABAS].current >= t->parry || (t->attack - t->attackBonus) - (t->parry - t->parryBonus) >= 4)
    return TStatus::Fail("Die Parade kann nicht weiter gesenkt werden.");
  const TSnapshot before(*t);
  t->attackShare += 1;
  h.ComputeDerived();
  if (!creation_) history_.Record(Difference(*t, before, 0));
  Changed();
  return TStatus::Ok();
}

// Sets value and base directly, with no price and without asking StateOf, so neither the maximum
// nor a prerequisite holds it back.
TStatus TStep3Model::TypeValue(int row, const std::string& text) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  TTalent* tp = TalentAt(row);
  if (!tp) return TStatus::Fail("In dieser Zeile steht kein Talent.");
  TTalent& t = *tp;
  const int n = SafeInt(text);
  if (n == t.value.current) return TStatus::Ok();  // nothing to change
  Changed();
  const TSnapshot before(t);
  t.value.current = n;
  t.value.base = n;
  // Above 0 activates, and 0 leaves an active talent active but does not wake an inactive one. A
  // negative value switches it off, except for kind 0, which stays active.
  t.active = t.kind == 0 || n > 0 || (before.active && n == 0);
  // Half of the difference goes to the attack, cut towards zero: from 4 to 7 adds 1, from 4 to 1
  // takes 1 away.
  if (Shared(t)) t.attackShare += (n - before.value) / 2;
  hero_->ComputeDerived();
  if (!creation_) {
    TTalentChange change = Difference(t, before, 0);
    change.journal = RecordInJournal(editor_, *hero_, JournalRaise(t.name, before.value, n, 0), true);
    history_.Record(std::move(change));
  }
  LinkedItems(t);
  return TStatus::Ok();
}

// Moves to the next row while the list goes on. In the last visible row the list scrolls by one
// instead and the row stays the same. At the end of the list the next group is opened at row 0,
// and the true in the result reports that change.
TNextField TStep3Model::NextField(int row) {
  const int count = static_cast<int>(GroupTalents().size());
  if (offset_ + row + 1 < count) {
    if (row + 1 < kTalentRows) return {row + 1, false};
    ++offset_;
    return {row, false};
  }
  const size_t i =
      static_cast<size_t>(std::find(kStep3Groups.begin(), kStep3Groups.end(), group_) - kStep3Groups.begin());
  // After the last group it starts again with combat; a group that is not in the list ends there
  // too, since the index is then the size.
  int next = i + 1 < kStep3Groups.size() ? kStep3Groups[i + 1] : kGroupCombat;
  if (next == kGroupGiftsAndRituals && hero_->talente.TalentsOfGroup(kGroupGiftsAndRituals).empty())
    next = kGroupCombat;
  ChooseGroup(next);
  return {0, true};
}

// ---------------------------------------------------------------------------------------------
// Raise modes and history

void TStep3Model::ToggleSpecial() { raiseMode_ = ToggledRaiseMode(raiseMode_, kRaiseSpecial); }
void TStep3Model::ToggleSelfStudy() { raiseMode_ = ToggledRaiseMode(raiseMode_, kRaiseSelfStudy); }

// Serves undo with sign -1 and redo with +1. A recorded raise of 1 for 12 AP is undone by value -1
// and apKonto +12. The active flag is toggled in both directions, which works only if the changes
// are applied strictly in the order of the history.
TStatus TStep3Model::Apply(const TTalentChange& c, int sign) {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  theld& h = *hero_;
  TTalent* t = h.FindTalent(c.talent);
  if (!t) return TStatus::Fail("Das Talent " + c.talent + " hat der Held nicht mehr.");
  if (c.switched) t->active = !t->active;
  t->value.current += sign * c.value;
  t->value.base += sign * c.base;
  t->attackShare += sign * c.share;
  t->attack += sign * c.attack;
  t->parry += sign * c.parry;
  h.apKonto -= sign * c.ap;
  if (sign < 0)
    TakeFromJournal(editor_, c.journal);
  else
    RestoreToJournal(editor_, c.journal);
  h.ComputeDerived();
  LinkedItems(*t);
  Changed();
  return TStatus::Ok();
}

TStatus TStep3Model::Undo() {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  return history_.Undo(hero_ != nullptr, [this](const TTalentChange& c, int sign) { return Apply(c, sign); });
}

TStatus TStep3Model::Redo() {
  const THeroChanges::TAction action(Changes());  // the notice goes out when it is done
  return history_.Redo(hero_ != nullptr, [this](const TTalentChange& c, int sign) { return Apply(c, sign); });
}

// ---------------------------------------------------------------------------------------------
// Finishing

std::vector<TSF*> UnmetBoughtSF(theld& hero) {
  // Abilities marked fixed are passed over; only the others can hold up Finish.
  std::vector<TSF*> out;
  for (TSF* s : hero.sf.Items<TSF>())
    if (!s->fixed && !hero.PrereqMet(SFPrerequisite(hero, *s, false))) out.push_back(s);
  return out;
}

namespace {

// A special ability as step 2 lists it (its details after its name), without a price.
std::string AbilityName(const theld& hero, const TSF& s) {
  std::string text = s.name;
  if (!s.detail1.empty()) {
    // The part of the name from the square bracket on gives way to the actual detail.
    if (auto p = text.find('['); p != std::string::npos) text.resize(p);
    text += ": " + hero.DisplayName(s.detail1);
    if (!s.detail2.empty()) text += " (" + hero.DisplayName(s.detail2) + ")";
  }
  return text;
}

}  // namespace

// The order matters: a negative account ends it without a question, then the unmet abilities are
// named, and only then is the lapse of points confirmed. Only restGP is looked at, so a remainder
// in wissensGP raises no question.
TStatus TStep3Model::Finish() {
  if (!creation_ || !hero_) return TStatus::Fail("Der Held wird nicht erschaffen.");
  const double rest = hero_->restGP;
  if (rest < 0) return TStatus::Fail(kMsgNegativeGP);
  // Step 2 let talents and spells pass in the prerequisites of what it sold, because this step
  // still raises them: now they count.
  if (const std::vector<TSF*> unmet = UnmetBoughtSF(*hero_); !unmet.empty()) {
    std::string names;
    for (const TSF* s : unmet) names += (names.empty() ? "" : ", ") + AbilityName(*hero_, *s);
    if (dialogs_.Ask(kMsgUnmetSF + names + kMsgFinishAnyway, kJaNein, 0) != kResYes)
      return TStatus::Declined("Die Voraussetzungen der Sonderfertigkeiten sind noch nicht erfüllt.");
  }
  if (rest > 0 && dialogs_.Ask(kMsgPointsLapse, kJaNein, 0) != kResYes)
    return TStatus::Declined("Die restlichen Punkte werden noch verteilt.");
  fertig_ = true;
  return TStatus::Ok();
}

// Only asks and releases nothing; that is left to EndCreation.
bool TStep3Model::MayClose() {
  if (!creation_ || fertig_) return true;
  return dialogs_.Ask(kMsgAbandonWizard, kJaNein, 0) == kResYes;
}

void TStep3Model::EndCreation() {
  // creation_ is cleared below, so a second call ends here and the final values are not rolled
  // again.
  if (!creation_) return;
  spending_.Clear();
  start_.clear();
  std::string startkapital;
  TStrings besitz;
  if (wizard_) {
    // Only the first profession gives the starting capital, while the possessions of all are
    // gathered. Both are copied before Clear empties the wizard state they come from.
    if (wizard_->professionen[0]) startkapital = wizard_->professionen[0]->startkapital;
    for (const auto& p : wizard_->professionen)
      if (p) AppendTexts(besitz, p->besitz);
    wizard_->Clear();
  }
  creation_ = false;
  theld* hero = hero_;
  // the hero goes to the editor, or is released with the wizard
  hero_ = nullptr;
  wizard_ = nullptr;
  if (!hero) return;
  theld& h = *hero;
  h.ComputeDerived();
  // An abandoned creation stops here: no maxima, appearance or money are worked out.
  if (!fertig_) return;
  // 1. the possessions of the professions
  if (h.Has("V_BES")) AppendTexts(h.notizen, besitz);
  // 2. a full spellcaster of the Hellsicht tradition loses "V_VIZ" and keeps "V_VOZ"
  if (Contains(h.markenliste, "HEL") && h.Has("V_VOZ")) {
    if (TVN* viz = h.FindVN("V_VIZ")) RemoveVN(h, viz);
    if (TVN* voz = h.FindVN("V_VOZ")) voz->fixed = true;
  }
  // 3. the maxima of the eight attributes
  for (int i = kMU; i <= kKK; ++i) {
    TWert& w = h.werte[i];
    const int parts = w.profession + w.race + w.culture + w.modifier;
    // The lower of two bounds, with the modifier counted in both. With race 1, the other parts 0
    // and a current value of 13, they are 22 and 19 (19.5 cut), so the maximum is 19. For KK
    // "V_SCH" would lower it to 18, for FF or GE "N_FET" to 17.
    int maximum = std::min(parts + 21, static_cast<int>(w.current * 1.5) + w.modifier);
    if (i == kKK && h.Has("V_SCH")) maximum = std::min(maximum, parts + 17);
    if ((i == kFF || i == kGE) && h.Has("N_FET")) maximum = std::min(maximum, parts + 16);
    w.maximum = maximum;
  }
  // 4. and 5. hair, eyes, height and weight from the race's tables
  h.haarfarbe = RollHairColour(h);
  h.augenfarbe = RollEyeColour(h);
  h.groesseCm = RollDice(h.groesse);
  // Needs the height just rolled, so the two lines cannot change places.
  h.gewichtKg = WeightForHeight(h, h.groesseCm);
  // 6. the limit of SO
  TWert& so = h.werte[kSO];
  so.maximum = std::min(so.maximum, 21);
  // A somax of 0 means no limit of its own; otherwise it can only lower the 21 set above.
  if (h.somax != 0) so.maximum = std::min(so.maximum, h.somax);
  // 7. the starting capital
  h.vermoegen = RoundUp(EvaluateFormula(h, startkapital));
  h.notizen.push_back("Vermögen: " + IntToStr(h.vermoegen) + " Heller");
  // Dilettantes: every spell up to IN at column "G" (after the last recomputation of the costs)
  if (Contains(h.marken, "DIL,")) {
    for (TZauber& z : h.zauber.As<TZauber>()) {
      z.value.maximum = h.werte[kIN].current;
      z.column = 'G';
    }
  }
  // 8. the spells by name
  h.zauber.SortByName();
}

}  // namespace ormel
