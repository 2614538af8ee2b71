#include "rules/sfrules.h"

#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "catalog/zauber.h"
#include "rules/costs.h"
#include "rules/engineutil.h"
#include "rules/held.h"
#include "rules/ruletable.h"

namespace ormel {

namespace {

int Half(int a) { return RoundUp(a / 2.0); }

// Index in the hero's list of the held item S stands for: S itself, else the first item with S's
// ID and details; -1 when there is none.
int HeldIndex(const theld& h, const TSF& s) {
  const auto items = h.sf.Items();
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == &s) return static_cast<int>(i);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->Matches(s.id, s.detail1, s.detail2)) return static_cast<int>(i);
  return -1;
}

// n(id, d1, d2): prospective, every held item matching; held, the matching items before S (all of
// them when S is not held).
int Count(const theld& h, const TSF& s, bool prospective, const std::string& id, const std::string& d1,
          const std::string& d2) {
  if (prospective) return h.sf.CountMatching(id, d1, d2);
  const auto items = h.sf.Items();
  const int end = HeldIndex(h, s);
  const int limit = end < 0 ? static_cast<int>(items.size()) : end;
  int n = 0;
  for (int i = 0; i < limit; ++i)
    if (items[i]->Matches(id, d1, d2)) ++n;
  return n;
}

bool HasMerk(const theld& h, const std::string& feature) { return h.FindSF("SF_MERK", feature) != nullptr; }

// The feature knowledge of metamagic: stored as "M_META"; the short form "META" is accepted too.
bool HasMerkMeta(const theld& h) { return HasMerk(h, "M_META") || HasMerk(h, "META"); }

// What a price rule works with: the ability, the hero, and whether a purchase is priced.
struct TSFPrice {
  const theld& hero;
  const TSF& s;
  bool prospective;
  bool Has(const char* code) const { return hero.Has(code); }
};

// A price rule turns the price reached so far into the next one.
using TSFPriceRule = int (*)(const TSFPrice&, int a);

// Geländekunde: 150 AP for the first terrain, 100 for every further one.
int TerrainPrice(const TSFPrice& p, int) {
  const int n =
      p.prospective ? p.hero.sf.CountMatching("SF_GELA", {}, {}) : Count(p.hero, p.s, false, "SF_GELA", {}, {});
  return n >= 1 ? 100 : 150;
}

// Waffenspezialisierung: 20 times the first cost cell of the talent's column, doubled for a
// second weapon of the same talent; nothing while the talent is open.
int WeaponSpecialisationPrice(const TSFPrice& p, int) {
  if (p.s.detail2.empty()) return 0;
  const TTalent* t = engine::TalentOf(p.hero, p.s.detail2);
  int a = RoundUp(20 * CostCell(t ? t->column : 0, 0));
  if (Count(p.hero, p.s, p.prospective, "SF_WASP", {}, p.s.detail2) >= 1) a *= 2;
  return a;
}

// Talentspezialisierung: by the talent's column, from 20 AP (A) to 100 AP (F), doubled for a
// second specialisation of the same talent.
int TalentSpecialisationPrice(const TSFPrice& p, int a) {
  if (p.s.detail1.empty()) return a;
  const TTalent* t = engine::TalentOf(p.hero, p.s.detail1);
  switch (t ? t->column : 0) {
    case 'A':
      a = 20;
      break;
    case 'B':
      a = 25;
      break;
    case 'C':
      a = 35;
      break;
    case 'D':
      a = 50;
      break;
    case 'E':
      a = 70;
      break;
    case 'F':
      a = 100;
      break;
    default:
      a = 0;
  }
  if (Count(p.hero, p.s, p.prospective, "SF_TALS", p.s.detail1, {}) >= 1) a *= 2;
  return a;
}

// Beidhändiger Kampf I: 50 AP for a Beidhändig hero, 75 AP for a Linkshänder.
int TwoHandedIPrice(const TSFPrice& p, int a) {
  if (p.Has("V_BEI")) return 50;
  if (p.Has("V_LIN")) return 75;
  return a;
}

