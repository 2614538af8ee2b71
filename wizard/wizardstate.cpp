/*
 * Keeps the single wizard state, created on first use, and resets it per run.
 */
#include "wizard/wizardstate.h"

#include "base/runwide.h"

namespace ormel {

TWizardState& Wizard() {
  static TWizardState state;
  return state;
}

void StartWizardForRun(TWizardState& wizard, TRunWide& run) {
  wizard.Clear();
  run.GPBudget = kStartGPBudget;
}

}  // namespace ormel
