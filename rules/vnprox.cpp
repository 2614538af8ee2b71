#include "rules/vnprox.h"

#include <algorithm>
#include <cmath>

#include "catalog/container.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/costs.h"
#include "rules/engineutil.h"
#include "rules/hero.h"
#include "shell/dialogs.h"
#include "shell/listhelper.h"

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

}  // namespace

bool VNOnOffer(const std::string& id, const theld& hero) {
  const int SO = hero.CurrentOf("SO"), GE = hero.CurrentOf("GE"), KK = hero.CurrentOf("KK"), KO = hero.CurrentOf("KO"),
            MR = hero.CurrentOf("MR"), ASP = hero.CurrentOf("ASP");
  bool ok = true;
  // 1. attribute limits
  if (id == "V_ADE")
    ok = SO > 7;
  else if (id == "V_ADB")
    ok = SO > 9;
  else if (id == "V_ADG")
    ok = SO > 11;
  else if (id == "V_AEE")
    ok = SO > 8;
  else if (id == "V_AEB")
    ok = SO > 10;
  else if (id == "V_SCH")
    ok = GE > 13;
  else if (id == "V_TAE")
    ok = SO > 6;
  else if (id == "V_TAC")
    ok = SO > 9;
  else if (id == "V_SZV")
    ok = ASP < 1;
  else if (id == "N_NMR")
    ok = hero.Has("N_NMR") ? MR >= 0 : MR >= 1;
  else if (id == "N_SCH")
    ok = SO > 6;
  else if (id == "N_STU")
    ok = GE < 12 && KK < 12 && KO < 12;
  if (!ok) return false;
  // 2. items that can be held only once
  if (!Contains("V_HEI,V_ORT,V_VER,N_MIE,V_BME,V_BRI,V_BZA,N_UNM,V_UBE,N_VOR,V_MHA,N_ANG", id) && hero.Has(id))
    return false;
  // 3. items that come from templates only
  if (Contains("V_AAG,V_AAK,V_BGB,V_DAM,V_NAC,V_NRS,N_KAL,N_RAN,N_RTG,V_AAM,V_HLZ,N_ELW,N_KRI", id)) {
    if (!(id == "V_DAM" && Contains(hero.marken, "HEL"))) return false;
  }
  // 4.
  if (id == "V_VOZ" && !Contains(hero.markenliste, ",HEL")) return false;

  // 5. to 8.
  bool r = true;
  if (id == "V_ZSG")
    r = Contains(hero.markenliste, ",HEL");
  else if (id == "V_BES")
    r = !hero.besitz.empty();
  else if (id == "V_SCH")
    r = !HasVN(hero, "V_HEI", "KK");
  else if (id == "N_UST") {
    // the group aptitude is stored as "[TG_5]"; the bare digit is accepted as well
    for (int group : {kGroupCraft, kGroupKnowledge})
      if (HasVN(hero, "V_BTG", IntToStr(group)) || HasVN(hero, "V_BTG", TalentGroupCode(group))) r = false;
  }
  const TVN* cat = Catalog().FindVN(id);
  if (!cat) return false;
  if (r && hero.zauberart != 0 && cat->heroTypes.find(hero.zauberart) == std::string::npos) r = false;
  if (r) {
    for (const std::string& ex : Split(cat->excludedBy, '|'))
      if (!ex.empty() && hero.Has(ex)) r = false;
  }
  if (r && id == "V_HEI") {
    bool any = false;
    for (int i = kMU; i <= kKK; ++i) any = any || AttributeQualifies(hero, i, true);
    r = any;
  }
  // 9.
  if (id == "V_NSE") {
    r = false;
    for (const TVN& v : hero.vn.As<TVN>()) {
      if (v.badTrait && v.fixed) r = true;
    }
  }
  // 10.
  if (r && id == "N_MIE") {
    bool any = false;
    for (int i = kMU; i <= kKK; ++i) any = any || AttributeQualifies(hero, i, false);
    r = any;
  }
  // 11.
  if (id == "V_EIG") r = Contains(hero.marken, "HEX");
  return r;
}

