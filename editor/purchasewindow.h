#pragma once
// TPurchaseWindow: what the maneuver window (Tmanwahl) and the special abilities window (Tsonderf)
// share. Both serve the hero editor and stand beside step 3 of the wizard during creation, where
// they go only with the step.
#include <QWidget>

#include "base/status.h"
#include "editor/creationstep.h"
#include "editor/herochanges.h"
#include "shell/themedwindow.h"

namespace ormel {

class Teditor;
class theld;

class TPurchaseWindow : public TThemedWindow<QWidget> {
 public:
  void SetStep3(ICreationStep* step3) { step3_ = step3; }
  /// The hero the window shows (the editor's, or the one being created); none: nothing.
  void SetHero(theld* hero) { hero_ = hero; }
  virtual void Refresh() = 0;

 protected:
  using TThemedWindow::TThemedWindow;

  /// Follows the change notice of the hero being worked on: redrawn while visible in creation
  /// (beside the editor, the editor redraws what stands beside it).
  void FollowChanges(THeroChanges* changes);
  /// What an action of the model came to: a refusal is shown. A done action redraws every window
  /// showing the hero through the change notice its model raised.
  void Done(const TStatus& status);

  void closeEvent(QCloseEvent*) override;

  Teditor* editor_ = nullptr;
  ICreationStep* step3_ = nullptr;
  theld* hero_ = nullptr;
  THeroChanges::TFollowing following_;
};

}  // namespace ormel
