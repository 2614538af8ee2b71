#include "catalog/talent.h"

#include "catalog/fields.h"
#include "catalog/tables.h"
#include "rules/prerequisite.h"
#include "rules/wertecontainer.h"

namespace ormel {

std::string TalentGroupCode(int group) { return "[TG_" + std::to_string(group) + "]"; }

TTalent::TTalent() = default;
TTalent::~TTalent() = default;

void TTalent::ResetCatalogFields() {
  name.clear();
  id.clear();
  detail1.clear();
  detail2.clear();
  hint.clear();
  probe.clear();
  ebe.clear();
  prerequisite.reset();
  threshold = 0;
  group = kGroupCombat;
  column = 0;
  costFactor1 = costFactor2 = 0;
  kind = 0;
  value = TWert{};
  value.Reset();
  active = motherTongue = secondLanguage = markL = false;
  family.clear();
  script.clear();
  oldForm.clear();
  complexity = 0;
  attack = parry = attackShare = attackBonus = parryBonus = 0;
}

bool TTalent::ReadLine(const std::string& line, bool catalog, int version) {
  readError.clear();
  if (!catalog) return ReadRecord(line, version);
  ResetCatalogFields();
  TFields f(line, '\\');
  auto fail = [&] { return Fail(f.error); };
  if (f.count() == 0) return Fail("leere Zeile");
  const std::string& first = f.text(1);
  if (!first.empty() && first[0] == 'L') {
    // Language: id, family, name, complexity, script, column [, old form [, name region]]
    if (!f.AtLeast(6)) return fail();
    id = first;
    family = f.text(2);
    name = f.text(3);
    if (!f.Int(4, complexity)) return fail();
    script = f.text(5);
    if (!f.FirstChar(6, column)) return fail();
    oldForm = f.text(7);
    probe = f.text(8);
    group = kGroupLanguages;
    kind = 1;
    return true;
  }
  if (!first.empty() && first[0] == 'S') {
    // Script: id, name, complexity, column
    if (!f.AtLeast(4)) return fail();
    id = first;
    name = f.text(2);
    if (!f.Int(3, complexity)) return fail();
    if (!f.FirstChar(4, column)) return fail();
    group = kGroupScripts;
    kind = 1;
    return true;
  }
  // Talent: group, id, name, probe, kind, column, prerequisite, encumbrance
  if (!f.Exactly(8)) return fail();
  if (!f.Int(1, group)) return fail();
  if (!f.NotEmpty(2)) return fail();
  id = f.text(2);
  name = f.text(3);
  probe = f.text(4);
  char k = 0;
  if (!f.FirstChar(5, k)) return fail();
  kind = k == 'B' ? 0 : (k == 'R' ? 2 : 1);
  if (!f.FirstChar(6, column)) return fail();
  std::string pre = f.text(7);
  threshold = -99;
  if (!pre.empty()) {
    if (pre[0] == '+') {
      size_t colon = pre.find(':');
      if (colon == std::string::npos) return Fail("Schwelle \"" + pre + "\" ohne \":\"");
      int t = 0;
      if (!ParseInt(pre.substr(1, colon - 1), t)) {
        return Fail("Schwelle \"" + pre.substr(1, colon - 1) + "\" ist keine ganze Zahl");
      }
      threshold = t;
      pre = pre.substr(colon + 1);
    }
    prerequisite = std::make_unique<TVoraussetzung>(pre);
  }
  ebe = f.text(8);
  return true;
}

bool TTalent::ReadRecord(const std::string& line, int version) {
  const std::string talentID = TFields(line, '\\').text(1);
  const TTalent* source = Catalog().FindTalent(talentID);
  if (!source) return Fail("unbekanntes Talent \"" + talentID + "\"");
  CopyFrom(*source);
  const TStatus stored = ReadStoredValues(line, version);
  return stored ? true : Fail(stored.Reason());
}

TStatus TTalent::ReadStoredValues(const std::string& line, int version) {
  TFields f(line, '\\');
  auto refuse = [&] { return TStatus::Fail(f.error); };
  const bool withBonuses = version >= kFileVersion102;
  if (!f.AtLeast(withBonuses ? 14 : 12)) return refuse();
  int32_t n[15] = {};
  for (int i : {2, 3, 4, 5, 10, 11, 12})
    if (!f.Int(i, n[i])) return refuse();
  if (withBonuses && (!f.Int(13, n[13]) || !f.Int(14, n[14]))) return refuse();
  value.base = n[2];
  value.current = n[3];
  value.maximum = n[4];
  value.purchased = n[5];
  active = f.text(6) == "1";
  motherTongue = f.text(7) == "1";
  secondLanguage = f.text(8) == "1";
  markL = f.text(9) == "1";
  attack = n[10];
  parry = n[11];
  attackShare = n[12];
  if (withBonuses) {
    attackBonus = n[13];
    parryBonus = n[14];
  }
  return TStatus::Ok();
}

std::string TTalent::WriteLine() const {
  auto f = [](bool b) { return b ? "1" : "0"; };
  return id + "\\" + std::to_string(value.base) + "\\" + std::to_string(value.current) + "\\" +
         std::to_string(value.maximum) + "\\" + std::to_string(value.purchased) + "\\" + f(active) + "\\" +
         f(motherTongue) + "\\" + f(secondLanguage) + "\\" + f(markL) + "\\" + std::to_string(attack) + "\\" +
         std::to_string(parry) + "\\" + std::to_string(attackShare) + "\\" + std::to_string(attackBonus) + "\\" +
         std::to_string(parryBonus);
}

void TTalent::CopyFrom(const TTalent& o) {
  name = o.name;
  id = o.id;
  probe = o.probe;
  ebe = o.ebe;
  prerequisite = o.prerequisite ? std::make_unique<TVoraussetzung>(o.prerequisite->SourceText()) : nullptr;
  threshold = o.threshold;
  group = o.group;
  column = o.column;
  costFactor1 = o.costFactor1;
  costFactor2 = o.costFactor2;
  kind = o.kind;
  value = o.value;
  active = o.active;
  family = o.family;
  script = o.script;
  oldForm = o.oldForm;
  complexity = o.complexity;
  motherTongue = o.motherTongue;
  secondLanguage = o.secondLanguage;
  markL = o.markL;
  attack = o.attack;
  parry = o.parry;
  attackShare = o.attackShare;
  attackBonus = o.attackBonus;
  parryBonus = o.parryBonus;
}

std::string TTalent::PrerequisiteText() const { return prerequisite ? prerequisite->SourceText() : std::string(); }

}  // namespace ormel
