#include "catalog/sf.h"

#include "rules/prerequisite.h"

namespace ormel {

TSF::TSF() = default;
TSF::~TSF() = default;

bool TSF::ReadLine(const std::string&, bool, int) { return false; }  // catalog layouts: in progress

std::string TSF::WriteLine() const {
  return id + "\\" + detail1 + "\\" + detail2 + "\\" + (fixed ? "1" : "0") + "\\" + std::to_string(points);
}

void TSF::CopyFrom(const TSF& o) {
  id = o.id;
  name = o.name;
  detail1 = o.detail1;
  detail2 = o.detail2;
  points = o.points;
  ap = o.ap;
  repeatable = o.repeatable;
  fixed = o.fixed;
  prerequisite = o.prerequisite ? std::make_unique<TVoraussetzung>(o.prerequisite->SourceText()) : nullptr;
  ritualProbe = o.ritualProbe;
  note = o.note;
  heroTypes = o.heroTypes;
  ritualNote = o.ritualNote;
  ritualGroup = o.ritualGroup;
  category = o.category;
  satisfied = o.satisfied;
}

std::string TSF::Description() const { return name; }  // in progress

}  // namespace ormel
