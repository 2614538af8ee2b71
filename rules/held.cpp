#include "rules/held.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "catalog/zauber.h"
#include "rules/costs.h"
#include "rules/engineutil.h"
#include "rules/sfrules.h"
#include "rules/vnprox.h"

namespace ormel {

const std::array<const char*, kWertCount> kWertCodes = {"MU",    "KL",    "IN",    "CH",  "FF",  "GE",  "KO",
                                                        "KK",    "SO",    "MR",    "LEP", "AUP", "ASP", "KEP",
                                                        "ATBAS", "PABAS", "FKBAS", "INI", "GS"};

int WertIndexOf(const std::string& code) {
  for (int i = 0; i < kWertCount; ++i)
    if (code == kWertCodes[i]) return i;
  return -1;
}

theld::theld(const twertecontainer& catalog) {
  catalog_ = &catalog;
  for (const TTalent& source : catalog.talente.As<TTalent>()) {
    TTalent* t = AddTalent();
    t->CopyFrom(source);
    t->value.Reset();
  }
  for (TWert& w : werte) w.Reset();
  name = "Alrik";
  // the derived ID lists know the talents from the start, so that Has answers for them
  RebuildLists();
}

theld::~theld() = default;

void theld::ResetAttributes() {
  for (int i = kMU; i <= kKK; ++i) werte[i].base = 8;
  werte[kSO].base = 1;
  vermoegen = 0;
  aspVerlust = 0;
  letzteSprache = nullptr;
  gebTag = 1;
  gebMonat = 1;
}

TWert* theld::Wert(const std::string& code) {
  int i = WertIndexOf(code);
  return i < 0 ? nullptr : &werte[i];
}
const TWert* theld::Wert(const std::string& code) const {
  int i = WertIndexOf(code);
  return i < 0 ? nullptr : &werte[i];
}

const TWert* theld::ValueOf(const std::string& code) const {
  if (const TWert* w = Wert(code)) return w;
  if (code == "T_LESS") {
    const TTalent* best = nullptr;
    for (const TTalent& t : talente.As<TTalent>()) {
      if (t.group == kGroupScripts && (!best || t.value.current > best->value.current)) best = &t;
    }
    if (best) return &best->value;
  } else {
    for (const TTalent& t : talente.As<TTalent>()) {
      if (t.id == code) return &t.value;
    }
  }
  if (TZauber* z = FindSpell(code)) return &z->value;
  return nullptr;
}

TWert* theld::ValueOf(const std::string& code) {
  return const_cast<TWert*>(static_cast<const theld*>(this)->ValueOf(code));
}

int theld::CurrentOf(const std::string& code, int fallback) const {
  const TWert* w = ValueOf(code);
  return w ? w->current : fallback;
}

bool theld::PrereqMet(const TVoraussetzung* prerequisite, bool leniency) const {
  return prerequisite == nullptr || prerequisite->IsMet(*this, leniency);
}

std::optional<int32_t> theld::PrereqValue(const std::string& code) const {
  if (const TWert* w = ValueOf(code)) return w->current;
  return std::nullopt;
}
bool theld::PrereqHas(const std::string& code) const { return Has(code); }
bool theld::PrereqHasSF(const std::string& id, const std::string& detail) const {
  return FindSF(id, detail) != nullptr;
}

void theld::UpdateLevel() {
  const long long spent = static_cast<long long>(apGesamt) - apKonto;
  int n = 1;
  while (spent >= 50LL * n * (n + 1)) ++n;
  stufe = n;
}

namespace {

// The attributes from their parts, the base values from the attributes, and the derived values
// from their parts. The arithmetic runs in 64 bits and every result is held within the 32 bits of
// a value, so that no value a file or the user brings in can overflow it.
void ComputeValues(theld& h) {
  auto& werte = h.werte;
  for (int i = kMU; i <= kSO; ++i) werte[i].current = werte[i].Sum();
  const long long MU = werte[kMU].current, KL = werte[kKL].current, IN = werte[kIN].current, CH = werte[kCH].current,
                  FF = werte[kFF].current, GE = werte[kGE].current, KO = werte[kKO].current, KK = werte[kKK].current;
  werte[kLEP].base = RoundHalfUp((2.0 * KO + KK) / 2.0);
  werte[kASP].base = RoundHalfUp((MU + IN + CH) / 2.0);
  werte[kAUP].base = RoundHalfUp((MU + KO + GE) / 2.0);
  werte[kATBAS].base = RoundHalfUp((MU + GE + KK) / 5.0);
  werte[kPABAS].base = RoundHalfUp((IN + GE + KK) / 5.0);
  werte[kFKBAS].base = RoundHalfUp((IN + FF + KK) / 5.0);
  werte[kMR].base = RoundHalfUp((MU + KL + KO) / 5.0);
  werte[kINI].base = RoundHalfUp((2.0 * MU + IN + GE) / 5.0);
  for (int i = kMR; i <= kGS; ++i) werte[i].current = werte[i].Sum();
}

// Attack and parry of the combat talents from the base values by the kind of talent; Entfernungssinn
// adds 2 to ranged attacks, a Waffenspezialisierung 1 to attack and parry.
void ComputeCombatTalents(theld& h) {
  const long long ATBAS = h.werte[kATBAS].current, PABAS = h.werte[kPABAS].current, FKBAS = h.werte[kFKBAS].current;
  const bool ent = h.Has("V_ENT");
  for (TTalent& t : h.talente.As<TTalent>()) {
    if (t.group != kGroupCombat) continue;
    t.attackBonus = 0;
    t.parryBonus = 0;
    const long long v = t.value.current, s = t.attackShare;
    const char kind = t.probe.empty() ? 0 : t.probe[0];
    if (kind == 'A') {
      t.attack = ClampToInt32(ATBAS + v);
      t.parry = 0;
    } else if (kind == 'F' || kind == 'U') {
      t.attack = ClampToInt32(FKBAS + v + (ent ? 2 : 0));
      t.parry = 0;
    } else if (kind == 'N' || kind == 'W') {
      t.attack = ClampToInt32(ATBAS + s);
      t.parry = ClampToInt32(PABAS + v - s);
    }
    if (h.FindSF("SF_WASP", {}, t.id, true)) {
      t.attackBonus += 1;
      t.parryBonus += 1;
    }
  }
}

// The unarmed styles: each adds 1 to attack and parry of Ringen or Raufen, at most 2 to each;
// Schlangenmensch adds 1 to the parry of Ringen. A catalog without the two unarmed talents simply
// skips this step.
void ApplyUnarmedStyles(theld& h) {
  TTalent* ring = h.FindTalent("T_RING");
  TTalent* rauf = h.FindTalent("T_RAUF");
  if (!ring || !rauf) return;
  if (h.Has("V_SCH")) AddClamped(ring->parry, 1);
  const TSF* wlgl = h.Has("SF_WLGL") ? h.FindSF("SF_WLGL") : nullptr;
  int r = (h.Has("SF_WLBO") ? 1 : 0) + (wlgl && wlgl->detail1 == "T_RING" ? 1 : 0) + (h.Has("SF_WLUN") ? 1 : 0);
  int f = (h.Has("SF_WLHA") ? 1 : 0) + (h.Has("SF_WLHR") ? 1 : 0) + (h.Has("SF_WLME") ? 1 : 0) +
          (wlgl && wlgl->detail1 != "T_RING" ? 1 : 0);
  r = Min(r, 2);
  f = Min(f, 2);
  ring->attackBonus += r;
  ring->parryBonus += r;
  rauf->attackBonus += f;
  rauf->parryBonus += f;
}

// Fettleibig halves the AuP; Niedrige Magieresistenz may go down to MR without modifiers, and
// Verbindungen ranges from SO - 5 to SO + 5 (7 with Soziale Anpassungsfähigkeit), at least 1.
void ApplyItemLimits(theld& h) {
  auto& werte = h.werte;
  if (h.Has("N_FET")) werte[kAUP].current = RoundHalfUp(werte[kAUP].current / 2.0);
  if (h.Has("N_NIM")) {
    if (TVN* nim = h.FindVN("N_NIM"))
      nim->maxLevel = ClampToInt32(static_cast<long long>(werte[kMR].current) - werte[kMR].modifier);
  }
  if (h.Has("V_VER")) {
    if (TVN* ver = h.FindVN("V_VER")) {
      const int q = h.Has("V_SOZ") ? 7 : 5;
      ver->maxLevel = ClampToInt32(static_cast<long long>(werte[kSO].current) + q);
      ver->lowerLimit = Max(ClampToInt32(static_cast<long long>(werte[kSO].current) - q), 1);
    }
  }
}

// How far LeP, AsP and AuP may be bought up; Hohe Lebenskraft and Gefäß der Sterne raise the limit.
void ComputePurchaseLimits(theld& h) {
  const long long KO = h.werte[kKO].current, CH = h.werte[kCH].current;
  TWert& lep = h.werte[kLEP];
  lep.maximum = ClampToInt32(lep.base + KO / 2 + lep.profession + lep.race + lep.culture);
  if (TVN* hle = h.FindVN("V_HLE")) AddClamped(lep.maximum, hle->level);
  TWert& asp = h.werte[kASP];
  asp.maximum = ClampToInt32(CH + asp.base + asp.profession + asp.race + asp.culture + asp.modifier);
  if (h.FindSF("SF_GEFS", {}, {}, true)) AddClamped(asp.maximum, RoundHalfUp(CH / 2.0));
  TWert& aup = h.werte[kAUP];
  aup.maximum = ClampToInt32(aup.base + 2 * KO + aup.profession + aup.race + aup.culture);
}

// The kind of spell-caster: the later test wins.
char CasterKind(const theld& h) {
  char kind = 'N';
  if (h.FindVN("V_VIZ")) kind = 'V';
  if (h.FindVN("V_HLZ")) kind = 'H';
  if (h.FindVN("V_VOZ")) kind = 'Z';
  return kind;
}

// Ausweichen: PA-Basis, plus 3 for each stage of the special ability Ausweichen.
int Dodge(const theld& h) {
  long long dodge = h.werte[kPABAS].current;
  for (const char* id : {"SF_AUSW1", "SF_AUSW2", "SF_AUSW3"})
    if (h.FindSF(id, {}, {}, true)) dodge += 3;
  return ClampToInt32(dodge);
}

}  // namespace

void theld::ComputeDerived() {
  ComputeValues(*this);
  // The steps below ask for abilities "active only": their satisfied flags are brought up to date
  // with the fresh attributes first, so that a change shows at once; they are settled again with
  // the final values at the end.
  UpdateSatisfied();
  ComputeCombatTalents(*this);
  ApplyUnarmedStyles(*this);
  ApplyItemLimits(*this);
  UpdateLevel();
  ComputePurchaseLimits(*this);
  zauberart = CasterKind(*this);
  ausweichen = Dodge(*this);
  AddClamped(werte[kASP].current, -static_cast<long long>(aspVerlust));
  UpdateSatisfied();
  UpdateAllCosts(*this);
}

bool theld::UpdateSatisfied() {
  bool changed = false;
  for (TSF& s : sf.As<TSF>()) {
    const bool met = PrereqMet(SFPrerequisite(*this, s, false));
    changed = changed || met != s.satisfied;
    s.satisfied = met;
  }
  // the opposed elements count only abilities whose prerequisites are met
  if (changed) RebuildSFList();
  return changed;
}

int theld::GPBalance() {
  // Summed in 64 bits: thousands of items at prices as large as a file allows stay far inside,
  // and the sums are held at the ends of the 32-bit range at the end.
  long long account = verfuegbareGP, disadvantages = 0, badTraits = 0, attributes = 0;
  for (const TVN& v : vn.As<TVN>()) {
    // each item at its own detail: two aptitudes or two outstanding attributes are two prices
    const int c = VNCost(*this, v.id, v.detail1);
    account -= c;
    if (StartsWith(v.id, "N_")) disadvantages -= c;
    if (v.badTrait) badTraits -= c;
  }
  for (int i = kMU; i <= kSO; ++i) {
    account -= werte[i].base;
    if (i < kSO) attributes += werte[i].base;
  }
  if (werte[kSO].base > 7 && Has("N_ALB")) account += 7LL - werte[kSO].base;
  for (const TSF& s : sf.As<TSF>()) {
    if (!s.fixed) account -= RoundUp(SFCost(*this, s, false) / 50.0);
  }
  account -= aufruestGP;
  nachteilsGP = ClampToInt32(disadvantages);
  schlechteEigenschaftenGP = ClampToInt32(badTraits);
  eigenschaftsGP = ClampToInt32(attributes);
  gpKonto = ClampToInt32(account);
  return gpKonto;
}

namespace {
bool HasGroupItem(const theld& h, const char* talentID, const char* groupID, const std::string& id) {
  if (h.FindVN(talentID, id)) return true;
  const TTalent* t = h.FindTalent(id);
  if (!t) t = h.catalog().FindTalent(id);
  if (!t) return false;
  const char digit = static_cast<char>('0' + t->group);
  for (const TDaten& d : h.vn.As()) {
    // the group form is "[TG_" + digit + "]": the digit is the fifth character
    if (d.id == groupID && d.detail1.size() >= 5 && d.detail1[4] == digit) return true;
  }
  return false;
}
}  // namespace

bool theld::HasAptitude(const std::string& talentID) const { return HasGroupItem(*this, "V_BTA", "V_BTG", talentID); }
bool theld::HasInability(const std::string& talentID) const { return HasGroupItem(*this, "N_UNT", "N_UNG", talentID); }

TZauber* theld::AddSpellCopy(const std::string& spellID) {
  TZauber* src = catalog().FindSpell(spellID);
  if (!src) return nullptr;
  TZauber* z = AddSpell();
  z->CopyFrom(*src);
  z->costFactor1 = 1.0;
  z->costFactor2 = 1.0;
  z->value.Reset();
  RebuildSpellList();
  return z;
}

void theld::AddManeuverCopy(const TManoever& catalogManeuver) {
  AddManeuver()->CopyFrom(catalogManeuver);
  RebuildMarkList();
}

void theld::RemoveSpell(TZauber* spell) {
  zauber.Remove(spell);
  RebuildSpellList();
}
std::unique_ptr<TZauber> theld::DetachSpell(TZauber* spell) {
  std::unique_ptr<TZauber> taken = zauber.Detach(spell);
  RebuildSpellList();
  return taken;
}
TZauber* theld::AppendSpell(std::unique_ptr<TZauber> spell) {
  TZauber* added = zauber.Add(std::move(spell));
  RebuildSpellList();
  return added;
}
void theld::RemoveManeuver(TManoever* maneuver) {
  manoever.Remove(maneuver);
  RebuildMarkList();
}

int theld::ManeuverCost(const std::string& maneuverID) const {
  const TManoever* m = catalog().FindManeuver(maneuverID);
  if (!m) return 0;
  for (const TDaten& d : sf.As())
    if (!d.id.empty() && Contains(m->styles, d.id)) return m->ap;
  return m->ap * 5;
}

namespace {

// Formula results stay within this magnitude so that rounding them to a whole number is safe.
constexpr double kFormulaLimit = 1e9;
// Deeper nesting than this (a formula of that many operators) is not evaluated.
constexpr int kFormulaDepth = 200;

double Round2(double x) {
  if (!std::isfinite(x)) return 0;
  x = std::clamp(x, -kFormulaLimit, kFormulaLimit);
  return std::round(x * 100.0) / 100.0;
}

// A decimal number with "," or "." as separator: optional sign, digits, at most one separator.
bool ParseNumber(const std::string& text, double& value) {
  std::string t;
  bool digits = false, separator = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if ((ch == '-' || ch == '+') && i == 0)
      t += ch;
    else if (ch >= '0' && ch <= '9')
      t += ch, digits = true;
    else if ((ch == ',' || ch == '.') && !separator)
      t += '.', separator = true;
    else
      return false;
  }
  if (!digits) return false;
  value = std::strtod(t.c_str(), nullptr);
  return std::isfinite(value);
}

double Evaluate(const theld& hero, const std::string& text, int depth) {
  if (depth > kFormulaDepth) return 0;
  for (char op : {'+', '-', '*', '/'}) {
    const auto pos = text.find(op);
    if (pos == std::string::npos) continue;
    const double a = Evaluate(hero, text.substr(0, pos), depth + 1);
    const double b = Evaluate(hero, text.substr(pos + 1), depth + 1);
    switch (op) {
      case '+':
        return Round2(a + b);
      case '-':
        return Round2(a - b);
      case '*':
        return Round2(a * b);
      default:
        return b == 0 ? 0 : Round2(a / b);
    }
  }
  std::string code = text;
  while (!code.empty() && code.front() == ' ') code.erase(code.begin());
  while (!code.empty() && code.back() == ' ') code.pop_back();
  if (const TWert* w = hero.ValueOf(code)) return w->current;
  double value = 0;
  return ParseNumber(code, value) ? Round2(value) : 0;
}

}  // namespace

double EvaluateFormula(const theld& hero, const std::string& text) { return Evaluate(hero, text, 0); }

}  // namespace ormel
