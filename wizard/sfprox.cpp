/*
 * Decides which special abilities a hero may be offered and asks for the details that an ability
 * needs before it can be added. SFOnOffer filters by id alone; AskSFDetails then builds a list of
 * choices for that id and writes the answers into the ability. The two share thresholds, so an
 * ability on offer should find at least one entry in its list; change them together. Without a
 * hero the catalog serves as the source, and rules about what the hero holds or has reached fall
 * away.
 */
#include "wizard/sfprox.h"

#include <array>
#include <cmath>

#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/costs.h"
#include "rules/engineutil.h"
#include "rules/hero.h"
#include "rules/sfrules.h"
#include "shell/dialogs.h"

namespace ormel {

namespace {

using engine::TChoice;

// The test for an empty probe must come first, as it guards the access to the first character.
bool IsRangedCombat(const TTalent& t) { return t.group == kGroupCombat && !t.probe.empty() && t.probe[0] == 'F'; }

std::vector<TTalent*> Talents(const twertecontainer& c) { return c.talente.Items<TTalent>(); }

// Id and detail must both match, so the same ability held for another talent or element does not
// count.
bool HoldsSF(const twertecontainer& c, const std::string& id, const std::string& detail1) {
  for (const TDaten& d : c.sf.As())
    if (d.id == id && d.detail1 == detail1) return true;
  return false;
}

// Sorted chooser; the chosen entry's code, or false when declined.
bool Pick(const std::string& prompt, std::vector<TChoice> choices, bool sort, std::string& code) {
  // The list is a copy, so sorting does not disturb the caller. The index refers to the order
  // after sorting, which is why the code is read from this same list. On a negative index, code
  // keeps its old value.
  if (sort) engine::SortChoices(choices);
  const int i = engine::ChooseFrom(prompt, choices, sort);
  if (i < 0) return false;
  code = choices[i].code;
  return true;
}

// The price shown behind a feature or representation: AP, or GP while the hero is being created.
int ShownPrice(const theld& hero, const TSF& s, const std::string& detail1) {
  // Pricing works on a copy, so trying out a detail leaves the caller's ability unchanged. The
  // price may depend on the detail, hence one call per entry.
  TSF probe;
  probe.CopyFrom(s);
  probe.detail1 = detail1;
  const int ap = SFCost(hero, probe, true);
  // 50 AP make 1 GP, so 100 AP are shown as 2. Dividing by 50.0 rather than 50 keeps the fraction,
  // which RoundUp would otherwise not see.
  return hero.generierung ? RoundUp(ap / 50.0) : ap;
}

}  // namespace

// Runs through the numbered conditions and stops at the first that fails; an id unknown to the
// catalog is not offered at all. Nothing is changed or asked here.
bool SFOnOffer(const std::string& id, const theld& hero) {
  const TSF* cat = Catalog().FindSF(id);
  if (!cat) return false;
  // 1.
  if (!cat->repeatable && hero.Has(id)) return false;
  // 2. a higher stage of the series is held already
  const char last = id.empty() ? 0 : id.back();
  // Replaces the final digit by each higher one: for SF_RUES1 it looks for SF_RUES2 up to
  // SF_RUES9. An id ending in 9 has no higher stage, and an id without a final digit is not a
  // series.
  if (last >= '1' && last <= '8') {
    for (char d = static_cast<char>(last + 1); d <= '9'; ++d)
      if (hero.Has(id.substr(0, id.size() - 1) + d)) return false;
  }
  // 3.
  if (cat->heroTypes.find(hero.zauberart) == std::string::npos) return false;
  // 4.
  if (id == "SF_MESC") {
    // One ranged talent must meet both conditions: the hero holds SF_SCHS for it, and outside
    // creation its value is at least 15. AskSFDetails skips values below 15 for the same reason.
    bool any = false;
    for (const TTalent* t : Talents(hero))
      if (IsRangedCombat(*t) && hero.FindSF("SF_SCHS", t->id) && (!hero.generierung || t->value.current > 14))
        any = true;
    if (!any) return false;
  }
  // 5.
  if ((id == "SF_SCHS" || id == "SF_LADE") && !hero.generierung) {
    // A value above 6 means at least 7, the same limit that AskSFDetails applies to single
    // talents. During creation values can still change, and the test is left out.
    bool any = false;
    for (const TTalent* t : Talents(hero))
      if (IsRangedCombat(*t) && t->value.current > 6) any = true;
    if (!any) return false;
  }
  // 6.
  if (id == "SF_REPR") {
    // None or one held leaves room for another. With two held, only a hero of zauberart V may take
    // a third, and with three nobody may take more.
    const int n = hero.sf.CountMatching("SF_REPR", {}, {});
    if (n > 2 || (n == 2 && hero.zauberart != 'V')) return false;
  }
  return true;
}

// Fills only details that are still empty, so preset ones are kept and not asked for again. False
// means that a detail was declined or could not be determined; s may be partly filled by then, so
// the caller should not use it as complete.
bool AskSFDetails(TSF& s, theld* hero) {
  const twertecontainer& holder = hero ? static_cast<const twertecontainer&>(*hero) : Catalog();
  const std::string optional = hero ? "" : " (optional)";
  // Minimum values apply only to a hero in play. During creation, and without a hero, the lists
  // are not narrowed by talent values.
  const bool editing = hero && !hero->generierung;
  bool result = true;
  const std::string& id = s.id;

  // 1. 2. weapon specialisation
  if (id == "SF_WASP" && s.detail1.empty()) {
    // Gathers the weapons and talents of all specialisations held, each closed by a semicolon, so
    // that the loop below can search them as plain text.
    std::string d1s, d2s;
    for (TDaten* d : holder.sf.Items())
      if (d->id == "SF_WASP") {
        d1s += d->detail1 + ";";
        d2s += d->detail2 + ";";
      }
    std::vector<TChoice> c;
    for (const TWaffe& w : Tables().waffen) {
      if (Contains(d1s, w.code)) continue;
      const int used = w.talents.empty() ? 0 : CountAndRemove(d2s, w.talents);
      if (used >= 2) continue;
      if (editing) {
        // The best of the weapon's talents counts. The low start value makes a weapon fail when
        // the hero has none of them. A first specialisation needs 7 and a second 14, so a best
        // value of 10 is enough for the first only.
        int best = -999999;
        for (const std::string& t : Split(w.talents, '|'))
          if (const TTalent* ht = hero->FindTalent(t)) best = Max(best, ht->value.current);
        if (best < (used == 1 ? 14 : 7)) continue;
      }
      c.push_back({w.name, w.code});
    }
    if (!Pick("Ein Waffentalent für Spezialisierung wählen" + optional, c, true, s.detail1)) result = false;
  }
  // Runs only once a weapon is known, either preset or just chosen. A weapon with several talents,
  // separated by a bar, needs a further question; a single talent is taken over without asking.
  if (id == "SF_WASP" && result && s.detail2.empty()) {
    const TWaffe* weapon = nullptr;
    for (const TWaffe& w : Tables().waffen)
      if (w.code == s.detail1) weapon = &w;
    if (!weapon) {
      // a preset weapon that the table does not know cannot name its talent
      if (hero) result = false;
    } else if (Contains(weapon->talents, "|")) {
      std::vector<TChoice> c;
      for (const std::string& t : Split(weapon->talents, '|'))
        if (holder.FindTalent(t)) c.push_back({holder.DisplayName(t), t});
      if (!Pick("Bitte das bevorzugte Talent für " + weapon->name + " wählen" + optional, c, true, s.detail2))
        result = false;
    } else {
      s.detail2 = weapon->talents;
    }
  }
  // 3. 5. sharpshooter and fast loading
  if ((id == "SF_SCHS" || id == "SF_LADE") && s.detail1.empty()) {
    // Lists ranged talents that do not yet have this same ability, so holding SF_SCHS for a talent
    // does not keep SF_LADE from being offered for it.
    std::vector<TChoice> c;
    for (const TTalent* t : Talents(holder)) {
      if (!IsRangedCombat(*t) || HoldsSF(holder, id, t->id)) continue;
      if (editing && t->value.current < 7) continue;
      c.push_back({t->name, t->id});
    }
    const std::string prompt =
        id == "SF_SCHS" ? "Bitte ein Talent für SF Scharfschütze wählen" : "Bitte ein Talent für SF Schnelladen wählen";
    if (!Pick(prompt + optional, c, true, s.detail1)) result = false;
  }
  // 4. master sharpshooter
  if (id == "SF_MESC" && s.detail1.empty()) {
    std::vector<TChoice> c;
    for (const TTalent* t : Talents(holder)) {
      if (!IsRangedCombat(*t)) continue;
      // A fixed ability skips these conditions and may name any ranged talent, as may a call
      // without a hero.
      if (hero && !s.fixed) {
        if (!HoldsSF(*hero, "SF_SCHS", t->id) || HoldsSF(*hero, "SF_MESC", t->id)) continue;
        if (editing && t->value.current < 15) continue;
      }
      c.push_back({t->name, t->id});
    }
    if (!Pick("Bitte ein Talent für SF Meisterschütze wählen" + optional, c, true, s.detail1)) result = false;
  }
  // 6. talent specialisation
  if (id == "SF_TALS") {
    if (s.detail1.empty()) {
      std::vector<TChoice> c;
      for (const TTalent* t : Talents(holder)) {
        if (!IsNonCombatGroup(t->group)) continue;
        std::string text = t->name;
        if (hero && !s.fixed) {
          // A talent already named by two held abilities is dropped from the list. For the others
          // the price is worked out per talent, as it can differ from one to the next.
          int held = 0;
          for (TDaten* d : hero->sf.Items())
            if (d->detail1 == t->id) ++held;
          if (held >= 2) continue;
          TSF probe;
          probe.CopyFrom(s);
          probe.detail1 = t->id;
          const int ap = SFCost(*hero, probe, true);
          text += hero->generierung ? " (" + IntToStr(RoundUp(ap / 50.0)) + " GP)" : " (" + IntToStr(ap) + " AP)";
        }
        c.push_back({text, t->id});
      }
      if (!Pick("Bitte ein Talent für Spezialisierung wählen" + optional, c, true, s.detail1)) result = false;
    }
    // The area is asked for only after a talent is settled, because the prompt names that talent.
    if (result && s.detail2.empty()) {
      std::string text;
      if (Dialogs().AskValue("Talentgebiet für " + holder.DisplayName(s.detail1) + ":", text, false) == kResOK)
        s.detail2 = text;
      else
        result = false;
    }
  }
  // 7. armour familiarity
  if (id == "SF_RUES1" && s.detail1.empty()) {
    std::vector<TChoice> c;
    for (const TRuestung& r : Tables().ruestungen) c.push_back({r.name, r.code});
    if (!Pick("Bitte die typische Rüstung wählen", c, true, s.detail1)) result = false;
  }
  // 8. unarmed style
  if (id == "SF_WLGL" && s.detail1.empty()) {
    // Passed unsorted, so the two entries appear in the order written here.
    if (!Pick("Bitte die bevorzugte Kampftechnik wählen:", {{"Raufen", "T_RAUF"}, {"Ringen", "T_RING"}}, false,
              s.detail1))
      result = false;
  }
  // 9. feature knowledge
  if (id == "SF_MERK" && s.detail1.empty()) {
    std::vector<TChoice> c;
    for (const TMerkmal& m : Tables().merkmale) {
      if (HoldsSF(holder, id, m.code)) continue;
      std::string text = m.name;
      if (hero) {
        // A price below 1 is left off, and without a hero there is none to work out.
        const int price = ShownPrice(*hero, s, m.code);
        if (price >= 1) text += " (" + IntToStr(price) + ")";
      }
      c.push_back({text, m.code});
    }
    if (!Pick("Merkmal wählen", c, false, s.detail1)) result = false;
  }
  // 10. ritual knowledge
  if (id == "SF_RITK" && s.detail1.empty()) {
    std::vector<TChoice> c;
    for (const TMarke& t : Tables().traditionen) {
      // the derived lists hold bare IDs, so the held detail is looked up as well
      if (holder.Has(id + "[" + t.code + "]") || HoldsSF(holder, id, t.code)) continue;
      c.push_back({t.name, t.code});
    }
    if (!Pick("Tradition wählen", c, false, s.detail1)) {
      result = false;
    } else {
      // The field starts with 3, and text that is not a number also counts as 3. A number below 1
      // makes the call fail: "abc" gives 3 points, "0" gives false.
      std::string text = "3";
      if (Dialogs().AskValue("Wert der Ritualkenntnis", text, false) != kResOK) {
        result = false;
      } else {
        int points = 0;
        s.points = ParseInt(text, points) ? points : 3;
        if (s.points < 1) result = false;
      }
    }
  }
  // 11. spell-bound ability
  if (id == "SF_ZAUS") {
    if (s.detail1.empty()) {
      std::vector<TChoice> c;
      for (const TZauber& z : Catalog().zauber.As<TZauber>())
        c.push_back({z.name + " (" + IntToStr(RoundUp(20 * CostCell(z.column, 0))) + " AP)", z.id});
      if (!Pick("Zauber wählen", c, false, s.detail1)) result = false;
    }
    if (result && s.detail2.empty()) {
      std::string text;
      if (Dialogs().AskValue("Detailangabe für den Zauber", text, false) == kResOK) s.detail2 = text;
      // Cancelling leaves detail2 empty, so one test covers both a cancelled and an empty answer.
      // It runs only if the spell itself was settled.
      result = !s.detail2.empty();
    }
  }
  // 12. representation
  if (id == "SF_REPR" && s.detail1.empty()) {
    std::vector<TChoice> c;
    for (const TMarke& r : Tables().repr) {
      if (holder.Has(id + "[" + r.code + "]") || HoldsSF(holder, id, r.code)) continue;
      std::string text = r.name;
      if (hero) {
        const int price = ShownPrice(*hero, s, r.code);
        if (price >= 1) text += " (" + IntToStr(price) + ")";
      }
      c.push_back({text, r.code});
    }
    if (!Pick("Repräsentation wählen", c, false, s.detail1)) result = false;
  }
  // 13. element harmonisation
  if (id == "SF_ELHA" && hero && s.detail1.empty()) {
    std::vector<TChoice> c;
    // An element qualifies if the hero has SF_MERK or V_BME for it. It drops out if SF_ELHA is
    // held for it or for its opposite, so a hero cannot gather both of a pair this way. Without a
    // hero this question is not asked.
    for (int i = 0; i < 6; ++i) {
      const std::string e = kElements[i].code, o = kElements[OppositeElement(i)].code;
      if (!(HoldsSF(*hero, "SF_MERK", e) || hero->FindVN("V_BME", e))) continue;
      if (HoldsSF(*hero, "SF_ELHA", e) || HoldsSF(*hero, "SF_ELHA", o)) continue;
      c.push_back({kElements[i].name, e});
    }
    if (!Pick("Element wählen", c, false, s.detail1)) result = false;
  }
  // 14. ritual groups
  bool ritualGroup = false;
  // The group ids come from the tables, so a new ritual group needs no change here. The code
  // stored in detail1 is the id of the chosen ritual.
  for (const std::string& g : Tables().ritualGroups) ritualGroup = ritualGroup || g == id;
  if (ritualGroup && s.detail1.empty()) {
    std::vector<TChoice> c;
    for (const TSF& r : Catalog().sf.As<TSF>()) {
      if (!StartsWith(r.id, "RT") || r.ritualGroup != id) continue;
      if (hero && HoldsSF(*hero, id, r.id)) continue;
      const std::string price =
          hero && hero->generierung ? IntToStr(RoundUp(r.ap / 50.0)) + " GP" : IntToStr(r.ap) + " AP";
      c.push_back({r.name + " (" + price + ")", r.id});
    }
    if (!Pick("Ritual wählen", c, true, s.detail1)) result = false;
  }
  // 15. free detail
  if (engine::HasBracketPart(s.name) && s.detail1.empty()) {
    // Comes last because an earlier step may already have filled detail1. If it is still empty,
    // the answer given here alone decides the result, replacing what the steps above had set.
    std::string text;
    const std::string prompt =
        hero ? "Detailangabe erforderlich für " + s.name + ": " : "Detailangabe für " + s.name + " (optional): ";
    if (Dialogs().AskValue(prompt, text, false) == kResOK) s.detail1 = text;
    result = !s.detail1.empty();
  }
  return result;
}

}  // namespace ormel
