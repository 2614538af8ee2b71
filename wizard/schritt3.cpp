/*
 * Shows the talents in a fixed set of row cells, during creation with its companion windows beside
 * it and afterwards for the editor's hero. Clicks go to the model by row index, their results go
 * to Done, and Refresh fills the cells from one view of the model. SetCompanions has to run before
 * ShowCreation, or the step stands alone. During creation the finish button, the window button and
 * a closing companion all end in closeEvent. Once the session allows the close, EndCreation takes
 * the hero from it, closes the companions and passes a finished hero to the editor.
 */
#include "wizard/schritt3.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "base/runwide.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "editor/manwahl.h"
#include "editor/sonderf.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "shell/guidialogs.h"
#include "shell/outfits.h"
#include "shell/refusal.h"
#include "wizard/creationsession.h"
#include "wizard/schritt4.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The columns of the rows.
constexpr int kLeftWidth = 176;
// The cells must not run into each other: attack is 26 wide and ends at 626, before parry at 628,
// which ends at 654, before the scroll bar at 658.
constexpr int kGpX = 192, kMinX = 230, kValX = 246, kPlusX = 276, kTalX = 294, kAtX = 600, kPaX = 628, kBarX = 658;
constexpr int kWidth = 682;
constexpr int kHeight = 432;

// Paired by index with kStep3Groups: the button with caption i chooses group i. A change of order
// in one needs the same change in the other.
const char* const kGroupCaptions[9] = {"Kampf",    "Körper",    "Gesellschaft",
                                       "Natur",    "Wissen",    "Handwerk",
                                       "Sprachen", "Schriften", "Gaben / Ritualkenntnisse"};

// The dotted line under the talent the mouse is over; its name keeps it out of the colour schemes.
class TDottedLine : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  // The widget is only one pixel high, so a line at y 0 fills it.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
    p.drawLine(0, 0, width(), 0);
  }
};

}  // namespace

Tschritt3::Tschritt3(const twertecontainer& catalog, TWizardState& wizard, TCreationSession& session, QWidget* parent)
    : TRaiseWindow(parent, catalog, Dialogs(), RunWide().FreeInputMode), wizard_(wizard), session_(session) {
  SetUpWindow("schritt3", "Talente, Gaben und Ritualkenntnisse", kWidth, kHeight);

  // The buttons are 25 apart: the ninth starts at 8 + 8 * 25 = 208 and ends at 230, just above the
  // legend at 240.
  for (int i = 0; i < 9; ++i) {
    auto* b = new TZapButton(this, kGroupCaptions[i]);
    b->setObjectName(QString("ZapButton%1").arg(i + 1));
    b->setGeometry(8, 8 + i * 25, kLeftWidth, 22);
    b->SetGroup(1);
    const int group = kStep3Groups[i];
    connect(b, &TZapButton::clicked, this, [this, group] {
      model_.ChooseGroup(group);
      Refresh();
      // Asked after Refresh, because the new group decides whether the first row has a visible
      // input field.
      if (cells_[0].ed->isVisible()) cells_[0].ed->setFocus();
    });
    groups_[i] = b;
  }

  Label("ZapLabel3", "inaktiv", {8, 240, kLeftWidth, 18});
  TZapLabel* active = Label("ZapLabel4", "aktiviert", {8, 258, kLeftWidth, 18}, tzlgreen);
  active->setFont(ArialFont(13, true));
  Label("ZapLabel5", "Voraussetzung nicht erfüllt", {8, 276, kLeftWidth, 18}, tzlred);

  activationsCaption_ = Label("ZapLabel10", "Zu aktivierende Talente", {8, 302, kLeftWidth - 30, 18});
  // The value labels all end at x 184, the right edge of the buttons: here 176 - 22 + 30 = 184,
  // for the rest 124 + 60, for the third pool 144 + 40.
  activations_ = Label("ZapLabel11", "0", {kLeftWidth - 22, 302, 30, 18}, tzlvalue);
  activations_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  restCaption_ = Label("ZapLabel6", "Rest-GP", {8, 322, kLeftWidth - 60, 18});
  rest_ = Label("ZapLabel7", "0", {kLeftWidth - 52, 322, 60, 18}, tzlvalue);
  rest_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  wissenCaption_ = Label("ZapLabel8", "GP nur für Wissen, Sprache, Handwerk, Zauber", {8, 342, kLeftWidth - 40, 48});
  wissenCaption_->setWordWrap(true);
  wissen_ = Label("ZapLabel12", "0", {kLeftWidth - 32, 342, 40, 18}, tzlvalue);
  wissen_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  finish_ = new TZapButton(this, "Fertigstellen >>");
  finish_->setObjectName("ZapButton10");
  finish_->setGeometry(8, 400, kLeftWidth, 24);
  // Finish alone does not end the step. The close() runs through closeEvent, and EndCreation there
  // collects the hero from the session.
  connect(finish_, &TZapButton::clicked, this, [this] {
    if (ShowRefusal(session_.Finish())) close();
  });

  // These rectangles lie over the pool labels placed above (y 302 to 390), so only one of the two
  // sets may be visible at a time.
  BuildModeButtons({8, 304, kLeftWidth, 22}, {8, 330, kLeftWidth, 22});
  BuildHistory(366, 72, 8, 86);

  costHeading_ = Label("gplab", "GP", {kGpX, 8, 34, 18});
  costHeading_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label("wertlab", "Wert", {kValX - 6, 8, 40, 18});
  Label("tallab", "Talent", {kTalX, 8, 200, 18});
  Label("atpalab", "AT/PA", {kAtX, 8, 56, 18});
  BuildRows();
  BuildScrollBar(kBarX);
  linie_ = new TDottedLine(this);
  linie_->setObjectName("__linie");
  // Stands under row 0 at first; later only the position changes. The width of 302 is that of the
  // talent label, so the line stops short of the attack column.
  linie_->setGeometry(kTalX, kRowTop + kRowHeight - 2, kAtX - kTalX - 4, 1);
  linie_->hide();
  // While the creation stands in step 3, its hero is unsaved work; finishing or abandoning it
  // ends the copy. The copy gives the hero back, not the wizard's pools (TRecoveryKind::Creation).
  recovery_ = new TRecoveryKeeper(
      TRecoveryKind::Creation,
      [this]() -> std::optional<TRecoverySnapshot> {
        // Read anew on each call, so the copy follows whatever hero the wizard holds at that
        // moment. No value means there is nothing to keep.
        if (!model_.Creation() || !wizard_.held) return std::nullopt;
        const theld& hero = *wizard_.held;
        std::string title = hero.rasseName + ", " + hero.kulturName + ", " + hero.professionName;
        // A named hero gives "Name (race, culture, profession)", an unnamed one just the three
        // parts without brackets.
        if (!hero.name.empty()) title = hero.name + " (" + title + ")";
        return TRecoverySnapshot{title, {}, HeroFileBytes(hero), "3"};
      },
      this);
}

