#include "rules/costs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/engineutil.h"
#include "rules/held.h"

namespace ormel {

namespace {

// Reads the integer at the start of `text`; false when there is none.
bool LeadingInt(const std::string& text, int& value) { return ParseFileInt(text, value); }

bool ParseFactor(const std::string& text, double& value) {
  std::string t = text;
  for (char& ch : t)
    if (ch == ',') ch = '.';
  if (t.empty()) return false;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  if (!end || *end != 0) return false;
  value = v;
  return true;
}

}  // namespace

Tregel Tregel::Parse(const std::string& entry) {
  Tregel r;
  std::string rest = entry;
  std::string factorText;
  bool hasFactor = false;
  if (auto p = rest.find('$'); p != std::string::npos) {
    factorText = rest.substr(p + 1);
    if (auto q = factorText.find('$'); q != std::string::npos) factorText.resize(q);
    rest.resize(p);
    hasFactor = true;
  }
  std::string columnText;
  bool hasColumn = false;
  if (auto p = rest.find('^'); p != std::string::npos) {
    columnText = rest.substr(p + 1);
    rest.resize(p);
    hasColumn = true;
  }
  if (auto p = rest.find('<'); p != std::string::npos) {
    r.target = rest.substr(0, p);
    int max = 0;
    // an unreadable maximum leaves the rest of the entry unparsed
    if (!LeadingInt(rest.substr(p + 1), max)) return r;
    r.maximum = max;
  } else {
    r.target = rest;
  }
  if (hasColumn && !columnText.empty()) r.column = columnText[0];
  if (hasFactor) {
    double f = 1.0;
    if (ParseFactor(factorText, f)) r.factor = f;
  }
  return r;
}

std::string Tregel::Text() const {
  std::string s = target;
  if (maximum != 999) s += "<" + IntToStr(maximum);
  if (column != ' ') s += std::string("^") + column;
  if (factor != 1.0) {
    std::string f = std::to_string(factor);
    while (!f.empty() && f.back() == '0') f.pop_back();
    if (!f.empty() && f.back() == '.') f.pop_back();
    s += "$" + f;
  }
  return s;
}

namespace {
std::string OutOfRange(const std::string& number, const std::string& entry) {
  return "die Zahl " + number + " im Eintrag \"" + entry + "\" liegt außerhalb des erlaubten Bereichs " +
         FileNumberRange();
}
}  // namespace

std::string RuleNumberProblem(const std::string& entry) {
  // The maximum stands between "<" and the column ("^") or factor ("$") part, as Tregel::Parse reads it.
  std::string rest = entry.substr(0, entry.find('$'));
  rest = rest.substr(0, rest.find('^'));
  const size_t lt = rest.find('<');
  if (lt == std::string::npos) return {};
  const std::string maximum = rest.substr(lt + 1);
  return IsOutOfRangeNumber(maximum) ? OutOfRange(maximum, entry) : std::string();
}

std::string CostChangeNumberProblem(const std::string& entry) {
  const size_t colon = entry.find(':');
  if (colon == std::string::npos) return {};
  const std::string cost = entry.substr(colon + 1);
  return IsOutOfRangeNumber(cost) ? OutOfRange(cost, entry) : std::string();
}

std::string MotherTongues(const theld& hero) {
  std::string list;
  for (const TTalent& t : hero.talente.As<TTalent>()) {
    if (t.motherTongue && !t.secondLanguage) list += t.id + ",";
  }
  return list;
}

double CostCell(char column, int row) {
  const int c = column - 'A';
  if (c < 0 || c > 8 || row < 0 || row > 31) return 0;
  return Tables().skt[c][row];
}

namespace {

// What theld::CurrentOf finds for a code of two letters besides the value records, gathered once
// for a whole update: the first talent and the last spell of such an ID. (A language's "probe"
// holds its name region, whose pieces name nothing; without this each of them walked every talent.)
class TTwoLetterValues {
 public:
  explicit TTwoLetterValues(const theld& h) {
    for (const TTalent& t : h.talente.As<TTalent>())
      if (t.id.size() == 2) talents_.push_back(&t);
    for (const TDaten& d : h.zauber.As())
      if (d.id.size() == 2) spells_.push_back(&d);
  }
  // As CurrentOf(code, fallback) for a code that is no value record.
  int CurrentOf(std::string_view code, int fallback) const {
    for (const TTalent* t : talents_)
      if (t->id == code) return t->value.current;
    for (auto it = spells_.rbegin(); it != spells_.rend(); ++it) {
      if ((*it)->id != code) continue;
      const TZauber* z = ItemCast<const TZauber>(const_cast<TDaten*>(*it));
      return z ? z->value.current : fallback;
    }
    return fallback;
  }

