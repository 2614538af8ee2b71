// The detail prompts that complete an advantage or disadvantage before it is acquired.
#include <array>

#include "base/dialogs.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/engineutil.h"
#include "rules/held.h"
#include "rules/ruletable.h"
#include "rules/vnprox.h"

namespace ormel {

namespace {

using engine::TChoice;

bool Accepted(int result, const theld* hero) { return result == kResOK || (!hero && result == kResIgnore); }

bool HeroHasVN(const theld* h, const std::string& id, const std::string& detail1) {
  if (!h) return false;
  for (const TDaten& d : h->vn.As())
    if (d.id == id && d.detail1 == detail1) return true;
  return false;
}

// Candidates of a talent group choice: a group drops out when the hero has an aptitude or an
// inability for any catalog talent of it.
std::vector<TChoice> GroupChoices(const twertecontainer& catalog, const theld* h, int last) {
  std::vector<TChoice> out;
  for (int g = kGroupCombat; g <= last; ++g) {
    bool blocked = false;
    if (h) {
      for (const TTalent& t : catalog.talente.As<TTalent>()) {
        if (t.group == g && (h->HasAptitude(t.id) || h->HasInability(t.id))) {
          blocked = true;
          break;
        }
      }
    }
    if (!blocked) out.push_back({kTalentGroups[g], TalentGroupCode(g)});
  }
  return out;
}

std::vector<TChoice> AttributeChoices(const theld* h, bool high) {
  std::vector<TChoice> out;
  for (int i = kMU; i <= kKK; ++i) {
    const std::string code = kWertCodes[i];
    if (h) {
      const TWert& w = h->werte[i];
      const int templ = w.profession + w.culture + w.race + w.modifier;
      if (high && (w.base < 14 || templ < 0 || HeroHasVN(h, "V_HEI", code))) continue;
      if (!high && (w.base > 8 || templ > 0 || HeroHasVN(h, "N_MIE", code))) continue;
    }
    out.push_back({code, code});
  }
  return out;
}

std::vector<TChoice> SpellChoices(const TOBContainer& spells) {
  std::vector<TChoice> out;
  for (const TDaten& d : spells.As()) out.push_back({d.name, d.id, &d});
  return out;
}

// What a detail rule works with: the item being completed and the hero it is for.
struct TVNAsk {
  TVN& v;
  theld* hero;  // none in the bonus editor
  const twertecontainer& catalog;
  IDialogs& dialogs;
};

// Shows a sorted chooser; on acceptance sets detail1 to the chosen code and is true.
bool ChooseDetail(TVNAsk& a, const std::string& prompt, std::vector<TChoice> choices, bool sort) {
  TVN& v = a.v;
  if (sort) engine::SortChoices(choices);
  const int i = engine::ChooseFrom(a.dialogs, prompt, choices, sort);
  if (i < 0) return false;
  v.detail1 = choices[i].code;
  return true;
}

// A detail rule asks for what the item still lacks; false when it may not be acquired.
using TVNDetailRule = bool (*)(TVNAsk&);

// An item whose name holds a bracketed part, such as "Angst vor [Auslöser]": asks for the detail
// text, which a hero may not leave empty.
bool AskFreeDetail(TVNAsk& a) {
  std::string text;
  const int res = a.dialogs.AskValue("Detailangabe für " + a.v.name + " : ", text, a.hero == nullptr);
  const bool ok = Accepted(res, a.hero);
  a.v.detail1 = ok ? text : std::string();
  return ok && (!text.empty() || !a.hero);
}

// Begabung and Unfähigkeit für Talent: ask for a talent outside languages and scripts that has no
// aptitude or inability yet (an Unfähigkeit only for a basic talent).
bool AskTalent(TVNAsk& a) {
  const std::string& id = a.v.id;
  std::vector<TChoice> c;
  for (const TTalent& t : a.catalog.talente.As<TTalent>()) {
    if (!IsTalentFileGroup(t.group)) continue;
    if (id == "N_UNT" && t.kind != 0) continue;
    if (a.hero && (a.hero->HasAptitude(t.id) || a.hero->HasInability(t.id))) continue;
    c.push_back({t.name, t.id, &t});
  }
  return ChooseDetail(a, "Bitte ein Talent wählen", c, true);
}

// Begabung für Talentgruppe: asks for a group from Kampf to Handwerk without an aptitude or
// inability in it.
bool AskAptitudeGroup(TVNAsk& a) {
  return ChooseDetail(a, "Bitte eine Talentgruppe für die Begabung wählen",
                      GroupChoices(a.catalog, a.hero, kGroupCraft), false);
}

// Unfähigkeit für Talentgruppe: asks for a group from Kampf to Sprachen without an aptitude or
// inability in it.
bool AskInabilityGroup(TVNAsk& a) {
  return ChooseDetail(a, "Bitte eine Talentgruppe für die Unbegabung wählen",
                      GroupChoices(a.catalog, a.hero, kGroupLanguages), false);
}

// Herausragende Eigenschaft: asks for an attribute of at least 14, not yet chosen, that the
// templates do not lower; it starts at level 1.
bool AskHighAttribute(TVNAsk& a) {
  auto c = AttributeChoices(a.hero, true);
  if (c.empty()) return false;
  if (!ChooseDetail(a, "Bitte eine herausragende Eigenschaft wählen", c, false)) return false;
  a.v.level = 1;
  return true;
}

// Niedrige Schlechte Eigenschaft: asks for a template-given bad trait to lower, whose price and
// level it takes over.
bool AskBadTraitToLower(TVNAsk& a) {
  // only a hero has bad traits to lower
  std::vector<TChoice> c;
  if (a.hero) {
    for (const TVN& b : a.hero->vn.As<TVN>()) {
      if (b.badTrait && b.fixed) c.push_back({b.name, b.id, &b});
    }
  }
  const int i =
      a.hero ? engine::ChooseFrom(a.dialogs, "Bitte eine niedrige Schlechte Eigenschaft wählen", c, false) : -1;
  if (i < 0) return false;
  const TVN* b = static_cast<const TVN*>(c[i].item);
  TVN& v = a.v;
  v.level = 1;
  v.startLevel = 1;
  v.divisor = b->divisor;
  v.gp = -b->gp;
  v.maxLevel = b->level;
  v.detail1 = b->id;
  return true;
}

// Stigma: asks for its GP value; a hero's stigma must be worth something.
bool AskStigma(TVNAsk& a) {
  TVN& v = a.v;
  bool result = true;
  std::string text = "-1";
  if (!Accepted(a.dialogs.AskValue("Wert des Stigmas", text, a.hero == nullptr), a.hero))
    result = false;
  else
    v.gp = SafeInt(text);
  if (a.hero && (v.gp == 0 || v.divisor < 1)) result = false;
  return result;
}

// Angst vor ...: asks for the points per step and the GP per step.
bool AskFear(TVNAsk& a) {
  TVN& v = a.v;
  bool result = true;
  std::string per = "1";
  if (!Accepted(a.dialogs.AskValue("Punkte pro Steigerung (Los)", per, a.hero == nullptr), a.hero)) {
    result = false;
  } else {
    v.divisor = SafeInt(per);
    std::string cost = "-1";
    if (!Accepted(a.dialogs.AskValue("Kosten pro Los", cost, a.hero == nullptr), a.hero))
      result = false;
    else
      v.gp = SafeInt(cost);
  }
  if (a.hero && (v.gp == 0 || v.divisor < 1)) result = false;
  return result;
}

// Miserable Eigenschaft: asks for an attribute of at most 8, not yet chosen, that the templates do
// not raise.
bool AskMiserableAttribute(TVNAsk& a) {
  auto c = AttributeChoices(a.hero, false);
  if (c.empty()) return false;
  return ChooseDetail(a, "Bitte eine miserable Eigenschaft wählen", c, false);
}

// Begabung für Zauber: asks for a spell with none of the features the hero has an aptitude for.
bool AskAptitudeSpell(TVNAsk& a) {
  std::vector<TChoice> c;
  for (const TZauber& z : a.catalog.zauber.As<TZauber>()) {
    bool blocked = false;
    if (a.hero)
      for (const std::string& f : Split(z.features, '&'))
        if (a.hero->FindVN("V_BME", f)) blocked = true;
    if (!blocked) c.push_back({z.name, z.id, &z});
  }
  return ChooseDetail(a, "Bitte einen Zauber für die Begabung wählen", c, true);
}

// Begabung für Ritual: asks for a ritual.
bool AskAptitudeRitual(TVNAsk& a) {
  std::vector<TChoice> c;
  for (const TDaten& d : a.catalog.sf.As())
    if (StartsWith(d.id, "RT")) c.push_back({d.name, d.id, &d});
  return ChooseDetail(a, "Bitte ein Ritual für die Begabung wählen", c, true);
}

// Begabung and Unfähigkeit für Merkmal: ask for a spell feature.
bool AskFeature(TVNAsk& a) {
  std::vector<TChoice> c;
  for (const TMerkmal& m : Tables().merkmale) c.push_back({m.name, m.code});
  return ChooseDetail(a, "Bitte ein Merkmal wählen", c, true);
}

// Affinität zu Wesenheiten: asks whether elementals, spirits or demons.
bool AskBeings(TVNAsk& a) {
  std::vector<TChoice> c = {{"Elementare", "Elementare"}, {"Geister", "Geister"}, {"Dämonen", "Dämonen"}};
  return ChooseDetail(a, "Bitte eine Gruppe wählen", c, false);
}

// Meisterhandwerk: asks for a talent not yet mastered, an attribute, GS or any craft talent.
bool AskMasterCraft(TVNAsk& a) {
  std::vector<TChoice> c;
  for (const TDaten& d : a.catalog.talente.As())
    if (!HeroHasVN(a.hero, "V_MHA", d.id)) c.push_back({d.name, d.id, &d});
  for (int i = kMU; i <= kKK; ++i) c.push_back({kWertCodes[i], kWertCodes[i]});
  c.push_back({"GS", "GS"});
  c.push_back({"[ein Handwerkstalent]", TalentGroupCode(kGroupCraft)});
  return ChooseDetail(a, "Bitte ein Meisterhandwerk wählen", c, true);
}

// Übernatürliche Begabung: asks for a spell not yet held as such.
bool AskSupernaturalGift(TVNAsk& a) {
  std::vector<TChoice> c;
  for (const TDaten& d : a.catalog.zauber.As())
    if (!HeroHasVN(a.hero, "V_UBE", d.id)) c.push_back({d.name, d.id, &d});
  return ChooseDetail(a, "Bitte eine übernatürliche Begabung wählen", c, true);
}

// Vertrautentier: asks for the familiar, whose GP price it takes.
bool AskFamiliar(TVNAsk& a) {
  TVN& v = a.v;
  std::vector<TChoice> c;
  const auto& table = Tables().vertraute;
  for (size_t i = 0; i < table.size(); ++i) c.push_back({table[i].name, table[i].name, &table[i]});
  if (!ChooseDetail(a, "Bitte einen Vertrauten wählen", c, true)) return false;
  for (const TChoice& ch : c)
    if (ch.code == v.detail1) v.gp = static_cast<const TVertrauter*>(ch.item)->gp;
  return true;
}

// Thesisgebundenheit: asks for one of the hero's spells (any spell without a hero).
bool AskBoundSpell(TVNAsk& a) {
  return ChooseDetail(a, "Bitte einen Zauber wählen", SpellChoices(a.hero ? a.hero->zauber : a.catalog.zauber), true);
}

// The items with a detail rule of their own, asked while the detail is open (after the free detail
// text when the name asks for one).
constexpr TRule<TVNDetailRule> kDetailRules[] = {
    {"V_BTA", AskTalent},           {"N_UNT", AskTalent},         {"V_BTG", AskAptitudeGroup},
    {"N_UNG", AskInabilityGroup},   {"V_HEI", AskHighAttribute},  {"V_NSE", AskBadTraitToLower},
    {"N_STI", AskStigma},           {"N_ANG", AskFear},           {"N_MIE", AskMiserableAttribute},
    {"V_BZA", AskAptitudeSpell},    {"V_BRI", AskAptitudeRitual}, {"V_BME", AskFeature},
    {"N_UNM", AskFeature},          {"V_AFF", AskBeings},         {"V_MHA", AskMasterCraft},
    {"V_UBE", AskSupernaturalGift}, {"V_FRV", AskFamiliar},       {"N_THE", AskBoundSpell},
};
static_assert(UniqueIds(kDetailRules));

// An item with levels, outside hero creation: asks for its level, which must be a number.
bool AskLevel(TVNAsk& a) {
  TVN& v = a.v;
  std::string text = IntToStr(v.level);
  const int res = a.dialogs.AskValue("Wert des Vor-/Nachteils:", text, a.hero == nullptr);
  if (res == kResOK) {
    int level = 0;
    // Within the range of numbers from files, or the hero saved with it could not be read again.
    if (!ParseFileInt(text, level)) return false;
    v.level = level;
    return true;
  }
  return Accepted(res, a.hero);
}

// A limit rule sets the range an item's level may take for the hero.
using TVNLimitRule = void (*)(TVN&, const theld&);

// Verbindungen: from SO - 5 to SO + 5 (7 with Soziale Anpassungsfähigkeit), at most 15, and at
// least 1; the level starts at the lower limit.
void ConnectionsLimits(TVN& v, const theld& hero) {
  const int SO = hero.werte[kSO].current;
  const int q = hero.Has("V_SOZ") ? 7 : 5;
  v.maxLevel = Min(SO + q, 15);
  v.lowerLimit = v.level = Max(1, SO - q);
}

// Ausrüstungsvorteil: up to the hero's SO.
void EquipmentLimits(TVN& v, const theld& hero) { v.maxLevel = hero.werte[kSO].current; }

// The items whose level limits follow the hero's social status.
constexpr TRule<TVNLimitRule> kLimitRules[] = {
    {"V_VER", ConnectionsLimits},
    {"V_ARV", EquipmentLimits},
};
static_assert(UniqueIds(kLimitRules));

}  // namespace

bool AskVNDetails(TVN& v, theld* hero, const TRulesContext& context) {
  TVNAsk a{v, hero, context.catalog, context.dialogs};
  bool result = true;
  if (v.detail1.empty()) {
    if (engine::HasBracketPart(v.name)) result = AskFreeDetail(a);
    // the item's own rule is asked even when the free detail failed
    if (const TVNDetailRule rule = RuleFor(kDetailRules, v.id))
      if (!rule(a)) result = false;
  }
  if ((!hero || !hero->generierung) && v.level != 0 && !AskLevel(a)) result = false;
  if (hero)
    if (const TVNLimitRule limits = RuleFor(kLimitRules, v.id)) limits(v, *hero);
  return result;
}

}  // namespace ormel
