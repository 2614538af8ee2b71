/*
 * Puts a modal dialog over the spell choice model. Filters and lists pass their row indices to the
 * model, and the dialog refills its widgets from the text lines the model returns. Choose opens it
 * for one hero, Pick has the model choose the selected spell for that hero, and result_ carries
 * the outcome back to Choose. While code fills widgets, filling_ keeps their signals from being
 * taken for user input.
 */
#include "wizard/zwahl.h"

#include <QComboBox>
#include <QListWidget>

#include "controls/accessible.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/guidialogs.h"
#include "shell/outfits.h"
#include "shell/refusal.h"

namespace ormel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

Tzwahl::Tzwahl(const twertecontainer& catalog, const TCatalogTables& tables, QWidget* parent)
    : TThemedWindow(parent), model_(catalog, tables, Dialogs()) {
  setObjectName("zwahl");
  setWindowTitle("Zauberwahl");
  setModal(true);
  setFixedSize(600, 440);
  setFont(ArialFont(13));
  setMouseTracking(true);
  auto combo = [this](const char* name, QRect g, const std::vector<std::string>& items) {
    auto* c = new QComboBox(this);
    c->setObjectName(name);
    c->setGeometry(g);
    for (const std::string& s : items) c->addItem(Q(s));
    return c;
  };
  MakeTextLabel(this, "ZapLabel2", "Filter:", {8, 8, 60, 20}, true);
  MakeTextLabel(this, "ZapLabel3", "Tradition", {72, 8, 70, 20});
  rfilter_ = combo("rfilter", {142, 8, 70, 22}, model_.RepresentationChoices());
  MakeTextLabel(this, "ZapLabel4", "min. Verbreitung", {224, 8, 110, 20});
  vfilter_ = combo("vfilter", {334, 8, 56, 22}, TSpellChoiceModel::SpreadChoices());
  MakeTextLabel(this, "ZapLabel6", "Merkmal", {402, 8, 62, 20});
  mfilter_ = combo("mfilter", {464, 8, 128, 22}, model_.FeatureChoices());
  // Connected after the boxes are filled, because adding the first item already changes the index
  // from -1 to 0 and would start a refill before the lists exist.
  for (QComboBox* c : {rfilter_, vfilter_, mfilter_})
    connect(c, &QComboBox::currentIndexChanged, this, [this] {
      if (filling_) return;
      model_.SetRepresentation(rfilter_->currentIndex());
      model_.SetSpread(vfilter_->currentIndex());
      model_.SetFeature(mfilter_->currentIndex());
      Fill();
    });

  liste_ = new QListWidget(this);
  liste_->setObjectName("liste");
  liste_->setGeometry(8, 40, 300, 334);
  connect(liste_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_) return;
    model_.Select(row);
    ShowDetails();
  });
  connect(liste_, &QListWidget::itemDoubleClicked, this, [this] { Pick(); });
  MakeTextLabel(this, "ZapLabel1", "Verbreitung / Repräsent.", {318, 40, 274, 20}, true);
  rliste_ = new QListWidget(this);
  rliste_->setObjectName("rliste");
  rliste_->setGeometry(318, 62, 274, 140);
  // No other widget depends on the chosen representation, so nothing is refilled here.
  connect(rliste_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!filling_) model_.SelectRepresentation(row);
  });
  connect(rliste_, &QListWidget::itemDoubleClicked, this, [this] { Pick(); });
  MakeTextLabel(this, "ZapLabel8", "Merkmale", {318, 210, 274, 20}, true);
  features_ = MakeTextLabel(this, "ZapLabel7", "", {318, 232, 274, 142});
  features_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  features_->setWordWrap(true);
  features_->SetKind(tzlvalue);
  TZapLabel* note = MakeTextLabel(this, "ZapLabel5", "Ein Doppelklick in einem der Felder wählt einen Zauber aus.",
                                  {8, 380, 380, 20});
  note->setWordWrap(true);
  auto* ok = new TZapButton(this, "OK");
  ok->setObjectName("ZapButton4");
  ok->setGeometry(398, 406, 92, 26);
  connect(ok, &TZapButton::clicked, this, [this] { Pick(); });
  auto* cancel = new TZapButton(this, "Abbruch");
  cancel->setObjectName("ZapButton1");
  cancel->setGeometry(500, 406, 92, 26);
  connect(cancel, &TZapButton::clicked, this, [this] {
    result_ = nullptr;
    reject();
  });
}

TZauber* Tzwahl::Choose(theld& hero) {
  hero_ = &hero;
  // Cleared for each opening, so closing without a successful Pick returns null instead of the
  // previous call's spell.
  result_ = nullptr;
  model_.Show(&hero);
  // The handler sends all three indices at once. Unguarded, setting rfilter_ would write the old
  // vfilter_ and mfilter_ positions over the model's values before they are read here.
  filling_ = true;
  rfilter_->setCurrentIndex(model_.Representation());
  vfilter_->setCurrentIndex(model_.Spread());
  mfilter_->setCurrentIndex(model_.Feature());
  filling_ = false;
  // The guard held back the handler's refill, so the lists are filled explicitly.
  Fill();
  // The list on its first spell: the arrows choose, Enter takes it as a double click does.
  if (liste_->count() > 0 && liste_->currentRow() < 0) liste_->setCurrentRow(0);
  SetOpeningFocus(liste_);
  CenterOnScreen(this);
  ExecModal();
  Hover(nullptr);
  hero_ = nullptr;
  return result_;
}

// Clearing a list that has a current row reports row -1, which the guard keeps from reaching the
// model as a selection.
void Tzwahl::Fill() {
  filling_ = true;
  liste_->clear();
  for (const std::string& s : model_.SpellLines()) liste_->addItem(Q(s));
  filling_ = false;
  ShowDetails();
}

// Leaves filling_ false whatever it was before, so a caller must end its own guarded filling
// first, as Fill does.
void Tzwahl::ShowDetails() {
  filling_ = true;
  rliste_->clear();
  for (const std::string& s : model_.RepresentationLines()) rliste_->addItem(Q(s));
  QStringList lines;
  for (const std::string& s : model_.FeatureLines()) lines << Q(s);
  features_->setText(lines.join('\n'));
  filling_ = false;
}

// Reached from OK and from a double click in either list. A refusal leaves result_ null and the
// dialog open for another try.
void Tzwahl::Pick() {
  if (!hero_) return;
  TResult<TZauber*> r = model_.Choose(*hero_);
  if (!ShowRefusal(r.Status())) return;  // the dialog stays
  result_ = r.Value();
  accept();
}

}  // namespace ormel
