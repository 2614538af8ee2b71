#include "wizard/sfprox.h"

#include "catalog/sf.h"
#include "rules/hero.h"

namespace ormel {

bool SFOnOffer(const std::string&, const theld&) { return false; }
bool AskSFDetails(TSF&, theld*) { return false; }

}  // namespace ormel