Tschritt3::~Tschritt3() = default;

void Tschritt3::BuildRows() {
  for (int i = 0; i < kTalentRows; ++i) {
    const int y = kRowTop + i * kRowHeight;
    const QString n = QString::number(i);
    BuildValueCells(i, {kGpX, kMinX, kValX, kPlusX});
    // Taken after BuildValueCells, which fills cells_[i]; the tag loop below uses these pointers.
    const TValueCells& c = cells_[i];
    TTalentCells& r = rows_[i];
    r.tal = Label(("tal" + n).toUtf8().constData(), "", {kTalX, y, kAtX - kTalX - 4, kRowHeight});
    r.tal->installEventFilter(this);
    r.at = Clickable("at" + n, "", {kAtX, y, 26, kRowHeight}, tzlvalue, 13);
    r.at->setToolTip("einen Punkt von der Attacke auf die Parade");
    r.pa = Clickable("pa" + n, "", {kPaX, y, 26, kRowHeight}, tzlvalue, 13);
    r.pa->setToolTip("einen Punkt von der Parade auf die Attacke");
    // The tag leads from a widget back to its row; eventFilter relies on it and ignores labels
    // that have none.
    for (QWidget* w : std::initializer_list<QWidget*>{c.gp, c.minus, c.val, c.plus, r.tal, r.at, r.pa})
      w->setProperty("tag", i);
    // The row index is captured, not the talent: the same cells show other talents after a group
    // change, and the model finds the current one at the click.
    connect(r.at, &TZapLabel::clicked, this, [this, i] { Done(model_.ShiftToParry(i)); });
    connect(r.pa, &TZapLabel::clicked, this, [this, i] { Done(model_.ShiftToAttack(i)); });
  }
}

// The pointers are only borrowed, and each may be null: every use tests for it, and the step then
// goes on without that window.
void Tschritt3::SetCompanions(Tschritt4* step4, Tsonderf* sonderf, Tmanwahl* manwahl) {
  step4_ = step4;
  sonderf_ = sonderf;
  manwahl_ = manwahl;
}

// ---------------------------------------------------------------------------------------------
// Showing