int VNCost(const theld& hero, const std::string& id, const std::string& detail1) {
  const TVN* item = hero.FindVN(id, detail1);
  if (!item) item = hero.FindVN(id);
  if (!item) item = Catalog().FindVN(id);
  if (!item) return 0;
  // the detail asked about, else the detail of the item found (a purchase is priced before the
  // hero holds it, the GP balance asks without a detail)
  const std::string& d1 = detail1.empty() ? item->detail1 : detail1;
  // A template-given item that has not been raised is paid for by the template: neither a special
  // price nor a cost change may charge it again (or, for a disadvantage, pay GP out for it).
  if (item->fixed && item->level <= item->startLevel && (detail1.empty() || item->detail1 == detail1)) return 0;
  int cost = 0;
  if (!item->fixed || item->level > item->startLevel) {
    // a divisor below 1 would divide by zero: such an item counts one step per level
    const int div = item->divisor >= 1 ? item->divisor : 1;
    if (item->badTrait) {
      if (!item->fixed) {
        cost = static_cast<int>(std::trunc(static_cast<double>(item->level) / div)) * item->gp;
      } else {
        cost = static_cast<int>(std::trunc(static_cast<double>(item->level) / div * item->gp)) -
               static_cast<int>(std::trunc(static_cast<double>(item->startLevel) / div * item->gp));
      }
    } else if (item->gp != 0) {
      if (item->gift)
        cost = item->gp;
      else
        cost = item->level >= 1 ? item->gp * item->level : item->gp;
    }
  }
  // special prices
  if (id == "V_BES") {
    if (hero.Has("V_ADE") || hero.Has("V_ADG") || hero.Has("V_ADB") || hero.Has("V_AEE") || hero.Has("V_AEB"))
      cost = 3;
    else if (hero.Has("V_VET"))
      cost = 5;
    else
      cost = 7;
  } else if (id == "V_HEI") {
    for (int e = 1; e <= item->level; ++e) cost += 2 * e + 6;
  } else if (id == "V_BTA") {
    if (!d1.empty()) {
      const TTalent* t = engine::TalentOf(hero, d1);
      const char column = t ? TalentColumnWithoutAptitude(hero, *t) : 0;
      if (column >= 'A') cost = 3 * (column - 'A' + 1);
    }
  } else if (id == "N_UNG") {
    if (d1.size() >= 5) {
      const char g = d1[4];
      if (g == '0')
        cost = -15;
      else if (g == '1')
        cost = -20;
      else if (g >= '2' && g <= '5')
        cost = -10;
      else if (g == '6')
        cost = -5;
    }
  } else if (id == "V_BTG") {
    if (d1.size() >= 5) {
      const char g = d1[4];
      if (g == '0' || g == '1')
        cost = 30;
      else if (g >= '2' && g <= '5')
        cost = 20;
    }
  } else if (id == "V_VET") {
    cost = hero.professionsGP + 5;
  } else if (id == "V_EID") {
    if (hero.Has("V_GUG")) cost = 23;
  } else if (id == "V_PRO") {
    if (hero.zauberart == 'V') cost = 10;
  } else if (id == "V_GUG") {
    cost = hero.IsSpellcaster() ? 12 : 7;
  } else if (id == "V_VER") {
    if (hero.Has("V_SOZ")) cost = RoundUp(cost * 0.75);
  } else if (id == "N_UNT") {
    if (!d1.empty()) {
      const TTalent* t = engine::TalentOf(hero, d1);
      if (t && t->group == kGroupPhysical)
        cost = Contains("T_SWIM,T_SIVS,T_SING,T_TANZ,T_ZECH", d1) ? -4 : -8;
      else
        cost = -4;
    }
  } else if (id == "V_BZA") {
    if (!d1.empty()) {
      const TZauber* z = Catalog().FindSpell(d1);
      cost = RoundUp(CostCell(z ? z->column : 0, 0));
    }
  } else if (id == "V_BRI") {
    if (!d1.empty()) {
      const TSF* rt = Catalog().FindSF(d1);
      cost = Max(RoundHalfUp((rt ? rt->ap : 0) / 50.0), 1);
    }
  } else if (id == "N_UNM") {
    if (!d1.empty()) {
      if (Contains("M_GEIS;M_HEIL;M_HERB;M_ILLU;M_SCHA;M_TELE;M_VERS", d1))
        cost = -2;
      else if (Contains("M_ANTI;M_BESW;M_EIGE;M_EINF;M_HERR;M_FORM;M_HELL;M_KRAF;M_OBJE;M_UMWE", d1))
        cost = -3;
      else
        cost = -4;
    }
  } else if (id == "V_BME") {
    cost = 4 * engine::FeatureNumber(d1) + 4;
  } else if (id == "V_HSX") {
    if (hero.zauberart == 'N') cost = 3;
  } else if (id == "V_MHA") {
    if (hero.zauberart == 'Z')
      cost = 5;
    else if (hero.zauberart == 'H')
      cost = 3;
  } else if (id == "N_ASB") {
    if (hero.zauberart == 'V') cost = -5;
  } else if (id == "V_VOZ") {
    if (Contains(hero.markenliste, "HEL")) cost = 12;
  }
  // cost changes of the templates: the last entry naming the ID wins
  for (const std::string& entry : hero.vnkosten) {
    if (!Contains(entry, id)) continue;
    const auto colon = entry.find(':');
    cost = colon == std::string::npos ? 0 : SafeInt(entry.substr(colon + 1));
  }
  return cost;
}

