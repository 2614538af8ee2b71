#pragma once
// Which special abilities are on offer to a hero, and the prompts for their missing details.
#include <string>

#include "rules/rulescontext.h"

namespace ormel {

class theld;
class TSF;

/// Whether the catalog special ability is offered to the hero.
bool SFOnOffer(const std::string& id, const theld& hero);
/// Completes a copy of a catalog ability (or template bonus element) by asking through the
/// context's dialogs. `hero` may be none (bonus editor). True when the ability may be acquired.
bool AskSFDetails(TSF& item, theld* hero, const TRulesContext& context);

}  // namespace ormel
