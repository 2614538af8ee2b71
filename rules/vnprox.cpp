#include "rules/vnprox.h"

#include <algorithm>
#include <cmath>

#include "base/dialogs.h"
#include "catalog/listhelper.h"
#include "catalog/obcontainer.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/costs.h"
#include "rules/engineutil.h"
#include "rules/held.h"
#include "rules/ruletable.h"

namespace ormel {

namespace {

bool HasVN(const theld& h, const std::string& id, const std::string& detail1) {
  for (const TDaten& d : h.vn.As())
    if (d.id == id && d.detail1 == detail1) return true;
  return false;
}

// Whether an attribute may take "V_HEI" (high) or "N_MIE" (miserable) for the hero.
bool AttributeQualifies(const theld& h, int i, bool high) {
  const TWert& w = h.werte[i];
  const int templ = w.profession + w.culture + w.race + w.modifier;
  if (high) {
    if (w.base < 14 || templ < 0) return false;
    if (i == kKK && h.Has("V_SCH")) return false;
    return !HasVN(h, "V_HEI", kWertCodes[i]);
  }
  if (w.base > 8 || templ < 0) return false;
  return !HasVN(h, "N_MIE", kWertCodes[i]);
}

// An offer condition tells whether the hero may take the item.
using TVNCondition = bool (*)(const theld&);

int SO(const theld& h) { return h.CurrentOf("SO"); }

// Adlige Abstammung: SO above 7.
bool NobleBirthOffered(const theld& h) { return SO(h) > 7; }
// Adel (Baronie): SO above 9.
bool BaronyOffered(const theld& h) { return SO(h) > 9; }
// Adel (Grafschaft): SO above 11.
bool CountyOffered(const theld& h) { return SO(h) > 11; }
// Adliges Erbe: SO above 8.
bool NobleInheritanceOffered(const theld& h) { return SO(h) > 8; }
// Amtsadel: SO above 10.
bool OfficeNobilityOffered(const theld& h) { return SO(h) > 10; }
// Schlangenmensch: GE above 13.
bool ContortionistOffered(const theld& h) { return h.CurrentOf("GE") > 13; }
// Ehrenname: SO above 6.
bool HonorificOffered(const theld& h) { return SO(h) > 6; }
// Titel: SO above 9.
bool TitleOffered(const theld& h) { return SO(h) > 9; }
// Schwer zu verzaubern: only without AsP.
bool HardToEnchantOffered(const theld& h) { return h.CurrentOf("ASP") < 1; }
// Keine Magieresistenz: MR of at least 1 (0 once it is held).
bool NoMagicResistanceOffered(const theld& h) {
  const int MR = h.CurrentOf("MR");
  return h.Has("N_NMR") ? MR >= 0 : MR >= 1;
}
// Schulden: SO above 6.
bool DebtsOffered(const theld& h) { return SO(h) > 6; }
// Stubenhocker: GE, KK and KO all below 12.
bool HomebodyOffered(const theld& h) {
  return h.CurrentOf("GE") < 12 && h.CurrentOf("KK") < 12 && h.CurrentOf("KO") < 12;
}

// The items whose attributes must be in range before anything else is looked at.
constexpr TRule<TVNCondition> kAttributeLimits[] = {
    {"V_ADE", NobleBirthOffered},        {"V_ADB", BaronyOffered},         {"V_ADG", CountyOffered},
    {"V_AEE", NobleInheritanceOffered},  {"V_AEB", OfficeNobilityOffered}, {"V_SCH", ContortionistOffered},
    {"V_TAE", HonorificOffered},         {"V_TAC", TitleOffered},          {"V_SZV", HardToEnchantOffered},
    {"N_NMR", NoMagicResistanceOffered}, {"N_SCH", DebtsOffered},          {"N_STU", HomebodyOffered},
};
static_assert(UniqueIds(kAttributeLimits));

// Zweistimmiger Gesang: only with the mark HEL.
bool TwoVoicedSingingOffered(const theld& h) { return Contains(h.markenliste, ",HEL"); }
// Besonderer Besitz: only when the hero owns something.
bool SpecialPossessionOffered(const theld& h) { return !h.besitz.empty(); }
// Schlangenmensch: not with a Herausragende Eigenschaft in KK.
bool ContortionistWithoutHighKK(const theld& h) { return !HasVN(h, "V_HEI", "KK"); }
// Unstet: not with a Begabung für Talentgruppe Wissen or Handwerk.
bool RestlessOffered(const theld& h) {
  // the group aptitude is stored as "[TG_5]"; the bare digit is accepted as well
  for (int group : {kGroupCraft, kGroupKnowledge})
    if (HasVN(h, "V_BTG", IntToStr(group)) || HasVN(h, "V_BTG", TalentGroupCode(group))) return false;
  return true;
}
// Herausragende Eigenschaft: an attribute qualifies for it.
bool HighAttributeOffered(const theld& h) {
  for (int i = kMU; i <= kKK; ++i)
    if (AttributeQualifies(h, i, true)) return true;
  return false;
}
// Miserable Eigenschaft: an attribute qualifies for it.
bool MiserableAttributeOffered(const theld& h) {
  for (int i = kMU; i <= kKK; ++i)
    if (AttributeQualifies(h, i, false)) return true;
  return false;
}

// The items with a condition of their own besides the kind of magic and the exclusions.
constexpr TRule<TVNCondition> kOwnConditions[] = {
    {"V_ZSG", TwoVoicedSingingOffered}, {"V_BES", SpecialPossessionOffered}, {"V_SCH", ContortionistWithoutHighKK},
    {"N_UST", RestlessOffered},         {"V_HEI", HighAttributeOffered},     {"N_MIE", MiserableAttributeOffered},
};
static_assert(UniqueIds(kOwnConditions));

// Niedrige Schlechte Eigenschaft: only with a template-given bad trait to lower.
bool LowerBadTraitOffered(const theld& h) {
  for (const TVN& v : h.vn.As<TVN>())
    if (v.badTrait && v.fixed) return true;
  return false;
}
// Eigeboren: only with the mark HEX.
bool EggBornOffered(const theld& h) { return Contains(h.marken, "HEX"); }

// The items whose own condition alone decides, whatever their kind of magic and exclusions say.
constexpr TRule<TVNCondition> kSoleConditions[] = {
    {"V_NSE", LowerBadTraitOffered},
    {"V_EIG", EggBornOffered},
};
static_assert(UniqueIds(kSoleConditions));

// The price of an item from its GP and level, before any special price: a bad trait's GP count once
// per full divisor of levels (a template-given one only above its start level), any other item's
// once per level (once for a gift or an item without levels). GP and level may both be as large as
// a file allows: the product is formed in 64 bits and held at the ends of the 32-bit range.
int LevelPrice(const TVN& item) {
  long long cost = 0;
  if (!item.fixed || item.level > item.startLevel) {
    // a divisor below 1 would divide by zero: such an item counts one step per level
    const int div = item.divisor >= 1 ? item.divisor : 1;
    // Levels in steps of the divisor, truncated toward zero; with 64-bit integers this is exact
    // and no product of doubles beyond 32 bits is cast back to an int.
    const auto steps = [div](long long level) { return level / div; };
    if (item.badTrait) {
      if (!item.fixed) {
        cost = steps(item.level) * item.gp;
      } else {
        // per level first, then truncated, as the share of a template-given start level
        const auto share = [div, &item](long long level) {
          return static_cast<long long>(std::trunc(static_cast<double>(level) / div * item.gp));
        };
        cost = share(item.level) - share(item.startLevel);
      }
    } else if (item.gp != 0) {
      if (item.gift)
        cost = item.gp;
      else
        cost = item.level >= 1 ? static_cast<long long>(item.gp) * item.level : item.gp;
    }
  }
  return ClampToInt32(cost);
}

// What a special price works with: the hero, the item priced and the detail asked about.
struct TVNPrice {
  const theld& hero;
  const TVN& item;
  const std::string& d1;
};

// A special price turns the price from GP and level into the item's own.
using TVNPriceRule = int (*)(const TVNPrice&, int cost);

// Besonderer Besitz: 3 GP for a noble, 5 GP for a Veteran, 7 GP for everyone else.
int SpecialPossessionPrice(const TVNPrice& p, int) {
  const theld& h = p.hero;
  if (h.Has("V_ADE") || h.Has("V_ADG") || h.Has("V_ADB") || h.Has("V_AEE") || h.Has("V_AEB")) return 3;
  if (h.Has("V_VET")) return 5;
  return 7;
}

// Herausragende Eigenschaft: 2 * n + 6 GP more for each level n, for levels 1 to L together
// L * (L + 1) + 6 * L. In 64 bits even the largest level stays inside before the result is held.
int HighAttributePrice(const TVNPrice& p, int cost) {
  const long long levels = Max(p.item.level, 0);
  return ClampToInt32(cost + levels * (levels + 1) + 6 * levels);
}

// Begabung für Talent: 3 GP per step of the talent's column (A 3 GP, B 6 GP ...), the column
// taken without the aptitude.
int TalentAptitudePrice(const TVNPrice& p, int cost) {
  if (p.d1.empty()) return cost;
  const TTalent* t = engine::TalentOf(p.hero, p.d1);
  const char column = t ? TalentColumnWithoutAptitude(p.hero, *t) : 0;
  return column >= 'A' ? 3 * (column - 'A' + 1) : cost;
}

// Unfähigkeit für Talentgruppe: -15 GP for Kampf, -20 GP for Körperlich, -10 GP for Gesellschaft
// to Handwerk, -5 GP for Sprachen (the group digit of "[TG_n]").
int GroupInabilityPrice(const TVNPrice& p, int cost) {
  if (p.d1.size() < 5) return cost;
  const int g = DigitAt(p.d1, 4);
  if (g == kGroupCombat) return -15;
  if (g == kGroupPhysical) return -20;
  if (g >= kGroupSocial && g <= kGroupCraft) return -10;
  if (g == kGroupLanguages) return -5;
  return cost;
}

// Begabung für Talentgruppe: 30 GP for Kampf or Körperlich, 20 GP for Gesellschaft to Handwerk.
int GroupAptitudePrice(const TVNPrice& p, int cost) {
  if (p.d1.size() < 5) return cost;
  const int g = DigitAt(p.d1, 4);
  if (g == kGroupCombat || g == kGroupPhysical) return 30;
  if (g >= kGroupSocial && g <= kGroupCraft) return 20;
  return cost;
}

// Veteran: the GP of the profession plus 5.
int VeteranPrice(const TVNPrice& p, int) { return p.hero.professionsGP + 5; }

// Eidetisches Gedächtnis: 23 GP with Gutes Gedächtnis.
int EideticMemoryPrice(const TVNPrice& p, int cost) { return p.hero.Has("V_GUG") ? 23 : cost; }

// Prophezeien: 10 GP for a quarter caster.
int ProphecyPrice(const TVNPrice& p, int cost) { return p.hero.zauberart == 'V' ? 10 : cost; }

// Gutes Gedächtnis: 12 GP for a spell-caster, 7 GP for everyone else.
int GoodMemoryPrice(const TVNPrice& p, int) { return p.hero.IsSpellcaster() ? 12 : 7; }

// Verbindungen: a quarter off with Soziale Anpassungsfähigkeit.
int ConnectionsPrice(const TVNPrice& p, int cost) { return p.hero.Has("V_SOZ") ? RoundUp(cost * 0.75) : cost; }

// Unfähigkeit für Talent: -8 GP for a physical talent (-4 GP for Schwimmen, Sich verstecken,
// Singen, Tanzen and Zechen), -4 GP for any other.
int TalentInabilityPrice(const TVNPrice& p, int cost) {
  if (p.d1.empty()) return cost;
  const TTalent* t = engine::TalentOf(p.hero, p.d1);
  if (t && t->group == kGroupPhysical) return Contains("T_SWIM,T_SIVS,T_SING,T_TANZ,T_ZECH", p.d1) ? -4 : -8;
  return -4;
}

// Begabung für Zauber: the first cost cell of the spell's column.
int SpellAptitudePrice(const TVNPrice& p, int cost) {
  if (p.d1.empty()) return cost;
  const TZauber* z = p.hero.catalog().FindSpell(p.d1);
  return RoundUp(CostCell(z ? z->column : 0, 0));
}

// Begabung für Ritual: a fiftieth of the ritual's AP, at least 1 GP.
int RitualAptitudePrice(const TVNPrice& p, int cost) {
  if (p.d1.empty()) return cost;
  const TSF* rt = p.hero.catalog().FindSF(p.d1);
  return Max(RoundHalfUp((rt ? rt->ap : 0) / 50.0), 1);
}

// Unfähigkeit für Merkmal: -2, -3 or -4 GP by how much the feature matters.
int FeatureInabilityPrice(const TVNPrice& p, int cost) {
  if (p.d1.empty()) return cost;
  if (Contains("M_GEIS;M_HEIL;M_HERB;M_ILLU;M_SCHA;M_TELE;M_VERS", p.d1)) return -2;
  if (Contains("M_ANTI;M_BESW;M_EIGE;M_EINF;M_HERR;M_FORM;M_HELL;M_KRAF;M_OBJE;M_UMWE", p.d1)) return -3;
  return -4;
}

// Begabung für Merkmal: 4 GP per class of the feature, plus 4 GP.
int FeatureAptitudePrice(const TVNPrice& p, int) { return 4 * engine::FeatureNumber(p.d1) + 4; }

// Sechster Sinn: 3 GP for a hero without magic.
int SixthSensePrice(const TVNPrice& p, int cost) { return p.hero.zauberart == 'N' ? 3 : cost; }

// Meisterhandwerk: 5 GP for a full caster, 3 GP for a half caster.
int MasterCraftPrice(const TVNPrice& p, int cost) {
  if (p.hero.zauberart == 'Z') return 5;
  if (p.hero.zauberart == 'H') return 3;
  return cost;
}

// Astraler Block: -5 GP for a quarter caster.
int AstralBlockPrice(const TVNPrice& p, int cost) { return p.hero.zauberart == 'V' ? -5 : cost; }

// Vollzauberer: 12 GP with the mark HEL.
int FullCasterPrice(const TVNPrice& p, int cost) { return Contains(p.hero.markenliste, "HEL") ? 12 : cost; }

// The items with a special price, applied to the price from GP and level.
constexpr TRule<TVNPriceRule> kSpecialPrices[] = {
    {"V_BES", SpecialPossessionPrice}, {"V_HEI", HighAttributePrice},    {"V_BTA", TalentAptitudePrice},
    {"N_UNG", GroupInabilityPrice},    {"V_BTG", GroupAptitudePrice},    {"V_VET", VeteranPrice},
    {"V_EID", EideticMemoryPrice},     {"V_PRO", ProphecyPrice},         {"V_GUG", GoodMemoryPrice},
    {"V_VER", ConnectionsPrice},       {"N_UNT", TalentInabilityPrice},  {"V_BZA", SpellAptitudePrice},
    {"V_BRI", RitualAptitudePrice},    {"N_UNM", FeatureInabilityPrice}, {"V_BME", FeatureAptitudePrice},
    {"V_HSX", SixthSensePrice},        {"V_MHA", MasterCraftPrice},      {"N_ASB", AstralBlockPrice},
    {"V_VOZ", FullCasterPrice},
};
static_assert(UniqueIds(kSpecialPrices));

// The cost changes of the templates: the last entry naming the ID wins; an entry without ":"
// makes the item free.
int TemplateCostChange(const theld& hero, const std::string& id, int cost) {
  for (const std::string& entry : hero.vnkosten) {
    if (!Contains(entry, id)) continue;
    const auto colon = entry.find(':');
    cost = colon == std::string::npos ? 0 : SafeInt(entry.substr(colon + 1));
  }
  return cost;
}

}  // namespace

bool VNOnOffer(const std::string& id, const theld& hero) {
  if (const TVNCondition limit = RuleFor(kAttributeLimits, id); limit && !limit(hero)) return false;
  // items that can be held only once
  if (!Contains("V_HEI,V_ORT,V_VER,N_MIE,V_BME,V_BRI,V_BZA,N_UNM,V_UBE,N_VOR,V_MHA,N_ANG", id) && hero.Has(id))
    return false;
  // items that come from templates only
  if (Contains("V_AAG,V_AAK,V_BGB,V_DAM,V_NAC,V_NRS,N_KAL,N_RAN,N_RTG,V_AAM,V_HLZ,N_ELW,N_KRI", id)) {
    if (!(id == "V_DAM" && Contains(hero.marken, "HEL"))) return false;
  }
  // Vollzauberer: only with the mark HEL
  if (id == "V_VOZ" && !Contains(hero.markenliste, ",HEL")) return false;
  const TVN* cat = hero.catalog().FindVN(id);
  if (!cat) return false;
  if (const TVNCondition sole = RuleFor(kSoleConditions, id)) return sole(hero);
  if (const TVNCondition own = RuleFor(kOwnConditions, id); own && !own(hero)) return false;
  if (hero.zauberart != 0 && cat->heroTypes.find(hero.zauberart) == std::string::npos) return false;
  for (const std::string& ex : Split(cat->excludedBy, '|'))
    if (!ex.empty() && hero.Has(ex)) return false;
  return true;
}

bool VNConditionsMet(const TVN& item, const theld& hero) {
  const TVNCondition limit = RuleFor(kAttributeLimits, item.id);
  return !limit || limit(hero);
}

int VNCost(const theld& hero, const std::string& id, const std::string& detail1) {
  const TVN* item = hero.FindVN(id, detail1);
  if (!item) item = hero.FindVN(id);
  if (!item) item = hero.catalog().FindVN(id);
  if (!item) return 0;
  // the detail asked about, else the detail of the item found (a purchase is priced before the
  // hero holds it, the GP balance asks without a detail)
  const std::string& d1 = detail1.empty() ? item->detail1 : detail1;
  // A template-given item that has not been raised is paid for by the template: neither a special
  // price nor a cost change may charge it again (or, for a disadvantage, pay GP out for it).
  if (item->fixed && item->level <= item->startLevel && (detail1.empty() || item->detail1 == detail1)) return 0;
  int cost = LevelPrice(*item);
  if (const TVNPriceRule special = RuleFor(kSpecialPrices, id)) cost = special({hero, *item, d1}, cost);
  return TemplateCostChange(hero, id, cost);
}

std::string VNText(const theld& hero, const TVN& item) {
  std::string text = item.name;
  if (!item.detail1.empty()) {
    if (auto p = text.find('['); p != std::string::npos) text.resize(p);
    text += ": " + hero.catalog().DisplayName(item.detail1);
  }
  if (item.level != 0) text += " (" + IntToStr(item.level) + ")";
  if (!item.fixed) text += ": " + IntToStr(VNCost(hero, item.id, item.detail1)) + " GP";
  return text;
}

TVN* AcquireVN(theld& hero, const TVN& item) {
  TVN* result = nullptr;
  TVN* held = nullptr;
  for (TVN& v : hero.vn.As<TVN>())
    if (v.id == item.id && v.detail1 == item.detail1) held = &v;
  if (held) {
    if (item.level != 0) {
      // A hero file may name the item in every line of its list: the levels are held at the end
      // of the range.
      AddClamped(held->level, item.level);
      AddClamped(held->startLevel, item.level);
      result = held;
    } else {
      AddClamped(hero.verfuegbareGP, RoundUp(VNCost(hero, held->id, held->detail1) / 2.0));
    }
  } else {
    TVN* opposite = nullptr;
    for (TVN& v : hero.vn.As<TVN>()) {
      if (!v.opposite.empty() && v.opposite == item.id) opposite = &v;
    }
    if (opposite) {
      AddClamped(hero.verfuegbareGP, RoundUp(VNCost(hero, opposite->id, opposite->detail1) / 2.0));
    } else {
      TVN* copy = hero.AddVN();
      copy->CopyFrom(item);
      if (item.gift) {
        auto t = std::make_unique<TTalent>();
        t->id = "T_" + item.id;
        t->name = item.name;
        t->active = true;
        t->motherTongue = false;
        t->secondLanguage = false;
        t->value.Reset();
        t->value.base = item.level;
        t->value.current = item.level;
        t->group = kGroupGiftsAndRituals;
        t->ebe.clear();
        t->probe = item.giftProbe;
        TTalent* added = hero.talente.Add(std::move(t));
        hero.RebuildTalentList();
        UpdateTalentCosts(hero, *added);
      }
      result = copy;
    }
  }
  hero.RebuildVNList();
  return result;
}

void RemoveVN(theld& hero, TVN* item) {
  if (!item) return;
  if (item->gift) {
    if (TDaten* t = hero.talente.Find("T_" + item->id)) {
      hero.talente.Remove(t);
      hero.RebuildTalentList();
    }
  }
  hero.vn.Remove(item);
  hero.RebuildVNList();
}

namespace {

int CeilHalf(int v) { return static_cast<int>(std::ceil(v * 0.5)); }

// Reverses p -> p + ceil(p / 2): the largest original whose raised value does not exceed `raised`.
int VeteranOriginal(int raised) {
  // the map is strictly increasing, lies above p for positive p and below it for negative p
  int p = raised > 0 ? raised : 0;
  while (p + CeilHalf(p) > raised) --p;
  return p;
}

// What an effect rule works with: the item, the hero, and +1 to apply the effect or -1 to undo it.
struct TVNEffect {
  const TVN& item;
  theld& h;
  int sign;
  // Changes the modifier of a value by `amount` (applying) or back (undoing).
  void Mod(int index, int amount) const { AddClamped(h.werte[index].modifier, static_cast<long long>(sign) * amount); }
};

// An effect rule changes the hero's values for the item, or changes them back.
using TVNEffectRule = void (*)(const TVNEffect&);

// Herausragende Eigenschaft: the chosen attribute rises by the level.
void HighAttributeEffect(const TVNEffect& e) {
  const int i = WertIndexOf(e.item.detail1);
  if (i >= kMU && i <= kSO) e.Mod(i, e.item.level);
}

// Miserable Eigenschaft: the chosen attribute falls by 1.
void MiserableAttributeEffect(const TVNEffect& e) {
  const int i = WertIndexOf(e.item.detail1);
  if (i >= kMU && i <= kSO) e.Mod(i, -1);
}

// Akademische Ausbildung (Krieger): SO +1.
void WarriorAcademyEffect(const TVNEffect& e) { e.Mod(kSO, 1); }

// Einäugig: AT-Basis -1, PA-Basis -2.
void OneEyedEffect(const TVNEffect& e) {
  e.Mod(kATBAS, -1);
  e.Mod(kPABAS, -2);
}

// Lahm: GE -2, AT-Basis -1, PA-Basis -2.
void LameEffect(const TVNEffect& e) {
  e.Mod(kGE, -2);
  e.Mod(kATBAS, -1);
  e.Mod(kPABAS, -2);
}

// Niedrige Magieresistenz: MR falls by the level.
void LowMagicResistanceEffect(const TVNEffect& e) { e.Mod(kMR, -e.item.level); }

// Hohe Magieresistenz: MR rises by the level.
void HighMagicResistanceEffect(const TVNEffect& e) { e.Mod(kMR, e.item.level); }

// Hohe Lebenskraft: LeP rise by the level.
void HighVitalityEffect(const TVNEffect& e) { e.Mod(kLEP, e.item.level); }

// Niedrige Lebenskraft: LeP fall by the level.
void LowVitalityEffect(const TVNEffect& e) { e.Mod(kLEP, -e.item.level); }

// Veteran: LeP and AuP rise by half the profession's; the profession's AsP and SO rise by half
// (and are worked back on removal).
void VeteranEffect(const TVNEffect& e) {
  theld& h = e.h;
  e.Mod(kLEP, CeilHalf(h.werte[kLEP].profession));
  e.Mod(kAUP, CeilHalf(h.werte[kAUP].profession));
  for (int i : {kASP, kSO}) {
    int& p = h.werte[i].profession;
    if (e.sign > 0)
      p += CeilHalf(p);
    else
      p = VeteranOriginal(p);
  }
}

// Kurzatmig: AuP fall by the level.
void ShortOfBreathEffect(const TVNEffect& e) { e.Mod(kAUP, -e.item.level); }

// Akademische Ausbildung (Magier): SO +1, AsP +6.
void MageAcademyEffect(const TVNEffect& e) {
  e.Mod(kSO, 1);
  e.Mod(kASP, 6);
}

// Vollzauberer: AsP +12, MR +2; a held Viertelzauberer loses its effects meanwhile.
void FullCasterEffect(const TVNEffect& e) {
  theld& h = e.h;
  TVN* viz = h.FindVN("V_VIZ");
  if (e.sign > 0 && viz) UndoVNEffects(*viz, h);
  e.Mod(kASP, 12);
  e.Mod(kMR, 2);
  if (e.sign < 0 && viz) ApplyVNEffects(*viz, h);
}

// Viertelzauberer: AsP -6.
void QuarterCasterEffect(const TVNEffect& e) { e.Mod(kASP, -6); }

// Halbzauberer: AsP +6, MR +1.
void HalfCasterEffect(const TVNEffect& e) {
  e.Mod(kASP, 6);
  e.Mod(kMR, 1);
}

// Übernatürliche Begabung: the chosen spell becomes the hero's, at 3 (at most 5, column E); it goes
// again on removal.
void SupernaturalGiftEffect(const TVNEffect& e) {
  theld& h = e.h;
  if (e.sign > 0) {
    if (TZauber* z = h.AddSpellCopy(e.item.detail1)) {
      z->value.base = 3;
      z->value.current = 3;
      z->value.maximum = 5;
      z->column = 'E';
      z->active = true;
    }
  } else if (TZauber* z = h.FindSpell(e.item.detail1)) {
    h.RemoveSpell(z);
  }
}

// Astrale Macht: AsP rise by the level.
void AstralPowerEffect(const TVNEffect& e) { e.Mod(kASP, e.item.level); }

// Eigeboren: Gutaussehend, Altersresistenz and Magiegespür come free with it; on removal those not
// given by a template go again.
// Whether the hero holds an item that excludes `item` as its opposite, or that `item` names as its
// own opposite: such a pair cannot stand in one hero file (reading it back keeps only the first).
bool HoldsOppositeOf(const theld& h, const TVN& item) {
  for (const TVN& v : h.vn.As<TVN>())
    if ((!v.opposite.empty() && v.opposite == item.id) || (!item.opposite.empty() && item.opposite == v.id))
      return true;
  return false;
}

void EggBornEffect(const TVNEffect& e) {
  theld& h = e.h;
  for (const char* gift : {"V_GUA", "V_ALT", "V_MAV"}) {
    if (e.sign > 0) {
      if (h.FindVN(gift)) continue;
      // A gift whose opposite the hero holds ("Unansehnlich" against "Gutaussehend") is not given.
      if (const TVN* cat = h.catalog().FindVN(gift); cat && !HoldsOppositeOf(h, *cat)) {
        TVN* copy = h.AddVN();
        copy->CopyFrom(*cat);
        copy->gp = 0;
      }
    } else {
      for (TVN* v : h.vn.AllMatching<TVN>(gift, {}, {}))
        if (!v->fixed) RemoveVN(h, v);
    }
  }
  h.RebuildVNList();
}

// Zauberhaar: AsP +7.
void MagicHairEffect(const TVNEffect& e) { e.Mod(kASP, 7); }

// Ausdauernd: AuP rise by the level.
void EnduringEffect(const TVNEffect& e) { e.Mod(kAUP, e.item.level); }

// The items that change the hero's values.
constexpr TRule<TVNEffectRule> kEffects[] = {
    {"V_HEI", HighAttributeEffect},
    {"N_MIE", MiserableAttributeEffect},
    {"V_AAK", WarriorAcademyEffect},
    {"N_EBE", OneEyedEffect},
    {"N_LAH", LameEffect},
    {"N_NIM", LowMagicResistanceEffect},
    {"V_HMR", HighMagicResistanceEffect},
    {"V_HLE", HighVitalityEffect},
    {"N_NIL", LowVitalityEffect},
    {"V_VET", VeteranEffect},
    {"N_KUR", ShortOfBreathEffect},
    {"V_AAM", MageAcademyEffect},
    {"V_VOZ", FullCasterEffect},
    {"V_VIZ", QuarterCasterEffect},
    {"V_HLZ", HalfCasterEffect},
    {"V_UBE", SupernaturalGiftEffect},
    {"V_ASM", AstralPowerEffect},
    {"V_EIG", EggBornEffect},
    {"V_ZHA", MagicHairEffect},
    {"V_AUS", EnduringEffect},
};
static_assert(UniqueIds(kEffects));

void Effects(const TVN& item, theld& h, int sign) {
  if (const TVNEffectRule effect = RuleFor(kEffects, item.id)) effect({item, h, sign});
}

}  // namespace

void ApplyVNEffects(const TVN& item, theld& hero) { Effects(item, hero, +1); }
void UndoVNEffects(const TVN& item, theld& hero) { Effects(item, hero, -1); }

}  // namespace ormel