 private:
  std::vector<const TTalent*> talents_;
  std::vector<const TDaten*> spells_;
};

// theld::CurrentOf, with the value records looked up without building a string: the probes of
// every talent and spell name attributes, and this runs for each of them on every change.
int CurrentOfCode(const theld& hero, std::string_view code, int fallback, const TTwoLetterValues* others) {
  if (code.size() == 2) {
    // The two-letter codes of the value records as numbers of their two bytes (0 for the longer ones).
    static const std::array<uint16_t, kWertCount> pairs = [] {
      std::array<uint16_t, kWertCount> keys{};
      for (int i = 0; i < kWertCount; ++i)
        if (std::char_traits<char>::length(kWertCodes[i]) == 2)
          keys[i] = static_cast<uint16_t>(static_cast<unsigned char>(kWertCodes[i][0]) << 8 |
                                          static_cast<unsigned char>(kWertCodes[i][1]));
      return keys;
    }();
    const auto key =
        static_cast<uint16_t>(static_cast<unsigned char>(code[0]) << 8 | static_cast<unsigned char>(code[1]));
    for (int i = 0; i < kWertCount; ++i)
      if (pairs[i] == key && key != 0) return hero.werte[i].current;
    return others ? others->CurrentOf(code, fallback) : hero.CurrentOf(std::string(code), fallback);
  }
  for (int i = 0; i < kWertCount; ++i)
    if (code == kWertCodes[i]) return hero.werte[i].current;
  if (others && code.size() == 2) return others->CurrentOf(code, fallback);
  return hero.CurrentOf(std::string(code), fallback);
}

// Highest of the three attribute values named by a probe "MU/KL/IN" (8 for a code without value).
std::array<int, 3> ProbeValues(const theld& hero, const std::string& probe, const TTwoLetterValues* others = nullptr) {
  std::array<int, 3> v{8, 8, 8};
  for (int i = 0; i < 3; ++i) {
    const size_t pos = static_cast<size_t>(i) * 3;
    if (probe.size() < pos + 2) continue;
    v[i] = CurrentOfCode(hero, std::string_view(probe).substr(pos, 2), 8, others);
  }
  return v;
}

// The mother-tongue list holds talent IDs while a family is a language family name: a language is
// of a mother tongue's family when its family names one of the listed IDs or equals the family of
// one of the listed talents. The families of the listed talents are looked up once per list, and
// each family is searched in the list once, so that a hero with very many languages stays quick.
class TTongueFamilies {
 public:
  TTongueFamilies(const theld& hero, const std::string& tongues) : tongues_(tongues) {
    std::unordered_set<std::string> seen;
    for (const std::string& id : Split(tongues, ',')) {
      if (!seen.insert(id).second) continue;
      if (const TTalent* t = hero.FindTalent(id)) families_.insert(t->family);
    }
  }
  bool SameFamily(const std::string& family) const {
    auto it = inList_.find(family);
    if (it == inList_.end()) it = inList_.emplace(family, Contains(tongues_, family)).first;
    return it->second || families_.count(family) > 0;
  }

 private:
  const std::string& tongues_;
  std::unordered_set<std::string> families_;
  mutable std::unordered_map<std::string, bool> inList_;
};

}  // namespace

namespace {

// The hero's advantages or disadvantages of one ID, gathered once, so that the question
// "hero.FindVN(id, detail)" is answered for every talent without walking the whole list again.
class TVNsOfId {
 public:
  TVNsOfId(const theld& h, const char* id) {
    for (TDaten& d : h.vn.As())
      if (d.id == id) items_.push_back(&d);
  }
  bool Empty() const { return items_.empty(); }
  // As FindVN: the last item of the ID with that detail (any detail when empty) is an advantage.
  bool Find(const std::string& detail1) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
      if (detail1.empty() || detail1 == (*it)->detail1) return ItemCast<TVN>(*it) != nullptr;
    return false;
  }

