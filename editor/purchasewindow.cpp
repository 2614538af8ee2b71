#include "editor/purchasewindow.h"

#include <QCloseEvent>

#include "controls/hover.h"
#include "editor/editor.h"
#include "rules/held.h"
#include "shell/outfits.h"
#include "shell/refusal.h"

namespace ormel {

void TPurchaseWindow::Notify() {
  if (hero_ && hero_->generierung && step3_)
    step3_->RefreshWizard();
  else if (editor_ && editor_->Hero())
    editor_->RefreshAll();
  else
    Refresh();
}

void TPurchaseWindow::Done(const TStatus& status) {
  if (ShowRefusal(status)) Notify();
}

void TPurchaseWindow::closeEvent(QCloseEvent* event) {
  Hover(nullptr);
  if (hero_ && hero_->generierung && step3_ && step3_->CloseWithCompanion(event)) return;
  event->accept();
}

}  // namespace ormel
