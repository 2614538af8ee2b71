/*
 * Lays out the window for a hero's advantages and disadvantages and turns its clicks into calls on
 * model_, which holds the rules. List rows are passed on as positions in the model's Offers and
 * Owned, so both lists have to keep the model's order. The status of an action comes back through
 * Done, and Refresh fills the lists again from the hero. Without a hero the lists are emptied and
 * the actions do nothing.
 */
#include "editor/vnteil.h"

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
#include "shell/refusal.h"
#include "shell/themedwindow.h"

namespace ormel {

Tvnteil::Tvnteil(const twertecontainer& catalog, QWidget* parent)
    : TThemedWindow(parent), model_(catalog, Dialogs(), RunWide().FreeInputMode) {
  SetUpToolWindow(this, "vnteil", "Vor-/Nachteile", 470, 460);
  advantages_ = new TZapButton(this, "Vorteile");
  advantages_->setObjectName("vorteile");
  advantages_->setGeometry(8, 8, 110, 22);
  advantages_->SetGroup(1);
  disadvantages_ = new TZapButton(this, "Nachteile");
  disadvantages_->setObjectName("nachteile");
  disadvantages_->setGeometry(122, 8, 110, 22);
  disadvantages_->SetGroup(1);
  // The model's side is switched before Refresh, because Offers reads it to pick the catalog
  // entries.
  connect(advantages_, &TZapButton::clicked, this, [this] {
    model_.ShowAdvantages(true);
    Refresh();
  });
  connect(disadvantages_, &TZapButton::clicked, this, [this] {
    model_.ShowAdvantages(false);
    Refresh();
  });
  MakeTextLabel(this, "wlab", "Wählbare", {8, 38, 454, 18}, true);
  vliste_ = MakePurchaseList(this, "vliste", {8, 58, 454, 150});
  MakeTextLabel(this, "glab", "Gewählte Vor-/Nachteile", {8, 216, 454, 18}, true);
  vnliste_ = MakePurchaseList(this, "vnliste", {8, 236, 454, 150});
  MakeTextLabel(this, "legende", QString::fromUtf8(kVNLegend), {8, 392, 300, 18}, false);
  delete_ = new TZapButton(this, "löschen");
  delete_->setObjectName("loeschen");
  delete_->setGeometry(342, 392, 120, 22);
  delete_->SetFontColor(QColor(255, 0, 0));
  lower_ = new TZapButton(this, "Schlechte Eigenschaft senken");
  lower_->setObjectName("senken");
  lower_->setGeometry(8, 424, 250, 24);
  lower_->SetFontColor(QColor(0, 128, 0));
  price_ = MakeTextLabel(this, "preis", "", {266, 424, 120, 24}, false);
  price_->SetKind(tzlvalue);
  connect(vnliste_, &QListWidget::currentRowChanged, this, [this] { UpdateLower(); });
  connect(vliste_, &QListWidget::itemDoubleClicked, this, [this] {
    if (hero_) Done(model_.Add(*hero_, vliste_->currentRow()));
  });
  // With no current item currentRow() is -1, which the model answers with a refusal.
  connect(delete_, &TZapButton::clicked, this, [this] {
    if (!hero_ || !delete_->isEnabled()) return;
    Done(model_.Remove(*hero_, vnliste_->currentRow()));
  });
  connect(lower_, &TZapButton::clicked, this, [this] {
    if (!hero_ || !lower_->isEnabled()) return;
    Done(model_.LowerBadTrait(*hero_, vnliste_->currentRow()));
  });
}

// The model needs the editor for its journal entries, the window only to decide in Done who
// redraws.
void Tvnteil::SetEditor(Teditor* editor) {
  editor_ = editor;
  model_.SetEditor(editor);
}

void Tvnteil::Shown() {
  model_.ShowAdvantages(true);
  advantages_->SetDown(true);
}

// With no hero UpdateLower still runs, so the lowering button is disabled and an old price
// disappears.
void Tvnteil::Refresh() {
  if (!hero_) {
    vliste_->clear();
    vnliste_->clear();
    UpdateLower();
    return;
  }
  delete_->SetFontColor(QColor(255, 0, 0));
  lower_->SetFontColor(QColor(0, 128, 0));
  FillPurchaseList(vliste_, model_.Offers(*hero_));
  // a change clears the selection: the lowering waits for an item to be selected again
  FillPurchaseList(vnliste_, model_.Owned(*hero_));
  delete_->setEnabled(model_.DeleteEnabled());
  UpdateLower();
}

// Testing hero_ first keeps a null hero from being dereferenced. Row -1 needs no test here: the
// model prices it at 0, which disables the button and empties the label.
void Tvnteil::UpdateLower() {
  const int row = vnliste_->currentRow();
  lower_->setEnabled(hero_ && model_.LowerEnabled(*hero_, row));
  price_->setText(hero_ ? QString::fromStdString(model_.LowerPriceText(*hero_, row)) : QString());
}

void Tvnteil::Done(const TStatus& status) {
  if (ShowRefusal(status) && !editor_) Refresh();  // beside the editor, the editor redraws it
}

}  // namespace ormel
