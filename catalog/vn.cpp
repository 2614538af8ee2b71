#include "catalog/vn.h"

namespace ormel {

bool TVN::ReadLine(const std::string&, bool, int) { return false; }  // catalog layouts: in progress

std::string TVN::WriteLine() const {
  return id + "\\" + detail1 + "\\" + std::to_string(maxLevel) + "\\" + std::to_string(divisor) + "\\" +
         std::to_string(level);
}

void TVN::CopyFrom(const TVN& o) {
  id = o.id;
  name = o.name;
  gift = o.gift;
  badTrait = o.badTrait;
  fixed = o.fixed;
  lowerLimit = o.lowerLimit;
  maxLevel = o.maxLevel;
  level = o.level;
  gp = o.gp;
  divisor = o.divisor;
  startLevel = o.startLevel;
  giftProbe = o.giftProbe;
  detail1 = o.detail1;
  opposite = o.opposite;
  excludedBy = o.excludedBy;
  heroTypes = o.heroTypes;
  upgrade = o.upgrade;
}

std::string TVN::Description() const { return name; }  // in progress

}  // namespace ormel
