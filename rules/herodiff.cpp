/*
 * Compares two heroes area by area and lists each difference as a pair of texts, with an AP price
 * where one can be worked out. CompareHeroes passes one list through a helper per area; the
 * helpers append through Add, so the order of the calls is the order of the result. Attributes,
 * energies, talents and spells are matched by index or ID and priced through Steps, while
 * advantages, disadvantages, abilities and maneuvers are matched by description through Items.
 * Prices are worked out for hero A as it stands, so no listed change makes another one cheaper.
 * DifferenceText turns one entry into a line of text.
 */
#include "rules/herodiff.h"

#include <algorithm>
#include <map>

#include "base/textutil.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/sfrules.h"

namespace ormel {
namespace {

using TDiffs = std::vector<THeroDifference>;

void Add(TDiffs& out, const char* area, const std::string& what, const std::string& a, const std::string& b,
         bool hasAP = false, int ap = 0) {
  // Callers may pass every pair unchecked, as Personal and AP do: equal texts leave no entry.
  if (a == b) return;
  out.push_back({area, what, a, b, hasAP, ap});
}

// Steps of the improvement cost table from `from` to `to` by the price of each next step;
// lowering costs minus what raising back would.
template <class F>
int Steps(int from, int to, F stepPrice) {
  // The price of a step is asked at its lower value: 5 to 7 sums stepPrice(5) and stepPrice(6),
  // and 7 to 5 gives the same sum negated. Counting stops after 200 steps, which bounds the loop
  // when the values lie far apart.
  const int lo = std::min(from, to), hi = std::max(from, to);
  long long sum = 0;
  for (int v = lo; v < hi && v - lo < 200; ++v) sum += stepPrice(v);
  return static_cast<int>(to >= from ? sum : -sum);
}

// The row belongs to the value the step reaches, held within 0 to 31: 12 gives row 13, -4 gives
// row 0 and 40 gives row 31.
int Row(int purchased) { return std::clamp(purchased + 1, 0, 31); }

void Attributes(TDiffs& out, const theld& a, const theld& b) {
  for (int i = kMU; i <= kSO; ++i) {
    const TWert& x = a.werte[i];
    const TWert& y = b.werte[i];
    if (x.current == y.current && x.maximum == y.maximum) continue;
    // Attributes are raised on their base, priced in column H (twice for a miserable one); SO has
    // no price.
    const bool priced = i != kSO && x.current - x.base == y.current - y.base;
    const bool miserable = a.FindVN("N_MIE", kWertCodes[i]) != nullptr;
    // Bases 12 to 14 take rows 13 and 14, each doubled and rounded on its own before the sum. When
    // only the maximum of a priced attribute differs, the bases are equal and the entry shows 0
    // AP.
    const int ap = priced ? Steps(x.base, y.base,
                                  [&](int base) { return RoundUp(CostCell('H', Row(base)) * (miserable ? 2.0 : 1.0)); })
                          : 0;
    std::string va = IntToStr(x.current), vb = IntToStr(y.current);
    if (x.maximum != y.maximum) {
      va += " (" + IntToStr(x.maximum) + ")";
      vb += " (" + IntToStr(y.maximum) + ")";
    }
    Add(out, "Eigenschaften", kWertCodes[i], va, vb, priced, ap);
  }
}

void Energies(TDiffs& out, const theld& a, const theld& b) {
  for (int i : {kLEP, kAUP, kASP, kKEP}) {
    const TWert& x = a.werte[i];
    const TWert& y = b.werte[i];
    if (x.current == y.current) continue;
    // Bought points are priced as the editor sells them; any other change has no price.
    const bool priced = i != kKEP && x.current - x.purchased == y.current - y.purchased;
    // LEP stays in column H. The column for ASP depends on the abilities of hero A alone, even if
    // only B has SF_GEFS.
    char column = 'H';
    if (i == kAUP) column = 'E';
    if (i == kASP) column = a.Has("SF_GEFS") ? 'F' : 'G';
    const int ap =
        priced ? Steps(x.purchased, y.purchased, [&](int p) { return RoundUp(CostCell(column, Row(p))); }) : 0;
    Add(out, "Energien", kWertCodes[i], IntToStr(x.current), IntToStr(y.current), priced, ap);
  }
}

// Two inactive talents give the same text, so Add drops them even when their stored values differ.
std::string TalentValue(const TTalent& t) { return t.active ? IntToStr(t.value.current) : "inaktiv"; }

void Talents(TDiffs& out, const theld& a, const theld& b) {
  for (const TTalent& x : a.talente.As<TTalent>()) {
    const TTalent* y = b.FindTalent(x.id);
    if (!y) {
      Add(out, "Talente", x.name, TalentValue(x), "");
      continue;
    }
    if (x.active == y->active && x.value.current == y->value.current) continue;
    // Steps are priced on a copy, because the price is asked for values the hero does not have;
    // A's own talent stays untouched.
    TTalent step;
    step.CopyFrom(x);
    // A positive value of an inactive talent does not count as reached: inactive in A and active
    // at 3 in B prices the steps at 0, 1 and 2. A negative value is kept and its steps are priced
    // too.
    const int from = x.active ? x.value.current : std::min(x.value.current, 0);
    const int to = y->active ? y->value.current : std::min(y->value.current, 0);
    const int ap = Steps(from, to, [&](int v) {
      step.value.current = v;
      step.active = true;
      return TalentStepCost(a, step, true, 0);
    });
    Add(out, "Talente", x.name, TalentValue(x), TalentValue(*y), true, ap);
  }
  // Talents only B holds follow after A's list; like those only A holds, they carry no price.
  for (const TTalent& y : b.talente.As<TTalent>())
    if (!a.FindTalent(y.id)) Add(out, "Talente", y.name, "", TalentValue(y));
}

void Spells(TDiffs& out, const theld& a, const theld& b) {
  for (const TZauber& x : a.zauber.As<TZauber>()) {
    const TZauber* y = b.FindSpell(x.id);
    if (!y) {
      Add(out, "Zauber", x.name, IntToStr(x.value.current), "");
      continue;
    }
    if (x.value.current == y->value.current) continue;
    TZauber step;
    step.CopyFrom(x);
    const int ap = Steps(x.value.current, y->value.current, [&](int v) {
      step.value.current = v;
      return SpellStepCost(a, step, true, 0);
    });
    Add(out, "Zauber", x.name, IntToStr(x.value.current), IntToStr(y->value.current), true, ap);
  }
  for (const TZauber& y : b.zauber.As<TZauber>())
    if (!a.FindSpell(y.id)) Add(out, "Zauber", y.name, "", IntToStr(y.value.current));
}

// Items compared by their description (name with details); `price` gives the AP of acquiring one.
template <class T, class P>
void Items(TDiffs& out, const twertecontainer& names, const char* area, const std::vector<const T*>& xs,
           const std::vector<const T*>& ys, P price) {
  // Counts instead of a plain set keep duplicates apart. Both maps must be filled before the loops
  // below, which use the counts up.
  std::map<std::string, int> inB;
  for (const T* y : ys) inB[y->Description(names)] += 1;
  std::map<std::string, int> inA;
  for (const T* x : xs) inA[x->Description(names)] += 1;
  // Each item of A uses up one equal item of B. With two in A and one in B, the first finds count
  // 1 and is matched, the second finds 0 and is reported. A description B lacks starts at 0 and is
  // reported at once.
  for (const T* x : xs)
    if (inB[x->Description(names)]-- <= 0) {
      // A negative price means that the item has none; otherwise losing it counts as minus the
      // price of acquiring it.
      const int ap = price(x);
      Add(out, area, x->Description(names), "vorhanden", "", ap >= 0, ap >= 0 ? -ap : 0);
    }
  for (const T* y : ys)
    if (inA[y->Description(names)]-- <= 0) {
      const int ap = price(y);
      Add(out, area, y->Description(names), "", "vorhanden", ap >= 0, ap >= 0 ? ap : 0);
    }
}

template <class T>
std::vector<const T*> ListOf(const TOBContainer& c) {
  // The pointers refer into the container, so it must stay unchanged while the list is in use.
  std::vector<const T*> v;
  for (const T& item : c.As<T>()) v.push_back(&item);
  return v;
}

std::vector<const TVN*> VNs(const theld& h, bool advantages) {
  std::vector<const TVN*> v;
  // Any ID without the prefix "V_" counts as a disadvantage, so each entry lands in exactly one of
  // the two lists.
  for (const TVN& item : h.vn.As<TVN>())
    if (StartsWith(item.id, "V_") == advantages) v.push_back(&item);
  return v;
}

// Maneuvers have no details: the name is their description here.
struct TManeuverRef {
  const TManoever* m;
  std::string Description(const twertecontainer&) const { return m->name; }
};

void Maneuvers(TDiffs& out, const theld& a, const theld& b) {
  std::vector<TManeuverRef> xs, ys;
  for (const TManoever& m : a.manoever.As<TManoever>()) xs.push_back({&m});
  for (const TManoever& m : b.manoever.As<TManoever>()) ys.push_back({&m});
  // Pointers are taken only once xs and ys are complete, since a growing vector moves its elements
  // and would leave them dangling.
  std::vector<const TManeuverRef*> px, py;
  for (const auto& r : xs) px.push_back(&r);
  for (const auto& r : ys) py.push_back(&r);
  Items(out, a.catalog(), "Manöver", px, py, [&](const TManeuverRef* r) { return a.ManeuverCost(r->m->id); });
}

void Personal(TDiffs& out, const theld& a, const theld& b) {
  const char* area = "Persönliche Daten";
  Add(out, area, "Name", a.name, b.name);
  Add(out, area, "Rasse", a.rasseName, b.rasseName);
  Add(out, area, "Kultur", a.kulturName, b.kulturName);
  Add(out, area, "Profession", a.professionName, b.professionName);
  Add(out, area, "Geschlecht", a.maennlich ? "männlich" : "weiblich", b.maennlich ? "männlich" : "weiblich");
  // One text for the whole date, so a change of day, month, year or era gives a single entry.
  auto birthday = [](const theld& h) {
    return IntToStr(h.gebTag) + "." + IntToStr(h.gebMonat) + "." + IntToStr(h.gebJahr) +
           (h.vorHal ? " vor Hal" : " Hal");
  };
  Add(out, area, "Geburtstag", birthday(a), birthday(b));
  Add(out, area, "Geburtsort", a.geburtsort, b.geburtsort);
  Add(out, area, "Titel", a.titel, b.titel);
  Add(out, area, "Haarfarbe", a.haarfarbe, b.haarfarbe);
  Add(out, area, "Augenfarbe", a.augenfarbe, b.augenfarbe);
  Add(out, area, "Größe", IntToStr(a.groesseCm), IntToStr(b.groesseCm));
  Add(out, area, "Gewicht", IntToStr(a.gewichtKg), IntToStr(b.gewichtKg));
  Add(out, area, "Vermögen", IntToStr(a.vermoegen), IntToStr(b.vermoegen));
  auto join = [](const TStrings& lines) {
    std::string s;
    // The notes are compared as one joined text, so one changed line shows the full notes of both
    // heroes.
    for (const std::string& l : lines) s += (s.empty() ? "" : " / ") + l;
    return s;
  };
  Add(out, area, "Bemerkungen", join(a.notizen), join(b.notizen));
}

void AP(TDiffs& out, const theld& a, const theld& b) {
  Add(out, "AP", "AP gesamt", IntToStr(a.apGesamt), IntToStr(b.apGesamt));
  Add(out, "AP", "AP-Konto", IntToStr(a.apKonto), IntToStr(b.apKonto));
  Add(out, "AP", "Eingesetzte AP", IntToStr(a.apGesamt - a.apKonto), IntToStr(b.apGesamt - b.apKonto));
  Add(out, "AP", "Stufe", IntToStr(a.stufe), IntToStr(b.stufe));
  Add(out, "AP", "permanent verlorene ASP", IntToStr(a.aspVerlust), IntToStr(b.aspVerlust));
}

}  // namespace

std::vector<THeroDifference> CompareHeroes(const theld& a, const theld& b) {
  TDiffs out;
  Attributes(out, a, b);
  Energies(out, a, b);
  Talents(out, a, b);
  Spells(out, a, b);
  // Advantages and disadvantages have no AP price here, which -1 tells Items.
  Items(out, a.catalog(), "Vorteile", VNs(a, true), VNs(b, true), [](const TVN*) { return -1; });
  Items(out, a.catalog(), "Nachteile", VNs(a, false), VNs(b, false), [](const TVN*) { return -1; });
  Items(out, a.catalog(), "Sonderfertigkeiten", ListOf<TSF>(a.sf), ListOf<TSF>(b.sf),
        [&](const TSF* s) { return SFCost(a, *s, true); });
  Maneuvers(out, a, b);
  AP(out, a, b);
  Personal(out, a, b);
  return out;
}

std::string DifferenceText(const THeroDifference& d) {
  std::string s = d.area + ": " + d.what + " ";
  // An empty side reads as missing, also for personal data: a title only B has prints as "nur in
  // B". In entries made by Add, at most one side is empty.
  if (d.a.empty())
    s += "nur in B (" + d.b + ")";
  else if (d.b.empty())
    s += "nur in A (" + d.a + ")";
  else
    s += d.a + " → " + d.b;
  // The sign is kept, so a maneuver worth 40 AP that only A holds ends in "nur in A (vorhanden)
  // (-40 AP)".
  if (d.hasAP) s += " (" + IntToStr(d.ap) + " AP)";
  return s;
}

}  // namespace ormel
