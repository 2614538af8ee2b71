#include "rules/sfrules.h"

#include "catalog/sf.h"
#include "rules/hero.h"

namespace ormel {

int SFCost(const theld&, const TSF& item, bool) { return item.ap; }
std::string SFText(const theld&, const TSF& item) { return item.name; }
TSF* AcquireSF(theld&, const TSF&, bool) { return nullptr; }
void RemoveSF(theld&, TSF*) {}
TVoraussetzung* SFPrerequisite(const theld&, TSF& item, bool) { return item.prerequisite.get(); }

}  // namespace ormel
