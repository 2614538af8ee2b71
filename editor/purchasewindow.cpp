#include "editor/purchasewindow.h"

#include <QCloseEvent>

#include "controls/hover.h"
#include "editor/editor.h"
#include "rules/held.h"
#include "shell/outfits.h"
#include "shell/refusal.h"

namespace ormel {

void TPurchaseWindow::FollowChanges(THeroChanges* changes) {
  // Beside the editor the editor redraws its satellites; beside step 3 the window follows itself.
  following_ = changes ? changes->Follow([this] {
    if (isVisible() && hero_ && hero_->generierung) Refresh();
  })
                       : nullptr;
}

void TPurchaseWindow::Done(const TStatus& status) {
  if (ShowRefusal(status) && !following_) Refresh();  // without the notice it redraws itself
}

void TPurchaseWindow::closeEvent(QCloseEvent* event) {
  Hover(nullptr);
  // When this returns true, the step has dealt with the event.
  if (hero_ && hero_->generierung && step3_ && step3_->CloseWithCompanion(event)) return;
  event->accept();
}

}  // namespace ormel
