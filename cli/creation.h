#pragma once
// "ormel-cli create": a hero made by the wizard's step models from a script, or at random within
// the rules, finished as "Fertigstellen >>" finishes it and named and completed by the editor's
// model. Nothing here decides a rule: every choice goes through the model the window drives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "cli/jsonreader.h"
#include "wizard/rkpindex.h"

namespace ormel {
class theld;
}

namespace ormel::cli {

/// Step 1 of the creations that follow reads these entries instead of the index file (none: the
/// file again), for a start directory whose index is still to be made.
void UseIndexInMemory(std::optional<TRKPLists> lists);

/// A finished hero and what was told on the way.
struct TCreated {
  std::unique_ptr<theld> hero;
  std::vector<std::string> notices;
};

/// Runs the script's choices through steps 1, 2a, 2, 3 and 4 and the editor's finishing, with the
/// program's random generator as it stands (the caller seeds it). A refusal of a step comes back
/// as "Schritt N: " and the step's own message; a question the script cannot answer with the
/// question and its offer. Needs the catalog of the run's start directory loaded.
TResult<TCreated> CreateFromScript(const TJson& script);

/// What --random may fix in advance: the GP budget and the names of race, culture and profession
/// (as a script names them; empty: chosen at random).
struct TRandomWishes {
  int gp = 110;
  std::string race, culture, profession;
};

/// A hero chosen at random within the rules: a combination of the index that the steps accept,
/// every question answered, the GP account spent to exactly 0, the talent points spent as far as
/// anything can still be raised, a name from the name generator and the personal data rolled.
/// Draws from the program's random generator (the caller seeds it).
TResult<TCreated> CreateAtRandom(const TRandomWishes& wishes);

}  // namespace ormel::cli
