#pragma once
// What the purchase windows need of the creation step they stand beside.

class QCloseEvent;

namespace ormel {

/// The wizard step that the purchase windows stand beside during creation, as they see it.
class ICreationStep {
 public:
  virtual ~ICreationStep() = default;
  /// A window beside the step is being closed: while the step is in the wizard, the step is
  /// closed instead (it asks) and the window stays when the step stays. False (nothing done)
  /// when the step is not in the wizard.
  virtual bool CloseWithCompanion(QCloseEvent* event) = 0;
};

}  // namespace ormel
