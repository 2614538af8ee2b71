#pragma once
// The wizard's state: the chosen race, culture and up to three profession templates, and the
// hero being created.
#include <array>
#include <memory>

#include "rules/held.h"
#include "rules/typ.h"

namespace ormel {

struct TRunWide;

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

/// The GP budget of a run until step 1 takes the value the user enters.
inline constexpr int kStartGPBudget = 110;

/// The wizard's part of starting a run, done by the start-up sequence where it loads the catalog:
/// no template is chosen, the GP total is 0 and the GP budget is kStartGPBudget.
void StartWizardForRun(TWizardState& wizard, TRunWide& run);

}  // namespace ormel