// Beidhändiger Kampf II: 200 AP for a Beidhändig hero, 300 AP for a Linkshänder; Tod von Links,
// when held, is paid for already.
int TwoHandedIIPrice(const TSFPrice& p, int a) {
  if (p.Has("V_BEI"))
    a = 200;
  else if (p.Has("V_LIN"))
    a = 300;
  if (p.hero.FindSF("SF_TODL"))
    if (const TSF* todl = p.hero.catalog().FindSF("SF_TODL")) a -= SFCost(p.hero, *todl, false);
  return a;
}

// The abilities whose own price comes first, so that the discounts of the advantages apply to it.
constexpr TRule<TSFPriceRule> kOwnPrices[] = {
    {"SF_GELA", TerrainPrice},     {"SF_WASP", WeaponSpecialisationPrice}, {"SF_TALS", TalentSpecialisationPrice},
    {"SF_BEID1", TwoHandedIPrice}, {"SF_BEID2", TwoHandedIIPrice},
};
static_assert(UniqueIds(kOwnPrices));

// Schlangenmensch, Akademische Ausbildung (Krieger) and (Magier): the discounts and the surcharge
// that the advantages give before the abilities' later price rules.
int AdvantageDiscounts(const TSFPrice& p, int a) {
  const std::string& id = p.s.id;
  // Schlangenmensch: Ausweichen at half price
  if (StartsWith(id, "SF_AUSW") && p.Has("V_SCH")) a = Half(a);
  // Akademische Ausbildung (Krieger): a quarter off, except Talentspezialisierung, Geländekunde,
  // Meister der Improvisation and Nandusgefälliges Wissen
  if (!Contains("SF_TALS,SF_GELA,SF_MDIM,SF_NAND", id) && p.Has("V_AAK")) a = RoundUp(a * 0.75);
  // Akademische Ausbildung (Magier): Rüstungsgewöhnung at one and a half times the price
  if (id.substr(0, 7) == "SF_RUES" && p.Has("V_AAM")) a = RoundHalfUp(a * 1.5);
  return a;
}

// Astrale Meditation: 200 AP for a half caster.
int AstralMeditationPrice(const TSFPrice& p, int a) { return p.hero.zauberart == 'H' ? 200 : a; }

// Aura verhüllen: half price with Schwache Ausstrahlung.
int HideAuraPrice(const TSFPrice& p, int a) { return p.Has("N_SAU") ? Half(a) : a; }

// Blutmagie: double for a quarter caster.
int BloodMagicPrice(const TSFPrice& p, int a) { return p.hero.zauberart == 'V' ? a * 2 : a; }

// Druidenrache: half price with Verbotene Pforten.
int DruidsRevengePrice(const TSFPrice& p, int a) { return p.Has("SF_VERB") ? Half(a) : a; }

// Elementarharmonisierte Aura: 500 AP with Affinität zu Elementaren.
int ElementalAuraPrice(const TSFPrice& p, int a) { return p.hero.FindVN("V_AFF", "Elementare") ? 500 : a; }

// Hypervehemenz: half price with Merkmalskenntnis Metamagie.
int HypervehemencePrice(const TSFPrice& p, int a) { return HasMerk(p.hero, "M_META") ? Half(a) : a; }

// Kraftkontrolle and Matrixkontrolle II: half price with Merkmalskenntnis Kraft.
int PowerFeaturePrice(const TSFPrice& p, int a) { return HasMerk(p.hero, "M_KRAF") ? Half(a) : a; }

// Kraftlinienmagie II: half price with Merkmalskenntnis Kraft, Hellsicht or Metamagie.
int LeyLineMagicIIPrice(const TSFPrice& p, int a) {
  const theld& h = p.hero;
  return HasMerk(h, "M_KRAF") || HasMerk(h, "M_HELL") || HasMerk(h, "M_META") ? Half(a) : a;
}

// Matrixverständnis: half price with Merkmalskenntnis Metamagie, three feature knowledges or two
// representations.
int MatrixUnderstandingPrice(const TSFPrice& p, int a) {
  const theld& h = p.hero;
  if (HasMerk(h, "M_META") || h.sf.CountMatching("SF_MERK", {}, {}) >= 3 || h.sf.CountMatching("SF_REPR", {}, {}) >= 2)
    return Half(a);
  return a;
}

