/*
 * Builds the window with the maneuvers on offer on the left and the hero's own on the right, and
 * passes the user's actions to the model. Refresh fills both lists in the order the model returns,
 * which is why a list row can serve as the index for Buy and Remove. The status of either action
 * goes to Done.
 */
#include "editor/manwahl.h"

#include <QListWidget>

#include "base/runwide.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "editor/purchaselist.h"
#include "rules/held.h"
#include "shell/guidialogs.h"
#include "shell/outfits.h"
#include "shell/themedwindow.h"

namespace ormel {

Tmanwahl::Tmanwahl(const twertecontainer& catalog, QWidget* parent)
    : TPurchaseWindow(parent), model_(catalog, Dialogs(), RunWide().FreeInputMode) {
  // Low enough to sit below step 4 on a screen of 768 pixels, title bars included.
  SetUpToolWindow(this, "manwahl", "Waffenlose Manöver", 560, 220);
  MakeTextLabel(this, "vlab", "verfügbar", {8, 8, 268, 18}, true);
  vliste_ = MakePurchaseList(this, "vliste", {8, 28, 268, 154});
  MakeTextLabel(this, "glab", "bereits gewählt", {284, 8, 268, 18}, true);
  gliste_ = MakePurchaseList(this, "gliste", {284, 28, 268, 154});
  auto* refresh = new TZapButton(this, "Anzeige auffrischen");
  refresh->setObjectName("auffrischen");
  refresh->setGeometry(8, 190, 268, 22);
  connect(refresh, &TZapButton::clicked, this, [this] { Refresh(); });
  delete_ = new TZapButton(this, "löschen");
  delete_->setObjectName("loeschen");
  delete_->setGeometry(284, 190, 120, 22);
  delete_->SetFontColor(QColor(255, 0, 0));
  delete_->setEnabled(false);
  connect(gliste_, &QListWidget::currentRowChanged, this, [this] { UpdateDelete(); });
  // With nothing selected the row is -1, which Buy refuses with a message.
  connect(vliste_, &QListWidget::itemDoubleClicked, this, [this] {
    if (hero_) Done(model_.Buy(*hero_, vliste_->currentRow()));
  });
  connect(delete_, &TZapButton::clicked, this, [this] {
    if (!hero_ || !delete_->isEnabled()) return;
    Done(model_.Remove(*hero_, gliste_->currentRow()));
  });
}

void Tmanwahl::SetEditor(Teditor* editor) {
  editor_ = editor;
  // The model needs the editor too, since it hands it on when it records a purchase or removal in
  // the journal.
  model_.SetEditor(editor);
  FollowChanges(editor ? editor->Changes() : nullptr);
}

void Tmanwahl::Refresh() {
  if (!hero_) {
    vliste_->clear();
    gliste_->clear();
    delete_->setEnabled(false);
    return;
  }
  delete_->SetFontColor(QColor(255, 0, 0));
  FillPurchaseList(vliste_, model_.Offers(*hero_));
  FillPurchaseList(gliste_, model_.Owned(*hero_));
  // Refilling the list can change its current row, so the button is set only afterwards.
  UpdateDelete();
}

// The test of hero_ must come first, because DeleteEnabled takes the hero by reference.
void Tmanwahl::UpdateDelete() { delete_->setEnabled(hero_ && model_.DeleteEnabled(*hero_, gliste_->currentRow())); }

}  // namespace ormel