 private:
  std::vector<TDaten*> items_;
};

// The hero-wide facts the talent rules ask, gathered once for a whole update.
struct TCostFlags {
  explicit TCostFlags(const theld& h)
      : talentAptitude(h, "V_BTA"),
        groupAptitude(h, "V_BTG"),
        talentInability(h, "N_UNT"),
        groupInability(h, "N_UNG"),
        twoLetterValues(h),
        rules(ParsedRules(h)),
        unstudied(h.Has("N_UST")),
        nimble(h.Has("V_SCH")),
        clumsy(h.Has("N_STU")),
        veteran(h.Has("V_VET")),
        academy(h.Has("V_AAG") || h.Has("V_AAM")),
        warriorAcademy(h.Has("V_AAK")),
        newcomer(h.Has("N_ELW")),
        eidetic(h.Has("V_EID")),
        memory(h.Has("V_GUG")) {}
  static std::vector<Tregel> ParsedRules(const theld& h) {
    std::vector<Tregel> parsed;
    parsed.reserve(h.sonderregeln.size());
    for (const std::string& entry : h.sonderregeln) parsed.push_back(Tregel::Parse(entry));
    return parsed;
  }
  TVNsOfId talentAptitude, groupAptitude, talentInability, groupInability;
  TTwoLetterValues twoLetterValues;
  std::vector<Tregel> rules;  ///< the hero's special rules, parsed
  bool unstudied, nimble, clumsy, veteran, academy, warriorAcademy, newcomer, eidetic, memory;
};

void UpdateTalent(theld& hero, TTalent& talent, const TTongueFamilies* motherTongues, const TCostFlags& f,
                  const TTalent* cat);

// The effective column letter of a talent that the catalog knows; `aptitude` tells whether an
// aptitude counted. With `ignoreTalentAptitude` an aptitude for this very talent ("V_BTA") is left out.
char ColumnOf(const theld& hero, const TTalent& talent, const TTalent& cat, const TCostFlags& f,
              bool ignoreTalentAptitude, bool& aptitude) {
  const bool creation = hero.generierung;
  const int g = talent.group;
  int k = cat.column - 'A' + 1;
  for (const Tregel& r : f.rules) {
    if (r.target != talent.id) continue;
    if (r.column == '+')
      ++k;
    else if (r.column == '-')
      --k;
    else if (r.column >= 'A' && r.column <= 'H')
      k = r.column - 'A' + 1;
  }
  if (!creation && (cat.group == kGroupKnowledge || cat.group == kGroupCraft) && f.unstudied) k = 3;
  // The group code is built only where an item of a group is held at all.
  const std::string tg = f.groupAptitude.Empty() && f.groupInability.Empty() ? std::string() : TalentGroupCode(g);
  aptitude = (!ignoreTalentAptitude && f.talentAptitude.Find(talent.id)) || f.groupAptitude.Find(tg);
  const bool inability = f.talentInability.Find(talent.id) || f.groupInability.Find(tg);
  if (!aptitude) ++k;
  if (!inability) --k;
  if (f.nimble && Contains("T_AKRO,T_GAUK,T_KBEH,T_SLEI,T_SIVS,T_TANZ,T_FESS", talent.id)) --k;
  if ((g == kGroupCombat || g == kGroupPhysical) && f.clumsy) ++k;
  k = std::clamp(k, 1, creation ? 6 : 8);
  return static_cast<char>('A' + k - 1);
}

}  // namespace

char TalentColumnWithoutAptitude(const theld& hero, const TTalent& talent) {
  const TTalent* cat = hero.catalog().FindTalent(talent.id);
  if (!cat) return talent.column;
  bool aptitude = false;
  return ColumnOf(hero, talent, *cat, TCostFlags(hero), true, aptitude);
}

void UpdateTalentCosts(theld& hero, TTalent& talent, const std::string* motherTongues) {
  std::optional<TTongueFamilies> families;
  if (motherTongues) families.emplace(hero, *motherTongues);
  UpdateTalent(hero, talent, families ? &*families : nullptr, TCostFlags(hero), hero.catalog().FindTalent(talent.id));
}

