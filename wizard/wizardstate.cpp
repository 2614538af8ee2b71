#include "wizard/wizardstate.h"

namespace ormel {

TWizardState& Wizard() {
  static TWizardState state;
  return state;
}

}  // namespace ormel
