#include "rules/sfdetails.h"

#include <array>
#include <cmath>

#include "base/dialogs.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/costs.h"
#include "rules/engineutil.h"
#include "rules/held.h"
#include "rules/ruletable.h"
#include "rules/sfrules.h"

namespace ormel {

namespace {

using engine::TChoice;

bool IsRangedCombat(const TTalent& t) { return t.group == kGroupCombat && !t.probe.empty() && t.probe[0] == 'F'; }

std::vector<TTalent*> Talents(const twertecontainer& c) { return c.talente.Items<TTalent>(); }

bool HoldsSF(const twertecontainer& c, const std::string& id, const std::string& detail1) {
  for (const TDaten& d : c.sf.As())
    if (d.id == id && d.detail1 == detail1) return true;
  return false;
}

// Sorted chooser; the chosen entry's code, or false when declined.
bool Pick(IDialogs& dialogs, const std::string& prompt, std::vector<TChoice> choices, bool sort, std::string& code) {
  if (sort) engine::SortChoices(choices);
  const int i = engine::ChooseFrom(dialogs, prompt, choices, sort);
  if (i < 0) return false;
  code = choices[i].code;
  return true;
}

// The price shown behind a feature or representation: AP, or GP while the hero is being created.
int ShownPrice(const theld& hero, const TSF& s, const std::string& detail1) {
  TSF probe;
  probe.CopyFrom(s);
  probe.detail1 = detail1;
  const int ap = SFCost(hero, probe, true);
  return hero.generierung ? RoundUp(ap / 50.0) : ap;
}

}  // namespace

bool SFOnOffer(const std::string& id, const theld& hero) {
  const TSF* cat = hero.catalog().FindSF(id);
  if (!cat) return false;
  // an ability that cannot be taken twice is held already
  if (!cat->repeatable && hero.Has(id)) return false;
  // a higher stage of the series is held already
  const char last = id.empty() ? 0 : id.back();
  if (last >= '1' && last <= '8') {
    for (char d = static_cast<char>(last + 1); d <= '9'; ++d)
      if (hero.Has(id.substr(0, id.size() - 1) + d)) return false;
  }
  // not for the hero's kind of magic (full, half, quarter caster or none)
  if (cat->heroTypes.find(hero.zauberart) == std::string::npos) return false;
  // Meisterschütze: a ranged talent with Scharfschütze, during creation at a value above 14
  if (id == "SF_MESC") {
    bool any = false;
    for (const TTalent* t : Talents(hero))
      if (IsRangedCombat(*t) && hero.FindSF("SF_SCHS", t->id) && (!hero.generierung || t->value.current > 14))
        any = true;
    if (!any) return false;
  }
  // Scharfschütze and Schnellladen after creation: a ranged talent at 7 or more
  if ((id == "SF_SCHS" || id == "SF_LADE") && !hero.generierung) {
    bool any = false;
    for (const TTalent* t : Talents(hero))
      if (IsRangedCombat(*t) && t->value.current > 6) any = true;
    if (!any) return false;
  }
  // Repräsentation: two at most, three for a quarter caster
  if (id == "SF_REPR") {
    const int n = hero.sf.CountMatching("SF_REPR", {}, {});
    if (n > 2 || (n == 2 && hero.zauberart != 'V')) return false;
  }
  return true;
}

namespace {

// What a detail rule works with: the ability being completed and the hero it is for.
struct TSFAsk {
  TSF& s;
  theld* hero;                    // none in the bonus editor
  const twertecontainer& holder;  // the hero, or the catalog when there is none
  const twertecontainer& catalog;
  IDialogs& dialogs;
  std::string optional;  // " (optional)" behind the prompts when there is no hero
  bool editing;          // a finished hero is edited: talent values limit the offer
};

// A detail rule asks for what the ability still lacks; false when it may not be acquired.
using TSFDetailRule = bool (*)(TSFAsk&);

// Waffenspezialisierung: asks for a weapon not yet specialised, then for its talent when the
// weapon is fought with one of several.
bool AskWeaponSpecialisation(TSFAsk& a) {
  TSF& s = a.s;
  bool result = true;
  if (s.detail1.empty()) {
    std::string d1s, d2s;
    for (TDaten* d : a.holder.sf.Items())
      if (d->id == "SF_WASP") {
        d1s += d->detail1 + ";";
        d2s += d->detail2 + ";";
      }
    std::vector<TChoice> c;
    for (const TWaffe& w : Tables().waffen) {
      if (Contains(d1s, w.code)) continue;
      const int used = w.talents.empty() ? 0 : CountAndRemove(d2s, w.talents);
      if (used >= 2) continue;
      if (a.editing) {
        int best = -999999;
        for (const std::string& t : Split(w.talents, '|'))
          if (const TTalent* ht = a.hero->FindTalent(t)) best = Max(best, ht->value.current);
        if (best < (used == 1 ? 14 : 7)) continue;
      }
      c.push_back({w.name, w.code});
    }
    if (!Pick(a.dialogs, "Ein Waffentalent für Spezialisierung wählen" + a.optional, c, true, s.detail1))
      result = false;
  }
  if (result && s.detail2.empty()) {
    const TWaffe* weapon = nullptr;
    for (const TWaffe& w : Tables().waffen)
      if (w.code == s.detail1) weapon = &w;
    if (!weapon) {
      // a preset weapon that the table does not know cannot name its talent
      if (a.hero) result = false;
    } else if (Contains(weapon->talents, "|")) {
      std::vector<TChoice> c;
      for (const std::string& t : Split(weapon->talents, '|'))
        if (a.holder.FindTalent(t)) c.push_back({a.holder.DisplayName(t), t});
      if (!Pick(a.dialogs, "Bitte das bevorzugte Talent für " + weapon->name + " wählen" + a.optional, c, true,
                s.detail2))
        result = false;
    } else {
      s.detail2 = weapon->talents;
    }
  }
  return result;
}

// Scharfschütze and Schnellladen: ask for a ranged combat talent that does not have the ability yet.
bool AskRangedTalent(TSFAsk& a) {
  TSF& s = a.s;
  if (!s.detail1.empty()) return true;
  std::vector<TChoice> c;
  for (const TTalent* t : Talents(a.holder)) {
    if (!IsRangedCombat(*t) || HoldsSF(a.holder, s.id, t->id)) continue;
    if (a.editing && t->value.current < 7) continue;
    c.push_back({t->name, t->id});
  }
  const std::string prompt =
      s.id == "SF_SCHS" ? "Bitte ein Talent für SF Scharfschütze wählen" : "Bitte ein Talent für SF Schnelladen wählen";
  return Pick(a.dialogs, prompt + a.optional, c, true, s.detail1);
}

// Meisterschütze: asks for a ranged combat talent in which the hero is a Scharfschütze already.
bool AskMasterSharpshooter(TSFAsk& a) {
  TSF& s = a.s;
  if (!s.detail1.empty()) return true;
  std::vector<TChoice> c;
  for (const TTalent* t : Talents(a.holder)) {
    if (!IsRangedCombat(*t)) continue;
    if (a.hero && !s.fixed) {
      if (!HoldsSF(*a.hero, "SF_SCHS", t->id) || HoldsSF(*a.hero, "SF_MESC", t->id)) continue;
      if (a.editing && t->value.current < 15) continue;
    }
    c.push_back({t->name, t->id});
  }
  return Pick(a.dialogs, "Bitte ein Talent für SF Meisterschütze wählen" + a.optional, c, true, s.detail1);
}

// Talentspezialisierung: asks for a non-combat talent (with its price) that fewer than two
// abilities name yet, then for the field of the specialisation.
bool AskTalentSpecialisation(TSFAsk& a) {
  TSF& s = a.s;
  bool result = true;
  if (s.detail1.empty()) {
    std::vector<TChoice> c;
    for (const TTalent* t : Talents(a.holder)) {
      if (!IsNonCombatGroup(t->group)) continue;
      std::string text = t->name;
      if (a.hero && !s.fixed) {
        int held = 0;
        for (TDaten* d : a.hero->sf.Items())
          if (d->detail1 == t->id) ++held;
        if (held >= 2) continue;
        TSF probe;
        probe.CopyFrom(s);
        probe.detail1 = t->id;
        const int ap = SFCost(*a.hero, probe, true);
        text += a.hero->generierung ? " (" + IntToStr(RoundUp(ap / 50.0)) + " GP)" : " (" + IntToStr(ap) + " AP)";
      }
      c.push_back({text, t->id});
    }
    if (!Pick(a.dialogs, "Bitte ein Talent für Spezialisierung wählen" + a.optional, c, true, s.detail1))
      result = false;
  }
  if (result && s.detail2.empty()) {
    std::string text;
    if (a.dialogs.AskValue("Talentgebiet für " + a.holder.DisplayName(s.detail1) + ":", text, false) == kResOK)
      s.detail2 = text;
    else
      result = false;
  }
  return result;
}

// Rüstungsgewöhnung I: asks for the armour the hero is used to.
bool AskArmour(TSFAsk& a) {
  if (!a.s.detail1.empty()) return true;
  std::vector<TChoice> c;
  for (const TRuestung& r : Tables().ruestungen) c.push_back({r.name, r.code});
  return Pick(a.dialogs, "Bitte die typische Rüstung wählen", c, true, a.s.detail1);
}

// Waffenloser Kampfstil: asks whether the style serves Raufen or Ringen.
bool AskUnarmedTechnique(TSFAsk& a) {
  if (!a.s.detail1.empty()) return true;
  return Pick(a.dialogs, "Bitte die bevorzugte Kampftechnik wählen:", {{"Raufen", "T_RAUF"}, {"Ringen", "T_RING"}},
              false, a.s.detail1);
}

// Merkmalskenntnis: asks for a spell feature not yet known, with its price.
bool AskFeature(TSFAsk& a) {
  TSF& s = a.s;
  if (!s.detail1.empty()) return true;
  std::vector<TChoice> c;
  for (const TMerkmal& m : Tables().merkmale) {
    if (HoldsSF(a.holder, s.id, m.code)) continue;
    std::string text = m.name;
    if (a.hero) {
      const int price = ShownPrice(*a.hero, s, m.code);
      if (price >= 1) text += " (" + IntToStr(price) + ")";
    }
    c.push_back({text, m.code});
  }
  return Pick(a.dialogs, "Merkmal wählen", c, false, s.detail1);
}

// Ritualkenntnis: asks for a tradition not yet known, then for the starting value (at least 1).
bool AskRitualKnowledge(TSFAsk& a) {
  TSF& s = a.s;
  if (!s.detail1.empty()) return true;
  std::vector<TChoice> c;
  for (const TMarke& t : Tables().traditionen) {
    // the derived lists hold bare IDs, so the held detail is looked up as well
    if (a.holder.Has(s.id + "[" + t.code + "]") || HoldsSF(a.holder, s.id, t.code)) continue;
    c.push_back({t.name, t.code});
  }
  if (!Pick(a.dialogs, "Tradition wählen", c, false, s.detail1)) return false;
  std::string text = "3";
  if (a.dialogs.AskValue("Wert der Ritualkenntnis", text, false) != kResOK) return false;
  int points = 0;
  // Beyond the range of numbers from files counts as no number, like any other text.
  s.points = ParseFileInt(text, points) ? points : 3;
  return s.points >= 1;
}

// Zauberspezialisierung: asks for the spell (with its price), then for what the specialisation
// covers, which may not stay empty.
bool AskSpellSpecialisation(TSFAsk& a) {
  TSF& s = a.s;
  bool result = true;
  if (s.detail1.empty()) {
    std::vector<TChoice> c;
    for (const TZauber& z : a.catalog.zauber.As<TZauber>())
      c.push_back({z.name + " (" + IntToStr(RoundUp(20 * CostCell(z.column, 0))) + " AP)", z.id});
    if (!Pick(a.dialogs, "Zauber wählen", c, false, s.detail1)) result = false;
  }
  if (result && s.detail2.empty()) {
    std::string text;
    if (a.dialogs.AskValue("Detailangabe für den Zauber", text, false) == kResOK) s.detail2 = text;
    result = !s.detail2.empty();
  }
  return result;
}

// Repräsentation: asks for a representation not yet held, with its price.
bool AskRepresentation(TSFAsk& a) {
  TSF& s = a.s;
  if (!s.detail1.empty()) return true;
  std::vector<TChoice> c;
  for (const TMarke& r : Tables().repr) {
    if (a.holder.Has(s.id + "[" + r.code + "]") || HoldsSF(a.holder, s.id, r.code)) continue;
    std::string text = r.name;
    if (a.hero) {
      const int price = ShownPrice(*a.hero, s, r.code);
      if (price >= 1) text += " (" + IntToStr(price) + ")";
    }
    c.push_back({text, r.code});
  }
  return Pick(a.dialogs, "Repräsentation wählen", c, false, s.detail1);
}

// Elementarharmonisierte Aura: asks for an element whose feature the hero knows or has an aptitude
// for, and that is not harmonised yet, nor its opposite.
bool AskElement(TSFAsk& a) {
  TSF& s = a.s;
  if (!a.hero || !s.detail1.empty()) return true;
  const theld& hero = *a.hero;
  std::vector<TChoice> c;
  for (int i = 0; i < 6; ++i) {
    const std::string e = kElements[i].code, o = kElements[OppositeElement(i)].code;
    if (!(HoldsSF(hero, "SF_MERK", e) || hero.FindVN("V_BME", e))) continue;
    if (HoldsSF(hero, "SF_ELHA", e) || HoldsSF(hero, "SF_ELHA", o)) continue;
    c.push_back({kElements[i].name, e});
  }
  return Pick(a.dialogs, "Element wählen", c, false, s.detail1);
}

// The abilities with a detail rule of their own. Each is asked before the rules that any ability
// may meet (ritual group, free detail text).
constexpr TRule<TSFDetailRule> kDetailRules[] = {
    {"SF_WASP", AskWeaponSpecialisation}, {"SF_SCHS", AskRangedTalent},
    {"SF_LADE", AskRangedTalent},         {"SF_MESC", AskMasterSharpshooter},
    {"SF_TALS", AskTalentSpecialisation}, {"SF_RUES1", AskArmour},
    {"SF_WLGL", AskUnarmedTechnique},     {"SF_MERK", AskFeature},
    {"SF_RITK", AskRitualKnowledge},      {"SF_ZAUS", AskSpellSpecialisation},
    {"SF_REPR", AskRepresentation},       {"SF_ELHA", AskElement},
};
static_assert(UniqueIds(kDetailRules));

// Whether the ID is one of the ritual groups of the tables.
bool IsRitualGroup(const std::string& id) {
  bool ritualGroup = false;
  for (const std::string& g : Tables().ritualGroups) ritualGroup = ritualGroup || g == id;
  return ritualGroup;
}

// A ritual group (such as the witch's curses): asks for one of its rituals not yet held, with its
// price.
bool AskRitual(TSFAsk& a) {
  TSF& s = a.s;
  const std::string& id = s.id;
  std::vector<TChoice> c;
  for (const TSF& r : a.catalog.sf.As<TSF>()) {
    if (!StartsWith(r.id, "RT") || r.ritualGroup != id) continue;
    if (a.hero && HoldsSF(*a.hero, id, r.id)) continue;
    const std::string price =
        a.hero && a.hero->generierung ? IntToStr(RoundUp(r.ap / 50.0)) + " GP" : IntToStr(r.ap) + " AP";
    c.push_back({r.name + " (" + price + ")", r.id});
  }
  return Pick(a.dialogs, "Ritual wählen", c, true, s.detail1);
}

// An ability whose name holds a bracketed part, such as "Geländekunde [Gelände]": asks for the
// detail text, which may not stay empty.
bool AskFreeDetail(TSFAsk& a) {
  TSF& s = a.s;
  std::string text;
  const std::string prompt =
      a.hero ? "Detailangabe erforderlich für " + s.name + ": " : "Detailangabe für " + s.name + " (optional): ";
  if (a.dialogs.AskValue(prompt, text, false) == kResOK) s.detail1 = text;
  return !s.detail1.empty();
}

}  // namespace

bool AskSFDetails(TSF& s, theld* hero, const TRulesContext& context) {
  TSFAsk a{s,
           hero,
           hero ? static_cast<const twertecontainer&>(*hero) : context.catalog,
           context.catalog,
           context.dialogs,
           hero ? "" : " (optional)",
           hero && !hero->generierung};
  bool result = true;
  if (const TSFDetailRule rule = RuleFor(kDetailRules, s.id)) result = rule(a);
  // a ritual group is asked after an ability's own rule, when that left the detail open
  if (IsRitualGroup(s.id) && s.detail1.empty() && !AskRitual(a)) result = false;
  // the free detail text comes last; when it is asked, its answer alone decides
  if (engine::HasBracketPart(s.name) && s.detail1.empty()) result = AskFreeDetail(a);
  return result;
}

}  // namespace ormel
