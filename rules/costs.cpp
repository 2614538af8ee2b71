#include "rules/costs.h"

#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/zauber.h"
#include "rules/hero.h"

namespace ormel {

Tregel Tregel::Parse(const std::string& entry) { Tregel r; r.target = entry; return r; }
std::string Tregel::Text() const { return target; }
std::string MotherTongues(const theld&) { return {}; }
void UpdateTalentCosts(theld&, TTalent&, const std::string*) {}
void UpdateSpellCosts(theld&, TZauber&) {}
void UpdateAllCosts(theld&) {}
int TalentStepCost(const theld&, const TTalent&, bool, int) { return 1; }
int SpellStepCost(const theld&, const TZauber&, bool, int) { return 1; }
double CostCell(char, int) { return 0; }

}  // namespace ormel
