#include "catalog/zauber.h"

namespace ormel {

bool TZauber::ReadLine(const std::string&, bool, int) { return false; }  // catalog layouts: in progress

std::string TZauber::WriteLine() const {
  return id + "\\" + representation + "\\" + (active ? "1" : "0") + "\\" + (houseSpell ? "1" : "0") + "\\" +
         std::to_string(value.base) + "\\" + std::to_string(value.current) + "\\" + std::to_string(value.maximum);
}

void TZauber::CopyFrom(const TZauber& o) {
  representation = o.representation;
  features = o.features;
  id = o.id;
  name = o.name;
  probe = o.probe;
  column = o.column;
  active = o.active;
  houseSpell = o.houseSpell;
  representations = o.representations;
  value = o.value;
  costFactor1 = o.costFactor1;
  costFactor2 = o.costFactor2;
}

bool TZauber::KnownIn(const std::string& rep, int minSpread) const {
  for (const auto& r : representations) {
    if (r.rep == rep && r.spread >= minSpread) return true;
  }
  return false;
}

std::string TZauber::FeatureNames(bool) const { return {}; }  // needs the feature table: in progress

}  // namespace ormel