namespace {

void UpdateTalent(theld& hero, TTalent& talent, const TTongueFamilies* motherTongues, const TCostFlags& f,
                  const TTalent* cat) {
  const bool creation = hero.generierung;
  const int g = talent.group;
  talent.costFactor1 = 1.0;
  talent.costFactor2 = 1.0;
  if (cat) {
    bool aptitude = false;
    talent.column = ColumnOf(hero, talent, *cat, f, false, aptitude);
    if (creation) {
      const int limit = f.veteran ? 15 : 10;
      const int v = talent.value.current;
      const bool academic =
          (g == kGroupKnowledge || g == kGroupLanguages || g == kGroupScripts) && f.academy && !aptitude;
      const bool warrior = g == kGroupCombat && f.warriorAcademy && !aptitude;
      if (academic || warrior) {
        if (v < limit) talent.costFactor1 /= 2;
        if (v <= limit) talent.costFactor2 /= 2;  // v - 1 < limit, without the subtraction
      }
    } else {
      std::string built;
      std::optional<TTongueFamilies> builtFamilies;
      if (!motherTongues && (g == kGroupLanguages || g == kGroupScripts)) {
        built = MotherTongues(hero);
        motherTongues = &builtFamilies.emplace(hero, built);
      }
      if (motherTongues && !talent.family.empty() && motherTongues->SameFamily(talent.family)) {
        talent.costFactor1 *= 0.75;
        talent.costFactor2 *= 0.75;
      }
      if (f.newcomer && !talent.markL) {
        talent.costFactor1 *= 1.5;
        talent.costFactor2 *= 1.5;
      }
    }
    if ((g == kGroupKnowledge || g == kGroupLanguages) && f.eidetic) {
      talent.costFactor1 /= 2;
      talent.costFactor2 /= 2;
    }
    if (g == kGroupLanguages && f.memory) {
      talent.costFactor1 *= 0.75;
      talent.costFactor2 *= 0.75;
    }
  } else if (StartsWith(talent.id, "T_V_")) {
    talent.column = creation ? 'E' : 'G';
  } else if (StartsWith(talent.id, "T_SF_RITK")) {
    const TTalent* first = nullptr;
    for (const TTalent& t : hero.talente.As<TTalent>())
      if (StartsWith(t.id, "T_SF_RITK")) {
        first = &t;
        break;
      }
    talent.column = first == &talent ? 'E' : 'G';
  }
  // maximum
  // combat talents take GE and KK, the others the three attributes of their probe; during creation
  // "N_STU" replaces the first of them by the talent's base minus 1
  std::array<int, 3> v{};
  if (g <= kGroupCombat)
    v = {hero.werte[kGE].current, hero.werte[kKK].current, hero.werte[kKK].current};
  else
    v = ProbeValues(hero, talent.probe, &f.twoLetterValues);
  // Values at the ends of 32 bits are held there rather than wrapped.
  if (creation && (g == kGroupCombat || g == kGroupPhysical) && f.clumsy)
    v[0] = ClampToInt32(static_cast<long long>(talent.value.base) - 1);
  talent.value.maximum = ClampToInt32(static_cast<long long>(*std::max_element(v.begin(), v.end())) + 3);
}

}  // namespace

void UpdateSpellCosts(theld& hero, TZauber& spell) {
  // A spell given by "Übernatürliche Begabung" keeps its maximum and the column "E" and plain
  // factors it was given with, also after its file is read back (which stores neither: a spell
  // read back starts from the catalog's).
  if (hero.FindVN("V_UBE", spell.id)) {
    spell.column = 'E';
    spell.costFactor1 = 1.0;
    spell.costFactor2 = 1.0;
    return;
  }
  spell.costFactor1 = 1.0;
  spell.costFactor2 = 1.0;
  // A finished dilettante's spells stay what finishing made them: up to IN at the column "G", in
  // the editor and after the file is read back (neither is stored in it).
  if (!hero.generierung && Contains(hero.marken, "DIL,")) {
    spell.value.maximum = hero.werte[kIN].current;
    spell.column = 'G';
    return;
  }
  const std::array<int, 3> abc = ProbeValues(hero, spell.probe);
  const TZauber* cat = hero.catalog().FindSpell(spell.id);
  int k = (cat ? cat->column : spell.column) - 'A' + 1;
  if (spell.houseSpell) --k;
  if (hero.FindSF("SF_REPR", spell.representation, {}, true)) {
    spell.value.maximum = ClampToInt32(static_cast<long long>(*std::max_element(abc.begin(), abc.end())) + 3);
  } else {
    spell.value.maximum = *std::min_element(abc.begin(), abc.end());
    if (Contains(hero.marken, "SCH"))
      k += spell.representation == "P_GIL" ? 1 : 2;
    else if (Contains(hero.marken, "SLM"))
      k += 2;
    else
      k += spell.representation == "P_SCH" ? 3 : 2;
  }
  for (const std::string& feature : Split(spell.features, '&')) {
    if (hero.FindSF("SF_MERK", feature, {}, true)) --k;
    if (hero.FindVN("V_BME", feature) || hero.FindVN("V_BZA", spell.id)) --k;
    if (hero.FindVN("N_UNM", feature)) ++k;
    if (Contains(hero.gegenelemente, feature)) ++k;
  }
  const bool druid = hero.FindSF("SF_REPR", "P_DRU") && spell.representation == "P_DRU";
  if (hero.Has("V_GUG")) {
    if (druid) {
      spell.costFactor1 = spell.costFactor2 = 2.0 / 3.0;
    } else {
      spell.costFactor1 *= 0.75;
      spell.costFactor2 *= 0.75;
    }
  }
  if (hero.Has("V_EID")) {
    if (druid) {
      spell.costFactor1 = spell.costFactor2 = 1.0 / 3.0;
    } else {
      spell.costFactor1 /= 2;
      spell.costFactor2 /= 2;
    }
  }
  if (Contains(spell.probe, "MU/MU") && hero.Has("N_ZZA")) ++k;
  k = std::clamp(k, 0, 8);
  spell.column = static_cast<char>(64 + k);
}

