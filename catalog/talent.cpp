/*
 * Reads talents, languages and scripts from catalog lines, and lays a hero's stored values over a
 * copy of the catalog talent. ReadLine branches on the hero catalog first, then on the first
 * letter of the line. For a hero record, ReadRecord finds the talent by id, copies it and lets
 * ReadStoredValues replace the value, flags and combat numbers. WriteLine produces the record that
 * this path reads, so both must keep the same field order.
 */
#include "catalog/talent.h"

#include "catalog/fields.h"
#include "catalog/tables.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"

namespace ormel {

std::string TalentGroupCode(int group) { return "[TG_" + std::to_string(group) + "]"; }

TTalent::TTalent() = default;
TTalent::~TTalent() = default;

// Needed besides CopyFrom, which leaves `hint` and the two details alone; a reused item would
// otherwise keep them from its previous line.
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

TStatus TTalent::ReadLine(const std::string& line, const twertecontainer* heroCatalog, int version) {
  if (heroCatalog) return ReadRecord(line, *heroCatalog, version);
  ResetCatalogFields();
  TFields f(line, '\\');
  if (f.count() == 0) return TStatus::Fail("leere Zeile");
  const std::string& first = f.text(1);
  // Languages and scripts are recognised by a letter in field 1; talent lines carry their group
  // number there, so the forms cannot be confused.
  if (!first.empty() && first[0] == 'L') {
    // Language: id, family, name, complexity, script, column [, old form [, name region]]
    ORMEL_RETURN_IF_FAILED(f.AtLeast(6));
    id = first;
    family = f.text(2);
    name = f.text(3);
    ORMEL_RETURN_IF_FAILED(f.Int(4, complexity));
    script = f.text(5);
    ORMEL_RETURN_IF_FAILED(f.FirstChar(6, column));
    oldForm = f.text(7);
    // For a language this field holds the name region, not check attributes.
    probe = f.text(8);
    group = kGroupLanguages;
    kind = 1;
    return TStatus::Ok();
  }
  if (!first.empty() && first[0] == 'S') {
    // Script: id, name, complexity, column
    ORMEL_RETURN_IF_FAILED(f.AtLeast(4));
    id = first;
    name = f.text(2);
    ORMEL_RETURN_IF_FAILED(f.Int(3, complexity));
    ORMEL_RETURN_IF_FAILED(f.FirstChar(4, column));
    group = kGroupScripts;
    kind = 1;
    return TStatus::Ok();
  }
  // Talent: group, id, name, probe, kind, column, prerequisite, encumbrance
  ORMEL_RETURN_IF_FAILED(f.Exactly(8));
  ORMEL_RETURN_IF_FAILED(f.Int(1, group));
  ORMEL_RETURN_IF_FAILED(f.NotEmpty(2));
  id = f.text(2);
  name = f.text(3);
  probe = f.text(4);
  char k = 0;
  ORMEL_RETURN_IF_FAILED(f.FirstChar(5, k));
  // "B" gives 0, "R" gives 2, and any other character counts as ordinary, 1.
  kind = k == 'B' ? 0 : (k == 'R' ? 2 : 1);
  ORMEL_RETURN_IF_FAILED(f.FirstChar(6, column));
  std::string pre = f.text(7);
  // Stands when field 7 names no threshold. Languages and scripts return earlier and keep the 0 of
  // the reset.
  threshold = -99;
  if (!pre.empty()) {
    // A leading "+" puts a threshold before the prerequisite: "+12:>T_A;3" has its colon at index
    // 3, so "12" becomes the threshold and ">T_A;3" is parsed as the prerequisite.
    if (pre[0] == '+') {
      size_t colon = pre.find(':');
      if (colon == std::string::npos) return TStatus::Fail("Schwelle \"" + pre + "\" ohne \":\"");
      int t = 0;
      std::string why;
      if (!ParseFileInt(pre.substr(1, colon - 1), t, &why)) {
        // Separates a number that is too large or too small from text that is no number, so that
        // the message names the real cause.
        if (IsOutOfRangeNumber(pre.substr(1, colon - 1))) return TStatus::Fail("Schwelle: " + why);
        return TStatus::Fail("Schwelle \"" + pre.substr(1, colon - 1) + "\" ist keine ganze Zahl");
      }
      threshold = t;
      pre = pre.substr(colon + 1);
    }
    // After "+5:" the rest is empty; the object then has no tree, and IsMet answers true.
    prerequisite = std::make_unique<TVoraussetzung>(pre);
  }
  ebe = f.text(8);
  return TStatus::Ok();
}

TStatus TTalent::ReadRecord(const std::string& line, const twertecontainer& catalog, int version) {
  // Held as a string of its own, because the temporary TFields is gone after this statement.
  const std::string talentID = TFields(line, '\\').text(1);
  const TTalent* source = catalog.FindTalent(talentID);
  if (!source) return TStatus::Fail("unbekanntes Talent \"" + talentID + "\"");
  CopyFrom(*source);
  // Must follow the copy, which would otherwise overwrite the hero's values with those of the
  // catalog.
  return ReadStoredValues(line, version);
}

TStatus TTalent::ReadStoredValues(const std::string& line, int version) {
  const TFields f(line, '\\');
  const bool withBonuses = version >= kFileVersion102;
  ORMEL_RETURN_IF_FAILED(f.AtLeast(withBonuses ? 14 : 12));
  // Indexed by field number, hence 15 slots for fields up to 14; the text and flag fields leave
  // theirs unused.
  int32_t n[15] = {};
  for (int i : {2, 3, 4, 5, 10, 11, 12}) ORMEL_RETURN_IF_FAILED(f.Int(i, n[i]));
  if (withBonuses) {
    ORMEL_RETURN_IF_FAILED(f.Int(13, n[13]));
    ORMEL_RETURN_IF_FAILED(f.Int(14, n[14]));
  }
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
  // Older records have no bonus fields; the talent then keeps the bonuses it already has.
  if (withBonuses) {
    attackBonus = n[13];
    parryBonus = n[14];
  }
  return TStatus::Ok();
}

std::string TTalent::WriteLine() const {
  auto f = [](bool b) { return b ? "1" : "0"; };
  // Writes all 14 fields, bonuses included, whatever version the record was read from.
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
  // Parsed anew from the source text, since each talent owns its tree.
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
