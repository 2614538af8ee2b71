/*
 * Runs the modal dialog that edits one special rule as a category, a target and three value lists.
 * The selection lives in the model: widget signals write their indices into it, and Redraw copies
 * them back under the filling_ guard. Edit loads an entry, redraws, runs the dialog and returns
 * whatever OkClick left in result_.
 */
#include "templates/sonderregeln.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>

#include "controls/accessible.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/outfits.h"
#include "templates/formparts.h"

namespace ormel {

Tsonderregeln::Tsonderregeln(const twertecontainer& catalog, QWidget* parent) : QDialog(parent), model_(catalog) {
  setObjectName("sonderregeln");
  setWindowTitle("Sonderregeln");
  setModal(true);
  setFont(ArialFont(13));
  setMouseTracking(true);
  setFixedSize(340, 424);

  kat = MakeCombo(this, "kat", {12, 12, 316, 24}, ToQStrings(TSonderregelnModel::Categories()));
  verf = MakeList(this, "verf", {12, 42, 316, 200});
  MakeCaption(this, "lblMaximalwert", "Maximalwert", 12, 256);
  ComboBox1 = MakeCombo(this, "ComboBox1", {170, 252, 158, 24}, ToQStrings(TSonderregelnModel::MaximumEntries()));
  MakeCaption(this, "lblSKTSpalte", "SKT-Spalte", 12, 290);
  ComboBox2 = MakeCombo(this, "ComboBox2", {170, 286, 158, 24}, ToQStrings(TSonderregelnModel::ColumnEntries()));
  MakeCaption(this, "lblKostenmultiplikator", "Kostenmultiplikator", 12, 324);
  ComboBox3 = MakeCombo(this, "ComboBox3", {170, 320, 158, 24}, ToQStrings(TSonderregelnModel::FactorEntries()));
  TZapButton* abbruch = MakeButton(this, "abbruch", "Abbruch", {12, 380, 100, 26});
  TZapButton* ok = MakeButton(this, "ok", "OK", {228, 380, 100, 26});

  // A new category replaces the targets and drops the chosen one, so everything is redrawn.
  // Without the guard, Redraw's own setCurrentIndex would come back here and clear the target that
  // Show has just selected.
  connect(kat, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (filling_) return;
    model_.SetCategory(index);
    Redraw();
  });
  // Refilling the list moves its current row. Unguarded, that would overwrite the model's target
  // before Redraw has read it.
  connect(verf, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!filling_) model_.SetTarget(row);
  });
  // No guard is needed for the three value lists, since Redraw only sends back the index the model
  // already holds.
  connect(ComboBox1, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { model_.SetMaximum(i); });
  connect(ComboBox2, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { model_.SetColumn(i); });
  connect(ComboBox3, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { model_.SetFactor(i); });
  connect(abbruch, &TZapButton::clicked, this, &QDialog::reject);
  connect(ok, &TZapButton::clicked, this, &Tsonderregeln::OkClick);
  EnterClicks(this, ok);
}

void Tsonderregeln::Redraw() {
  filling_ = true;
  kat->setCurrentIndex(model_.Category());
  // The lines must be in place before the row is set, because the target index counts within the
  // new category's list.
  SetLines(verf, model_.Targets());
  verf->setCurrentRow(model_.Target());
  ComboBox1->setCurrentIndex(model_.Maximum());
  ComboBox2->setCurrentIndex(model_.Column());
  ComboBox3->setCurrentIndex(model_.Factor());
  filling_ = false;
}

std::optional<std::string> Tsonderregeln::Edit(const std::string& entry) {
  model_.Show(entry);
  // The constructor leaves the target list unfilled; this call fills it, even for a new entry.
  Redraw();
  // Cleared on each run, so that "Abbruch" after an earlier "OK" returns nothing.
  result_.reset();
  SetOpeningFocus(kat);
  CenterOnScreen(this);
  ExecModal();
  Hover(nullptr);
  return result_;
}

void Tsonderregeln::OkClick() {
  // An incomplete choice closes the dialog as "Abbruch" does.
  const std::string entry = model_.Compose();
  if (entry.empty()) {
    reject();
    return;
  }
  result_ = entry;
  accept();
}

void Tsonderregeln::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(this, p);
}

void Tsonderregeln::mouseMoveEvent(QMouseEvent*) { Hover(nullptr); }

}  // namespace ormel