void Tschritt3::ShowCreation() {
  if (!wizard_.held) return;
  theld& hero = *wizard_.held;
  // Presses the button only, without telling the model. If the model stands in another group, the
  // Refresh below presses that group's button.
  groups_[0]->SetDown(true);
  show();
  if (session_.WithStep4() && step4_) step4_->ShowCreation();
  if (sonderf_) {
    sonderf_->SetHero(&hero);
    sonderf_->SetPurchaseMode(false);
    sonderf_->show();
  }
  if (manwahl_) {
    manwahl_->SetHero(&hero);
    manwahl_->show();
  }
  // Comes after the show() calls because Arrange asks whether step 4 is visible. RefreshWizard
  // depends on them too, as it skips hidden companions.
  Arrange();
  RefreshWizard();
  recovery_->Sync();  // the copy of step 2 has gone: this one takes over at once
  raise();
  activateWindow();
}

namespace {

// The outer size, title bar included. With margins of 8 left, right and below and 30 above, a
// client area of 682 x 432 counts as 698 x 470.
QSize FramedSize(const QWidget* w) { return w->size().grownBy(WindowFrame(w)); }

}  // namespace

void Tschritt3::Arrange(QRect area) {
  if (area.isEmpty()) {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    area = screen->availableGeometry();
  }
  const QSize me = FramedSize(this);
  const bool withStep4 = step4_ && step4_->isVisible();
  const QSize four = withStep4 ? FramedSize(step4_) : QSize();
  const QSize sf = sonderf_ ? FramedSize(sonderf_) : QSize();
  const QSize man = manwahl_ ? FramedSize(manwahl_) : QSize();
  // step 3 with step 4 to its right, the special abilities below step 3 and the maneuvers below
  // step 4; without step 4 the special abilities to the right and the maneuvers below them
  const int width =
      withStep4 ? me.width() + std::max(four.width(), man.width()) : me.width() + std::max(sf.width(), man.width());
  // Each column is summed on its own and the taller one counts. Without step 4, a step of 470
  // beside windows of 400 and 200 gives max(470, 600) = 600.
  const int height = withStep4 ? std::max(me.height() + sf.height(), four.height() + man.height())
                               : std::max(me.height(), sf.height() + man.height());
  // Centres the whole block: 998 wide in an area of 1920 starts 461 from its left edge. A block
  // larger than the area starts at the edge, so the title bar stays within reach.
  const int left = area.left() + std::max(0, (area.width() - width) / 2);
  const int top = area.top() + std::max(0, (area.height() - height) / 2);
  // move() places a window by its frame's top left corner.
  move(left, top);
  if (withStep4) {
    step4_->move(left + me.width(), top);
    if (sonderf_) sonderf_->move(left, top + me.height());
    if (manwahl_) manwahl_->move(left + me.width(), top + four.height());
  } else {
    if (sonderf_) sonderf_->move(left + me.width(), top);
    if (manwahl_) manwahl_->move(left + me.width(), top + sf.height());
  }
}

// Without an editor or a hero the model keeps its former state.
void Tschritt3::ShowAP() {
  theld* hero = editor_ ? editor_->Hero() : nullptr;
  if (!hero) return;
  model_.ShowAP(*hero);
  groups_[0]->SetDown(true);
}

// Needed because a purchase in one window can change what the others show. Hidden companions are
// left out.
void Tschritt3::RefreshWizard() {
  Refresh();
  if (step4_ && step4_->isVisible()) step4_->Refresh();
  if (sonderf_ && sonderf_->isVisible()) sonderf_->Refresh();
  if (manwahl_ && manwahl_->isVisible()) manwahl_->Refresh();
}

void Tschritt3::Refresh() {
  // On false nothing is drawn and EndRefresh is not called; the two calls belong together.
  if (!BeginRefresh()) return;
  const TStep3View v = model_.View();
  // Presses the button of the model's group only if it is not down yet, so a group chosen by the
  // model itself also shows in the buttons.
  for (int i = 0; i < 9; ++i)
    if (kStep3Groups[i] == v.group && !groups_[i]->Down()) groups_[i]->SetDown(true);
  for (int i = 0; i < kTalentRows; ++i) {
    const TTalentRow& row = v.rows[i];
    TTalentCells& r = rows_[i];
    // Has to precede the continue below, or a row that has become empty would keep its old talent
    // on screen.
    for (QWidget* w : std::initializer_list<QWidget*>{r.tal, r.at, r.pa}) w->setVisible(row.visible);
    if (!ShowValueCells(i, row)) continue;
    r.tal->setText(Q(row.text));
    // The line break goes in only between two non-empty parts; if one is missing, the sum is just
    // the other one.
    r.tal->setToolTip(Q(row.hint.empty() || row.chance.empty() ? row.hint + row.chance : row.hint + "\n" + row.chance));
    r.tal->SetKind(row.style == TNameStyle::Aktiviert  ? tzlgreen
                   : row.style == TNameStyle::Gesperrt ? tzlred
                                                       : tzltext);
    r.tal->setFont(ArialFont(13, row.style == TNameStyle::Aktiviert));
    // Narrows the visibility set above: a visible row may still have no attack or parry.
    r.at->setVisible(row.at);
    r.at->setText(QString::number(row.attack));
    r.pa->setVisible(row.pa);
    r.pa->setText(QString::number(row.parry));
  }
  ShowCommon(v);
  wissenCaption_->setVisible(v.creation);
  wissen_->setVisible(v.creation);
  wissen_->setText(Q(v.wissensGP));
  finish_->setVisible(v.finish);
  undo_->setVisible(v.history);
  redo_->setVisible(v.history);
  EndRefresh();
}

