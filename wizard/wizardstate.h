#pragma once
// The wizard's state: the chosen race, culture and up to three profession templates, and the
// hero being created.
#include <array>
#include <memory>

#include "rules/hero.h"
#include "rules/template.h"

namespace ormel {

/// The templates chosen in step 1 and their GP total; owned by the wizard until it ends.
struct TWizardState {
  std::unique_ptr<TTyp> rasse;
  std::unique_ptr<TTyp> kultur;
  std::array<std::unique_ptr<TTyp>, 3> professionen;
  int templateGP = 0;
  /// The hero that step 2a creates; the current hero of the wizard until it ends.
  std::unique_ptr<theld> held;
  /// The prerequisites of all chosen templates joined into one, made when step 2 is shown; the
  /// templates keep their own as loaded.
  std::unique_ptr<TVoraussetzung> voraussetzung;

  /// Releases the hero and every chosen template: all five slots are none again.
  void Clear() {
    held.reset();
    voraussetzung.reset();
    rasse.reset();
    kultur.reset();
    for (auto& p : professionen) p.reset();
    templateGP = 0;
  }
  bool Empty() const { return !held && !rasse && !kultur && !professionen[0] && !professionen[1] && !professionen[2]; }
};

/// The one wizard state of the run.
TWizardState& Wizard();

}  // namespace ormel
