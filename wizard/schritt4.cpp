/*
 * Shows the spells of a hero in the same kind of rows as the talents window, both in creation and
 * in AP mode. A click on a spell removes it and the add button gets a new one from the choice
 * window; both results go to Done, and Refresh redraws the cells from the model's view. During
 * creation the window cannot be closed alone: closeEvent passes the request to step 3, which in
 * turn closes this window through EndCreation.
 */
#include "wizard/schritt4.h"

#include <QCloseEvent>

#include "base/runwide.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "editor/manwahl.h"
#include "rules/held.h"
#include "shell/guidialogs.h"
#include "shell/outfits.h"
#include "shell/refusal.h"
#include "wizard/schritt3.h"
#include "wizard/zwahl.h"

namespace ormel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The representation is 36 wide and ends at 426, just before the scroll bar at 428.
constexpr int kGpX = 8, kMinX = 46, kValX = 62, kPlusX = 92, kZauX = 110, kRepX = 390, kBarX = 428;
constexpr int kPanelX = 452;
constexpr int kWidth = 640;
constexpr int kHeight = 432;

}  // namespace

Tschritt4::Tschritt4(TSpendingList& spending, QWidget* parent)
    : TRaiseWindow(parent, Dialogs(), RunWide().FreeInputMode, spending) {
  SetUpWindow("schritt4", "Zauber", kWidth, kHeight);

  costHeading_ = Label("gplab", "GP", {kGpX, 8, 34, 18});
  costHeading_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label("wertlab", "Wert", {kValX - 6, 8, 40, 18});
  Label("zaulab", "Zauber", {kZauX, 8, 200, 18});
  Label("replab", "Repr.", {kRepX, 8, 40, 18});
  BuildRows();
  BuildScrollBar(kBarX);

  // 640 - 452 - 8 = 180, which leaves a margin of 8 on the right. Each caption and its value share
  // this width, such as 152 + 28.
  const int w = kWidth - kPanelX - 8;
  Label("ZapLabel3", "inaktiv", {kPanelX, 30, w, 18});
  TZapLabel* active = Label("ZapLabel4", "aktiviert", {kPanelX, 48, w, 18}, tzlgreen);
  active->setFont(ArialFont(13, true));
  Label("ZapLabel5", "Vorauss. nicht erfüllt", {kPanelX, 66, w, 18}, tzlred);
  activationsCaption_ = Label("ZapLabel10", "Zu aktivierende Zauber", {kPanelX, 96, w - 28, 18});
  activations_ = Label("ZapLabel11", "0", {kPanelX + w - 28, 96, 28, 18}, tzlvalue);
  activations_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  restCaption_ = Label("ZapLabel6", "Rest-GP", {kPanelX, 116, w - 50, 18});
  rest_ = Label("ZapLabel7", "0", {kPanelX + w - 50, 116, 50, 18}, tzlvalue);
  rest_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  add_ = new TZapButton(this, "Zauber hinzufügen");
  add_->setObjectName("ZapButton4");
  add_->setGeometry(kPanelX, 146, w, 24);
  connect(add_, &TZapButton::clicked, this, [this] { AddSpell(); });
  BuildModeButtons({kPanelX, 186, w, 22}, {kPanelX, 212, w, 22});
  BuildHistory(246, 70, kPanelX, kPanelX + 76);
}

Tschritt4::~Tschritt4() = default;

void Tschritt4::BuildRows() {
  for (int i = 0; i < kTalentRows; ++i) {
    const int y = kRowTop + i * kRowHeight;
    const QString n = QString::number(i);
    BuildValueCells(i, {kGpX, kMinX, kValX, kPlusX});
    TSpellCells& r = rows_[i];
    r.zau = Label(("zau" + n).toUtf8().constData(), "", {kZauX, y, kRepX - kZauX - 4, kRowHeight});
    r.zau->setCursor(Qt::PointingHandCursor);
    r.zau->setToolTip("ein Klick entfernt den Zauber");
    r.rep = Label(("rep" + n).toUtf8().constData(), "", {kRepX, y, 36, kRowHeight}, tzlvalue);
    // The row index is captured, not the spell, so the model removes whichever spell the row shows
    // at the click.
    connect(r.zau, &TZapLabel::clicked, this, [this, i] { Done(model_.Remove(i)); });
  }
}

void Tschritt4::SetCompanions(Tschritt3* step3, Tmanwahl* manwahl, Tzwahl* choice) {
  step3_ = step3;
  manwahl_ = manwahl;
  choice_ = choice;
}

void Tschritt4::ShowCreation() {
  show();
  Refresh();
}

void Tschritt4::ShowAP() {
  theld* hero = editor_ ? editor_->Hero() : nullptr;
  // Without a hero the model stays as it was.
  if (hero) model_.ShowAP(*hero);
}

void Tschritt4::EndCreation() {
  model_.EndCreation();
  // Tells closeEvent that this close comes from step 3 itself and must not be handed back to it.
  // close() delivers its event before it returns, so the flag can be cleared right after.
  ending_ = true;
  close();
  ending_ = false;
}

void Tschritt4::Refresh() {
  // On false the window stays as it is, and EndRefresh must not be called.
  if (!BeginRefresh()) return;
  const TStep4View v = model_.View();
  for (int i = 0; i < kTalentRows; ++i) {
    const TSpellRow& row = v.rows[i];
    TSpellCells& r = rows_[i];
    // Set before the continue below, so that a row without a spell also hides its old labels.
    r.zau->setVisible(row.visible);
    r.rep->setVisible(row.visible);
    if (!ShowValueCells(i, row)) continue;
    r.zau->setText(Q(row.text));
    r.zau->SetKind(row.style == TNameStyle::Aktiviert ? tzlgreen : tzltext);
    r.zau->setFont(ArialFont(13, row.style == TNameStyle::Aktiviert));
    r.rep->setText(Q(row.rep));
    // The hint on removing stays in every case; a chance, if there is one, follows on a second
    // line.
    r.zau->setToolTip(row.chance.empty() ? "ein Klick entfernt den Zauber"
                                         : "ein Klick entfernt den Zauber\n" + Q(row.chance));
  }
  ShowCommon(v);
  EndRefresh();
}

void Tschritt4::AddSpell() {
  theld* hero = model_.Hero();
  // Both are needed: the choice window works on the hero of the model.
  if (!hero || !choice_) return;
  TZauber* spell = choice_->Choose(*hero);
  // Null means no spell was chosen, and the model is left alone.
  if (spell) Done(model_.Added(spell));
}

int Tschritt4::NextRow(int row) {
  // The model moves first and Refresh follows, so the returned row matches what the cells show.
  const int next = model_.NextField(row);
  Refresh();
  return next;
}

void Tschritt4::closeEvent(QCloseEvent* event) {
  // When step 3 takes over, it has already decided about the event, so accepting it here would
  // override a refusal. In AP mode, or with ending_ set, the window closes directly.
  Hover(nullptr);
  // While step 3 is in the wizard, closing step 4 means closing step 3 (which asks).
  if (!ending_ && model_.Creation() && step3_ && step3_->CloseWithCompanion(event)) return;
  event->accept();
}

}  // namespace ormel
