/*
 * Runs the modal dialog that gives one advantage or disadvantage a new cost. List selection and
 * typed text go straight into the model, and Edit loads an entry into both before the dialog
 * opens. OkClick asks the model for the composed entry and closes only when it is accepted,
 * leaving it in result_ for Edit to return.
 */
#include "templates/vnkosten.h"
#include "shell/guidialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPainter>

#include "base/dialogs.h"
#include "controls/accessible.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "shell/outfits.h"
#include "shell/refusal.h"
#include "templates/formparts.h"

namespace ormel {

Tvnkosten::Tvnkosten(const twertecontainer& catalog, QWidget* parent) : QDialog(parent), model_(catalog) {
  setObjectName("vnkosten");
  setWindowTitle("Vor-/Nachteilkosten");
  setModal(true);
  setFont(ArialFont(13));
  setMouseTracking(true);
  setFixedSize(340, 420);

  liste = MakeList(this, "liste", {12, 12, 316, 300});
  // Filled once in the model's order, so a list row is also the model's item index.
  for (const std::string& name : model_.Items()) liste->addItem(Q(name));
  MakeCaption(this, "lblNeueKosten", "Neue Kosten", 12, 328);
  auto* edit = new TZapEdit(this);
  edit->setObjectName("kosten");
  edit->SetKind(Tzapedkinds::tzeint);
  edit->setFont(ArialFont(13));
  edit->setGeometry(120, 324, 80, 24);
  kosten = edit;
  TZapButton* abbruch = MakeButton(this, "abbruch", "Abbruch", {12, 378, 100, 26});
  TZapButton* ok = MakeButton(this, "ok", "OK", {228, 378, 100, 26});

  // A line counts once it is selected: the focus alone makes a line current, not chosen.
  connect(liste, &QListWidget::itemSelectionChanged, this, [this] {
    // There may be no current item at all; that and an unselected one both become -1, which
    // Compose refuses.
    QListWidgetItem* item = liste->currentItem();
    model_.SetSelected(item && item->isSelected() ? liste->row(item) : -1);
  });
  connect(kosten, &QLineEdit::textChanged, this, [this](const QString& t) { model_.SetCostText(S(t)); });
  connect(abbruch, &TZapButton::clicked, this, &QDialog::reject);
  connect(ok, &TZapButton::clicked, this, &Tvnkosten::OkClick);
  EnterClicks(this, ok);
}

std::optional<std::string> Tvnkosten::Edit(const std::string& entry) {
  model_.Show(entry);
  // Remembered before the widgets are touched: changing the row or clearing the selection fires
  // the handler above, which overwrites the model's selection. SetSelected puts the remembered
  // value back afterwards.
  const int selected = model_.Selected();
  kosten->setText(Q(model_.CostText()));
  liste->setCurrentRow(selected);
  // An entry that is new or whose ID is not listed must open with no line marked.
  if (selected < 0) liste->clearSelection();
  model_.SetSelected(selected);
  // The dialog can be shown again, so a result from an earlier run must not survive a cancel.
  result_.reset();
  // A new entry is first chosen in the list; a chosen one waits for its new cost.
  SetOpeningFocus(selected >= 0 ? static_cast<QWidget*>(kosten) : liste);
  CenterOnScreen(this);
  ExecModal();
  Hover(nullptr);
  return result_;
}

void Tvnkosten::OkClick() {
  TResult<std::string> entry = model_.Compose();
  if (!ShowRefusal(entry.Status())) return;  // the dialog stays open for the correction
  // The value is read only once the status has passed; after a refusal result_ stays empty, so
  // "Abbruch" still returns nothing.
  result_ = entry.Value();
  accept();
}

void Tvnkosten::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(this, p);
}

void Tvnkosten::mouseMoveEvent(QMouseEvent*) { Hover(nullptr); }

}  // namespace ormel
