#pragma once
// Advantage and disadvantage rules: offer, price, display line, acquisition and removal, effects on
// the hero's values, and the detail prompts that complete an item before it is acquired.
#include <string>

#include "rules/rulescontext.h"

namespace ormel {

class theld;
class TVN;

/// Whether the catalog advantage or disadvantage is on offer to the hero.
bool VNOnOffer(const std::string& id, const theld& hero);
/// Whether a held item still meets its own condition on the hero's values: the attribute limit of
/// its offer, such as SO above 7 for "V_ADE" (items without such a limit always do).
bool VNConditionsMet(const TVN& item, const theld& hero);
/// GP price for the hero (negative for disadvantages), with special prices and cost changes.
int VNCost(const theld& hero, const std::string& id, const std::string& detail1);
/// The display line of a held item.
std::string VNText(const theld& hero, const TVN& item);
/// Adds a copy of the item (with gift talent), steps up a held one, or refunds a duplicate; the
/// hero's item or none.
TVN* AcquireVN(theld& hero, const TVN& item);
/// Removes and frees a held item (and its gift talent).
void RemoveVN(theld& hero, TVN* item);
/// The item's effects on the hero's values, and their reversal.
void ApplyVNEffects(const TVN& item, theld& hero);
void UndoVNEffects(const TVN& item, theld& hero);

/// Completes a copy of a catalog item (or template bonus element) by asking for its details through
/// the context's dialogs. `hero` may be none (bonus editor). True when the item may be acquired.
bool AskVNDetails(TVN& item, theld* hero, const TRulesContext& context);

}  // namespace ormel
