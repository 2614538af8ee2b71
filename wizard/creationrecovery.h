#pragma once
// The recovery copy of a creation: its hero as far as it is made, and the step it stands in.
#include <string>

#include "rules/held.h"
#include "rules/herofile.h"
#include "shell/recoverykeeper.h"

namespace ormel {

/// The snapshot of a hero in creation in `step` ("2a", "2", "3"); the title names race,
/// culture and profession, and the hero's name once it has one.
inline TRecoverySnapshot CreationSnapshot(const theld& hero, const std::string& step) {
  std::string title = hero.rasseName + ", " + hero.kulturName + ", " + hero.professionName;
  if (!hero.name.empty()) title = hero.name + " (" + title + ")";
  return TRecoverySnapshot{title, {}, HeroFileBytes(hero), step};
}

}  // namespace ormel