std::string VNText(const theld& hero, const TVN& item) {
  std::string text = item.name;
  if (!item.detail1.empty()) {
    if (auto p = text.find('['); p != std::string::npos) text.resize(p);
    text += ": " + Catalog().DisplayName(item.detail1);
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
      held->level += item.level;
      held->startLevel += item.level;
      result = held;
    } else {
      hero.verfuegbareGP += RoundUp(VNCost(hero, held->id, held->detail1) / 2.0);
    }
  } else {
    TVN* opposite = nullptr;
    for (TVN& v : hero.vn.As<TVN>()) {
      if (!v.opposite.empty() && v.opposite == item.id) opposite = &v;
    }
    if (opposite) {
      hero.verfuegbareGP += RoundUp(VNCost(hero, opposite->id, opposite->detail1) / 2.0);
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

void Effects(const TVN& item, theld& h, int sign) {
  const std::string& id = item.id;
  const int L = item.level;
  auto mod = [&](int index, int amount) { h.werte[index].modifier += sign * amount; };
  if (id == "V_HEI" || id == "N_MIE") {
    const int i = WertIndexOf(item.detail1);
    if (i >= kMU && i <= kSO) mod(i, id == "V_HEI" ? L : -1);
  } else if (id == "V_AAK") {
    mod(kSO, 1);
  } else if (id == "N_EBE") {
    mod(kATBAS, -1);
    mod(kPABAS, -2);
  } else if (id == "N_LAH") {
    mod(kGE, -2);
    mod(kATBAS, -1);
    mod(kPABAS, -2);
  } else if (id == "N_NIM") {
    mod(kMR, -L);
  } else if (id == "V_HMR") {
    mod(kMR, L);
  } else if (id == "V_HLE") {
    mod(kLEP, L);
  } else if (id == "N_NIL") {
    mod(kLEP, -L);
  } else if (id == "V_VET") {
    mod(kLEP, CeilHalf(h.werte[kLEP].profession));
    mod(kAUP, CeilHalf(h.werte[kAUP].profession));
    for (int i : {kASP, kSO}) {
      int& p = h.werte[i].profession;
      if (sign > 0)
        p += CeilHalf(p);
      else
        p = VeteranOriginal(p);
    }
  } else if (id == "N_KUR") {
    mod(kAUP, -L);
  } else if (id == "V_AAM") {
    mod(kSO, 1);
    mod(kASP, 6);
  } else if (id == "V_VOZ") {
    TVN* viz = h.FindVN("V_VIZ");
    if (sign > 0 && viz) UndoVNEffects(*viz, h);
    mod(kASP, 12);
    mod(kMR, 2);
    if (sign < 0 && viz) ApplyVNEffects(*viz, h);
  } else if (id == "V_VIZ") {
    mod(kASP, -6);
  } else if (id == "V_HLZ") {
    mod(kASP, 6);
    mod(kMR, 1);
  } else if (id == "V_UBE") {
    if (sign > 0) {
      if (TZauber* z = h.AddSpellCopy(item.detail1)) {
        z->value.base = 3;
        z->value.current = 3;
        z->value.maximum = 5;
        z->column = 'E';
        z->active = true;
      }
    } else if (TZauber* z = h.FindSpell(item.detail1)) {
      h.RemoveSpell(z);
    }
  } else if (id == "V_ASM") {
    mod(kASP, L);
  } else if (id == "V_EIG") {
    for (const char* gift : {"V_GUA", "V_ALT", "V_MAV"}) {
      if (sign > 0) {
        if (h.FindVN(gift)) continue;
        if (const TVN* cat = Catalog().FindVN(gift)) {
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
  } else if (id == "V_ZHA") {
    mod(kASP, 7);
  } else if (id == "V_AUS") {
    mod(kAUP, L);
  }
}

}  // namespace

void ApplyVNEffects(const TVN& item, theld& hero) { Effects(item, hero, +1); }
void UndoVNEffects(const TVN& item, theld& hero) { Effects(item, hero, -1); }

}  // namespace ormel