// Regeneration I: double with Astraler Block.
int RegenerationIPrice(const TSFPrice& p, int a) { return p.Has("N_ASB") ? a * 2 : a; }

// Regeneration II: double for a half caster, and double again with Astraler Block.
int RegenerationIIPrice(const TSFPrice& p, int a) {
  if (p.hero.zauberart == 'H') a *= 2;
  if (p.Has("N_ASB")) a *= 2;
  return a;
}

// Repräsentation: 2000 AP for the second (3000 AP for a half caster), 4000 AP for the third; a
// quarter off where a mark of the hero favours it (GIL: P_BOR, DRU: P_GEO, GEO: P_DRU); nothing
// while the representation is open.
int RepresentationPrice(const TSFPrice& p, int a) {
  const theld& h = p.hero;
  const char art = h.zauberart;
  // a held representation counts only those before it, so that its price stays what was paid
  const int c = p.prospective ? h.sf.CountMatching("SF_REPR", {}, {}) : Count(h, p.s, false, "SF_REPR", {}, {});
  if (c == 1)
    a = art == 'H' ? 3000 : 2000;
  else if (c == 2)
    a = 4000;
  const std::string& d = p.s.detail1;
  if ((Contains(h.marken, "GIL") && d == "P_BOR") || (Contains(h.marken, "DRU") && d == "P_GEO") ||
      (Contains(h.marken, "GEO") && d == "P_DRU"))
    a = RoundUp(a * 0.75);
  if (d.empty()) a = 0;
  return a;
}

// Stapeleffekt: half price with the spell Arkanum der Dinge at 14 or Merkmalskenntnis Metamagie.
int StackingEffectPrice(const TSFPrice& p, int a) {
  return p.hero.CurrentOf("Z_ARCA", -999999) >= 14 || HasMerkMeta(p.hero) ? Half(a) : a;
}

// Tiergefährte: 200 AP for every further companion; a held one is a further one when another
// stands before it.
int AnimalCompanionPrice(const TSFPrice& p, int a) {
  const bool further = p.prospective ? p.Has("SF_TIER") : Count(p.hero, p.s, false, "SF_TIER", {}, {}) >= 1;
  return further ? 200 : a;
}

// Zauber bereithalten, unterbrechen and vereinigen: half price with Merkmalskenntnis Metamagie.
int SpellControlPrice(const TSFPrice& p, int a) { return HasMerkMeta(p.hero) ? Half(a) : a; }

// Meisterliche Regeneration: double with Astraler Block, and double again for a half caster.
int MasterRegenerationPrice(const TSFPrice& p, int a) {
  if (p.Has("N_ASB")) a *= 2;
  if (p.hero.zauberart == 'H') a *= 2;
  return a;
}

// Merkmalskenntnis: by the feature's class and the number of feature knowledges before it.
int FeatureKnowledgePrice(const TSFPrice& p, int a) {
  const int m =
      p.prospective ? p.hero.sf.CountMatching("SF_MERK", {}, {}) : Count(p.hero, p.s, false, "SF_MERK", {}, {});
  static const int prices[3][4] = {{60, 120, 300, 480}, {90, 180, 450, 720}, {120, 240, 600, 960}};
  const int k = engine::FeatureNumber(p.s.detail1);
  if (k >= 1 && k <= 3) a = prices[k - 1][Min(m, 3)];
  return a;
}

// Zauberspezialisierung: 20 times the first cost cell of the spell's column; nothing while the
// spell is open.
int SpellSpecialisationPrice(const TSFPrice& p, int) {
  if (p.s.detail1.empty()) return 0;
  const TZauber* z = p.hero.catalog().FindSpell(p.s.detail1);
  return RoundUp(20 * CostCell(z ? z->column : 0, 0));
}

// Ritualkenntnis: half price with Begabung für Ritual in that tradition.
int RitualKnowledgePrice(const TSFPrice& p, int a) {
  return p.hero.FindVN("V_BRI", p.s.detail1) ? RoundHalfUp(a / 2.0) : a;
}