// ---------------------------------------------------------------------------------------------
// Actions

int Tschritt3::NextRow(int row) {
  // The next field can lie in another group. Refresh must run before the return so that the row
  // number fits the cells now shown.
  const TNextField next = model_.NextField(row);
  Refresh();
  if (next.groupChanged) {
    // The position found is used directly as the button index, so the model's group has to be one
    // of kStep3Groups.
    const auto it = std::find(kStep3Groups.begin(), kStep3Groups.end(), model_.Group());
    groups_[it - kStep3Groups.begin()]->SetDown(true);
  }
  return next.row;
}

bool Tschritt3::eventFilter(QObject* watched, QEvent* event) {
  // the dotted line follows the mouse over the talents
  auto* label = qobject_cast<TZapLabel*>(watched);
  const QVariant tag = label ? label->property("tag") : QVariant();
  // in AP mode a double click on a talent shows the window "Probe" on it
  if (tag.isValid() && event->type() == QEvent::MouseButtonDblClick && label == rows_[tag.toInt()].tal &&
      !model_.Creation() && editor_) {
    // A row without a talent opens nothing, yet the double click still counts as handled.
    if (const TTalent* t = model_.TalentAt(tag.toInt())) editor_->OpenProbe(t->id);
    return true;
  }
  if (tag.isValid() && event->type() == QEvent::Enter) {
    const int row = tag.toInt();
    // Two pixels above the lower edge of the row, as in the constructor. The event is not consumed
    // and goes on to the base class.
    linie_->move(kTalX, kRowTop + row * kRowHeight + kRowHeight - 2);
    linie_->show();
  }
  return TRaiseWindow::eventFilter(watched, event);
}

void Tschritt3::mouseMoveEvent(QMouseEvent* event) {
  TRaiseWindow::mouseMoveEvent(event);
  // Leaving a talent does not hide the line by itself; it goes when the window receives a mouse
  // move, or jumps when another talent is entered.
  linie_->hide();
}

// ---------------------------------------------------------------------------------------------
// Closing and finishing

void Tschritt3::closeEvent(QCloseEvent* event) {
  Hover(nullptr);
  // In AP mode there is nothing to ask or to end, so the window just closes.
  if (!model_.Creation()) {
    event->accept();
    return;
  }
  if (!session_.MayCloseTalents()) {
    event->ignore();
    return;
  }
  event->accept();
  EndCreation();
}

bool Tschritt3::CloseWithCompanion(QCloseEvent* event) {
  if (!InWizard()) return false;
  close();
  // close() has run closeEvent by now. If the step is still in the wizard, the close was refused
  // and the companion must stay too; otherwise its event is left as it came.
  if (InWizard()) event->ignore();
  return true;
}

// CloseTalents comes first: this window still counts as visible inside closeEvent, so InWizard()
// can turn false only through the model, and until then the companions refuse to close.
void Tschritt3::EndCreation() {
  // The session ends steps 3 and 4: a finished hero comes back, an unfinished creation is
  // abandoned (the main menu comes back).
  std::unique_ptr<theld> hero = session_.CloseTalents();
  recovery_->Sync();
  // the companions go with the step (they refuse to close on their own meanwhile)
  if (manwahl_) {
    manwahl_->SetHero(nullptr);
    manwahl_->close();
  }
  if (step4_) step4_->EndCreation();
  if (sonderf_) {
    sonderf_->SetHero(nullptr);
    sonderf_->close();
  }
  // Ownership passes to the editor, last of all, so that the SetHero(nullptr) calls above cannot
  // undo anything Open sets up. An abandoned creation gives no hero and opens nothing.
  if (hero && editor_) editor_->Open(std::move(hero));
}

}  // namespace ormel
