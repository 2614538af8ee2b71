#include "rules/sfrules.h"

#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/costs.h"
#include "rules/engineutil.h"
#include "rules/hero.h"
#include "rules/prerequisite.h"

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

}  // namespace

int SFCost(const theld& hero, const TSF& s, bool prospective) {
  const std::string& id = s.id;
  auto has = [&](const char* code) { return hero.Has(code); };
  const char art = hero.zauberart;
  int a = s.ap;
  // 1.
  if (id == "SF_GELA") {
    const int n = prospective ? hero.sf.CountMatching("SF_GELA", {}, {}) : Count(hero, s, false, "SF_GELA", {}, {});
    a = n >= 1 ? 100 : 150;
  }
  // 2.
  if (id == "SF_WASP") {
    if (s.detail2.empty()) {
      a = 0;
    } else {
      const TTalent* t = engine::TalentOf(hero, s.detail2);
      a = RoundUp(20 * CostCell(t ? t->column : 0, 0));
      if (Count(hero, s, prospective, "SF_WASP", {}, s.detail2) >= 1) a *= 2;
    }
  }
  // 3.
  if (id == "SF_TALS" && !s.detail1.empty()) {
    const TTalent* t = engine::TalentOf(hero, s.detail1);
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
    if (Count(hero, s, prospective, "SF_TALS", s.detail1, {}) >= 1) a *= 2;
  }
  // 4.
  if (StartsWith(id, "SF_AUSW") && has("V_SCH")) a = Half(a);
  // 5. 6.
  if (id == "SF_BEID1") {
    if (has("V_BEI"))
      a = 50;
    else if (has("V_LIN"))
      a = 75;
  }
  if (id == "SF_BEID2") {
    if (has("V_BEI"))
      a = 200;
    else if (has("V_LIN"))
      a = 300;
    if (hero.FindSF("SF_TODL"))
      if (const TSF* todl = Catalog().FindSF("SF_TODL")) a -= SFCost(hero, *todl, false);
  }
  // 7. 8.
  if (!Contains("SF_TALS,SF_GELA,SF_MDIM,SF_NAND", id) && has("V_AAK")) a = RoundUp(a * 0.75);
  if (id.substr(0, 7) == "SF_RUES" && has("V_AAM")) a = RoundHalfUp(a * 1.5);
  // 9. to 20.
  if (id == "SF_ASTR" && art == 'H') a = 200;
  if (id == "SF_AURA" && has("N_SAU")) a = Half(a);
  if (id == "SF_BLUT" && art == 'V') a *= 2;
  if (id == "SF_DRUR" && has("SF_VERB")) a = Half(a);
  if (id == "SF_ELHA" && hero.FindVN("V_AFF", "Elementare")) a = 500;
  if (id == "SF_HYPE" && HasMerk(hero, "M_META")) a = Half(a);
  if (id == "SF_KRAF" && HasMerk(hero, "M_KRAF")) a = Half(a);
  if (id == "SF_KRAL2" && (HasMerk(hero, "M_KRAF") || HasMerk(hero, "M_HELL") || HasMerk(hero, "M_META"))) a = Half(a);
  if (id == "SF_MATR2" && HasMerk(hero, "M_KRAF")) a = Half(a);
  if (id == "SF_MATV" && (HasMerk(hero, "M_META") || hero.sf.CountMatching("SF_MERK", {}, {}) >= 3 ||
                          hero.sf.CountMatching("SF_REPR", {}, {}) >= 2))
    a = Half(a);
  if (id == "SF_REGE1" && has("N_ASB")) a *= 2;
  if (id == "SF_REGE2") {
    if (art == 'H') a *= 2;
    if (has("N_ASB")) a *= 2;
  }
  // 21.
  if (id == "SF_REPR") {
    // a held representation counts only those before it, so that its price stays what was paid
    const int c = prospective ? hero.sf.CountMatching("SF_REPR", {}, {}) : Count(hero, s, false, "SF_REPR", {}, {});
    if (c == 1)
      a = art == 'H' ? 3000 : 2000;
    else if (c == 2)
      a = 4000;
    const std::string& d = s.detail1;
    if ((Contains(hero.marken, "GIL") && d == "P_BOR") || (Contains(hero.marken, "DRU") && d == "P_GEO") ||
        (Contains(hero.marken, "GEO") && d == "P_DRU"))
      a = RoundUp(a * 0.75);
    if (d.empty()) a = 0;
  }
  // 22. to 25.
  if (id == "SF_STAP" && (hero.CurrentOf("Z_ARCA", -999999) >= 14 || HasMerkMeta(hero))) a = Half(a);
  // every further animal companion: held, only one before it makes it a further one
  if (id == "SF_TIER" && (prospective ? has("SF_TIER") : Count(hero, s, false, "SF_TIER", {}, {}) >= 1)) a = 200;
  if ((id == "SF_ZAUB" || id == "SF_ZAUU" || id == "SF_ZAUV") && HasMerkMeta(hero)) a = Half(a);
  if (id == "SF_MERE") {
    if (has("N_ASB")) a *= 2;
    if (art == 'H') a *= 2;
  }
  // 26.
  if (id == "SF_MERK") {
    const int m = prospective ? hero.sf.CountMatching("SF_MERK", {}, {}) : Count(hero, s, false, "SF_MERK", {}, {});
    static const int prices[3][4] = {{60, 120, 300, 480}, {90, 180, 450, 720}, {120, 240, 600, 960}};
    const int k = engine::FeatureNumber(s.detail1);
    if (k >= 1 && k <= 3) a = prices[k - 1][Min(m, 3)];
  }
  // 27.
  if (id == "SF_ZAUS") {
    if (s.detail1.empty()) {
      a = 0;
    } else {
      const TZauber* z = Catalog().FindSpell(s.detail1);
      a = RoundUp(20 * CostCell(z ? z->column : 0, 0));
    }
  }
  // 28. 29. 30.
  if (id == "SF_RITK" && hero.FindVN("V_BRI", s.detail1)) a = RoundHalfUp(a / 2.0);
  if (!Contains(s.heroTypes, "N") && has("V_AAM")) a = RoundUp(a * 0.75);
  if (s.category == 'R')
    if (const TSF* ritual = Catalog().FindSF(s.detail1)) a = ritual->ap;
  // 31. cheaper abilities
  bool cheaper = false;
  for (const std::string& entry : hero.sfverbilligt) {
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
    if (detail == s.detail1) {
      a = Half(a);
      cheaper = true;
    }
  }
  // 32.
  if (!cheaper && !hero.generierung && has("N_ELW")) a = RoundHalfUp(a * 1.5);
  return a;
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
      const TSF* catNext = last < '9' ? Catalog().FindSF(next) : nullptr;
      if (!catNext || hero.FindSF(next)) {
        if (const TSF* cat = Catalog().FindSF(s.id)) r = Refund(hero, *cat);
      } else {
        TSF* copy = AppendCopy(hero, *catNext);
        copy->fixed = held->fixed;
        result = held;
      }
    }
  }
  if (r != 0 && refund) hero.verfuegbareGP += r;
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

}  // namespace ormel
