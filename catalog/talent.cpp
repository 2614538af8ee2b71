#include "catalog/talent.h"

#include "rules/prerequisite.h"

namespace ormel {

TTalent::TTalent() = default;
TTalent::~TTalent() = default;

bool TTalent::ReadLine(const std::string&, bool, int) { return false; }  // catalog layouts: in progress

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

}  // namespace ormel