// The abilities whose own price comes after the advantages' discounts (and so replaces or halves
// the discounted price).
constexpr TRule<TSFPriceRule> kLaterPrices[] = {
    {"SF_ASTR", AstralMeditationPrice},    {"SF_AURA", HideAuraPrice},         {"SF_BLUT", BloodMagicPrice},
    {"SF_DRUR", DruidsRevengePrice},       {"SF_ELHA", ElementalAuraPrice},    {"SF_HYPE", HypervehemencePrice},
    {"SF_KRAF", PowerFeaturePrice},        {"SF_KRAL2", LeyLineMagicIIPrice},  {"SF_MATR2", PowerFeaturePrice},
    {"SF_MATV", MatrixUnderstandingPrice}, {"SF_REGE1", RegenerationIPrice},   {"SF_REGE2", RegenerationIIPrice},
    {"SF_REPR", RepresentationPrice},      {"SF_STAP", StackingEffectPrice},   {"SF_TIER", AnimalCompanionPrice},
    {"SF_ZAUB", SpellControlPrice},        {"SF_ZAUU", SpellControlPrice},     {"SF_ZAUV", SpellControlPrice},
    {"SF_MERE", MasterRegenerationPrice},  {"SF_MERK", FeatureKnowledgePrice}, {"SF_ZAUS", SpellSpecialisationPrice},
    {"SF_RITK", RitualKnowledgePrice},
};
static_assert(UniqueIds(kLaterPrices));

// Akademische Ausbildung (Magier): a quarter off every ability that is not for heroes without
// magic.
int MageAcademyDiscount(const TSFPrice& p, int a) {
  return !Contains(p.s.heroTypes, "N") && p.Has("V_AAM") ? RoundUp(a * 0.75) : a;
}

// A ritual group priced with its ritual as the detail: the ritual's own AP.
int RitualPrice(const TSFPrice& p, int a) {
  if (p.s.category == 'R')
    if (const TSF* ritual = p.hero.catalog().FindSF(p.s.detail1)) a = ritual->ap;
  return a;
}

// The abilities a template makes cheaper: half price for each entry naming the ability (and,
// when the entry carries one, its detail). `cheaper` tells whether any entry applied.
int TemplateDiscounts(const TSFPrice& p, int a, bool& cheaper) {
  const std::string& id = p.s.id;
  cheaper = false;
  for (const std::string& entry : p.hero.sfverbilligt) {
    const auto pos = entry.find(id);
    if (pos == std::string::npos) continue;
    const std::string rest = entry.substr(pos + id.size());
    if (!StartsWith(rest, "§")) {
      a = Half(a);
      cheaper = true;
      continue;
    }
    // "§" and its digit, then the detail up to the next "§"
    std::string detail = rest.substr(std::string("§").size());
    if (!detail.empty()) detail.erase(0, 1);
    if (auto end = detail.find("§"); end != std::string::npos) detail.resize(end);
    if (detail == p.s.detail1) {
      a = Half(a);
      cheaper = true;
    }
  }
  return a;
}

// Elfische Weltsicht: half as much again after creation, unless a template made the ability cheaper.
int ElvenWorldViewSurcharge(const TSFPrice& p, int a, bool cheaper) {
  return !cheaper && !p.hero.generierung && p.Has("N_ELW") ? RoundHalfUp(a * 1.5) : a;
}

}  // namespace

int SFCost(const theld& hero, const TSF& s, bool prospective) {
  const TSFPrice p{hero, s, prospective};
  // the order of the steps matters: each works on the price the one before it reached
  int a = s.ap;
  if (const TSFPriceRule own = RuleFor(kOwnPrices, s.id)) a = own(p, a);
  a = AdvantageDiscounts(p, a);
  if (const TSFPriceRule later = RuleFor(kLaterPrices, s.id)) a = later(p, a);
  a = MageAcademyDiscount(p, a);
  a = RitualPrice(p, a);
  bool cheaper = false;
  a = TemplateDiscounts(p, a, cheaper);
  return ElvenWorldViewSurcharge(p, a, cheaper);
}