namespace {

// The catalog talents by ID (the last of equal IDs, as the container's look-up finds it). Every
// change of a hero asks for it; it is built anew only when the catalog's list is no longer the one
// it was built from (other items, or other IDs).
class TCatalogTalents {
 public:
  // FNV-1a: IDs are a few bytes long, for which it is much quicker than the library's hash.
  struct TIdHash {
    size_t operator()(std::string_view id) const {
      uint64_t h = 1469598103934665603ULL;
      for (char c : id) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
      return static_cast<size_t>(h);
    }
  };
  using TMap = std::unordered_map<std::string_view, const TTalent*, TIdHash>;

  const TMap& Of(const TOBContainer& list) {
    if (!Current(list)) Build(list);
    return byId_;
  }

 private:
  bool Current(const TOBContainer& list) const {
    if (static_cast<size_t>(list.count()) != items_.size()) return false;
    size_t i = 0;
    for (const TDaten& d : list.As()) {
      if (&d != items_[i] || d.id != ids_[i]) return false;
      ++i;
    }
    return true;
  }
  void Build(const TOBContainer& list) {
    items_.clear();
    ids_.clear();
    byId_.clear();
    for (const TDaten& d : list.As()) {
      items_.push_back(&d);
      ids_.push_back(d.id);
    }
    byId_.reserve(items_.size());
    for (size_t i = 0; i < items_.size(); ++i)
      if (const TTalent* t = ItemCast<const TTalent>(const_cast<TDaten*>(items_[i]))) byId_[ids_[i]] = t;
  }

  std::vector<const TDaten*> items_;
  std::vector<std::string> ids_;
  TMap byId_;
};

}  // namespace

void UpdateAllCosts(theld& hero) {
  const std::string tongues = MotherTongues(hero);
  const TTongueFamilies families(hero, tongues);
  const TCostFlags flags(hero);
  static TCatalogTalents catalogTalents;
  const auto& catalog = catalogTalents.Of(hero.catalog().talente);
  for (TTalent& t : hero.talente.As<TTalent>()) {
    auto it = catalog.find(t.id);
    UpdateTalent(hero, t, &families, flags, it == catalog.end() ? nullptr : it->second);
  }
  for (TZauber& z : hero.zauber.As<TZauber>()) UpdateSpellCosts(hero, z);
}

namespace {

int StepCost(const theld& hero, char column, bool active, int current, double f1, double f2, bool raise, int shift) {
  int c = column - 'A' + shift;
  const bool below = c < 0;
  if (below) c = 0;
  if (c > 8) c = 8;
  int r;
  if (active) {
    r = static_cast<int>(std::clamp(raise ? static_cast<long long>(current) + 1 : current, 0LL, 31LL));
  } else {
    // the hero's level as the row of a not activated talent; levels beyond the table use its last row
    r = hero.generierung ? 0 : std::clamp(hero.stufe, 0, 31);
  }
  double x = Tables().skt[c][r] * (raise ? f1 : f2);
  if (below) x -= 2;
  if (x < 1) x = 1;
  return RoundUp(x);
}

}  // namespace

int TalentStepCost(const theld& hero, const TTalent& talent, bool raise, int shift) {
  return StepCost(hero, talent.column, talent.active, talent.value.current, talent.costFactor1, talent.costFactor2,
                  raise, shift);
}

int SpellStepCost(const theld& hero, const TZauber& spell, bool raise, int shift) {
  return StepCost(hero, spell.column, spell.active, spell.value.current, spell.costFactor1, spell.costFactor2, raise,
                  shift);
}

}  // namespace ormel