std::string SFText(const theld& hero, const TSF& s) {
  std::string text = s.name;
  if (!s.detail1.empty()) {
    if (auto p = text.find('['); p != std::string::npos) text.resize(p);
    text += ": " + hero.DisplayName(s.detail1);
    if (!s.detail2.empty()) text += " (" + hero.DisplayName(s.detail2) + ")";
  }
  if (!s.fixed && hero.generierung) text += ": " + IntToStr(RoundUp(SFCost(hero, s, false) / 50.0)) + " GP";
  return text;
}

namespace {

int Refund(const theld& h, const TSF& x) {
  int r = RoundUp(SFCost(h, x, false) / 2.0);
  if (h.generierung) r /= 50;
  return r;
}

TSF* AppendCopy(theld& h, const TSF& s) {
  TSF* copy = h.AddSF();
  copy->CopyFrom(s);
  return copy;
}

void AddRitualTalent(theld& h, const TSF& s) {
  auto t = std::make_unique<TTalent>();
  t->name = s.name + ": " + h.DisplayName(s.detail1);
  t->id = "T_SF_RITK_" + s.detail1;
  t->group = kGroupGiftsAndRituals;
  t->probe = s.ritualProbe;
  t->threshold = 999;
  t->kind = 1;
  t->active = true;
  t->value.Reset();
  t->value.base = s.points;
  t->value.current = s.points;
  TTalent* added = h.talente.Add(std::move(t));
  h.RebuildTalentList();
  UpdateTalentCosts(h, *added);
}

}  // namespace

TSF* AcquireSF(theld& hero, const TSF& s, bool refund) {
  int r = 0;
  TSF* result = nullptr;
  const char last = s.id.empty() ? 0 : s.id.back();
  if (!(last >= '0' && last <= '9')) {
    TSF* held = nullptr;
    for (TSF& h : hero.sf.As<TSF>())
      if (h.id == s.id && h.detail1 == s.detail1 && h.detail2 == s.detail2) held = &h;
    if (held) {
      r = Refund(hero, *held);
    } else {
      TSF* copy = AppendCopy(hero, s);
      if (copy->fixed && copy->id == "SF_REPR") copy->prerequisite.reset();
      if (s.id == "SF_RITK") AddRitualTalent(hero, s);
    }
  } else {
    TSF* held = hero.FindSF(s.id);
    if (!held) {
      AppendCopy(hero, s);
    } else {
      const std::string next = s.id.substr(0, s.id.size() - 1) + static_cast<char>(last + 1);
      const TSF* catNext = last < '9' ? hero.catalog().FindSF(next) : nullptr;
      if (!catNext || hero.FindSF(next)) {
        if (const TSF* cat = hero.catalog().FindSF(s.id)) r = Refund(hero, *cat);
      } else {
        TSF* copy = AppendCopy(hero, *catNext);
        copy->fixed = held->fixed;
        result = held;
      }
    }
  }
  if (r != 0 && refund) AddClamped(hero.verfuegbareGP, r);
  hero.RebuildSFList();
  hero.UpdateSatisfied();
  return result;
}

void RemoveSF(theld& hero, TSF* s) {
  if (!s) return;
  if (s->id == "SF_RITK") {
    if (TDaten* t = hero.talente.Find("T_SF_RITK_" + s->detail1)) {
      hero.talente.Remove(t);
      hero.RebuildTalentList();
    }
  }
  hero.sf.Remove(s);
  hero.RebuildSFList();
}

TVoraussetzung* SFPrerequisite(const theld& hero, TSF& s, bool prospective) {
  if (s.id == "SF_MERK" && s.prerequisite) {
    const int c = prospective ? hero.sf.CountMatching("SF_MERK", {}, {}) : Count(hero, s, false, "SF_MERK", {}, {});
    const std::string value = c == 0 ? "7" : c == 1 ? "12" : IntToStr(c + 12);
    s.prerequisite->ReplaceComparand("KL", value);
  }
  return s.prerequisite.get();
}

std::string SFUnmetReason(const twertecontainer& names, const TSF& item, const TVoraussetzung* prerequisite) {
  std::string reason = "Voraussetzung nicht erfüllt";
  if (prerequisite && !prerequisite->Empty()) reason += ": " + prerequisite->DisplayText(names);
  if (item.fixed) reason += " (die Vorlage gibt die Sonderfertigkeit trotzdem)";
  return reason;
}

}  // namespace ormel
