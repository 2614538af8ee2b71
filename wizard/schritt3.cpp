#include "wizard/schritt3.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QWheelEvent>

#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/rowlabel.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "editor/editor.h"
#include "editor/manwahl.h"
#include "editor/sonderf.h"
#include "rules/hero.h"
#include "shell/basetypes.h"
#include "shell/dialogsinforce.h"
#include "shell/outfits.h"
#include "wizard/schritt4.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The rows and their columns.
constexpr int kRowTop = 30;
constexpr int kRowHeight = 20;
constexpr int kLeftWidth = 176;
constexpr int kGpX = 192, kMinX = 230, kValX = 246, kPlusX = 276, kTalX = 294, kAtX = 600, kPaX = 628, kBarX = 658;
constexpr int kWidth = 682;
constexpr int kHeight = 432;

const char* const kGroupCaptions[9] = {"Kampf",    "Körper",    "Gesellschaft",
                                       "Natur",    "Wissen",    "Handwerk",
                                       "Sprachen", "Schriften", "Gaben / Ritualkenntnisse"};

// The dotted line under the talent the mouse is over; its name keeps it out of the colour schemes.
class TDottedLine : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DotLine));
    p.drawLine(0, 0, width(), 0);
  }
};

}  // namespace

Tschritt3::Tschritt3(const twertecontainer& catalog, TWizardState& wizard, QWidget* parent)
    : QWidget(parent), wizard_(wizard), model_(catalog, DialogsInForce(), RunWide().FreeInputMode) {
  setObjectName("schritt3");
  setWindowTitle("Talente, Gaben und Ritualkenntnisse");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kWidth, kHeight);
  setFont(ArialFont(13));
  setMouseTracking(true);

  for (int i = 0; i < 9; ++i) {
    auto* b = new TZapButton(this, kGroupCaptions[i]);
    b->setObjectName(QString("ZapButton%1").arg(i + 1));
    b->setGeometry(8, 8 + i * 25, kLeftWidth, 22);
    b->SetGroup(1);
    const int group = kStep3Groups[i];
    connect(b, &TZapButton::clicked, this, [this, group] {
      model_.ChooseGroup(group);
      Refresh();
      if (rows_[0].ed->isVisible()) rows_[0].ed->setFocus();
    });
    groups_[i] = b;
  }

  Label("ZapLabel3", "inaktiv", {8, 240, kLeftWidth, 18});
  TZapLabel* active = Label("ZapLabel4", "aktiviert", {8, 258, kLeftWidth, 18}, tzlgreen);
  active->setFont(ArialFont(13, true));
  Label("ZapLabel5", "Voraussetzung nicht erfüllt", {8, 276, kLeftWidth, 18}, tzlred);

  activationsCaption_ = Label("ZapLabel10", "Zu aktivierende Talente", {8, 302, kLeftWidth - 30, 18});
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
  connect(finish_, &TZapButton::clicked, this, [this] {
    if (model_.Finish()) close();
  });

  special_ = new TZapButton(this, "spezielle Erfahrung");
  special_->setObjectName("ZapButton11");
  special_->setGeometry(8, 304, kLeftWidth, 22);
  connect(special_, &TZapButton::clicked, this, [this] {
    model_.ToggleSpecial();
    Refresh();
  });
  selfStudy_ = new TZapButton(this, "Selbststudium");
  selfStudy_->setObjectName("ZapButton12");
  selfStudy_->setGeometry(8, 330, kLeftWidth, 22);
  connect(selfStudy_, &TZapButton::clicked, this, [this] {
    model_.ToggleSelfStudy();
    Refresh();
  });
  auto history = [this](const char* name, const char* text, const char* hint, int x) {
    auto* l = new TRowLabel(this, text);
    l->setObjectName(name);
    l->setGeometry(x, 366, 72, 20);
    l->setFont(ArialFont(13, true));
    l->SetKind(tzlbutton);
    l->SetAutoRaise(true);
    l->SetAStyle3D(Raised3d);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(hint);
    l->setCursor(Qt::PointingHandCursor);
    return l;
  };
  undo_ = history("ZapLabel14", "<<UNDO", "eine Änderung zurücknehmen", 8);
  redo_ = history("ZapLabel15", "REDO>>", "eine Änderung wiederherstellen", 86);
  connect(undo_, &TZapLabel::clicked, this, [this] {
    if (undo_->isEnabled()) Done(model_.Undo());
  });
  connect(redo_, &TZapLabel::clicked, this, [this] {
    if (redo_->isEnabled()) Done(model_.Redo());
  });

  costHeading_ = Label("gplab", "GP", {kGpX, 8, 34, 18});
  costHeading_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label("wertlab", "Wert", {kValX - 6, 8, 40, 18});
  Label("tallab", "Talent", {kTalX, 8, 200, 18});
  Label("atpalab", "AT/PA", {kAtX, 8, 56, 18});
  BuildRows();

  scroll_ = new QScrollBar(Qt::Vertical, this);
  scroll_->setObjectName("ScrollBar1");
  scroll_->setGeometry(kBarX, kRowTop, 16, kTalentRows * kRowHeight);
  scroll_->setPageStep(17);
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int v) {
    if (filling_) return;
    model_.Scroll(v);
    Refresh();
  });
  linie_ = new TDottedLine(this);
  linie_->setObjectName("__linie");
  linie_->setGeometry(kTalX, kRowTop + kRowHeight - 2, kAtX - kTalX - 4, 1);
  linie_->hide();
}

Tschritt3::~Tschritt3() = default;

TZapLabel* Tschritt3::Label(const char* name, const QString& text, QRect geometry, TZLType kind) {
  auto* l = new TZapLabel(this, text);
  l->setObjectName(name);
  l->setGeometry(geometry);
  l->SetKind(kind);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

void Tschritt3::BuildRows() {
  auto clickable = [this](const QString& name, const QString& text, QRect g, TZLType kind, int pixels) {
    auto* l = new TRowLabel(this, text);
    l->setObjectName(name);
    l->setGeometry(g);
    l->setFont(ArialFont(pixels, true));
    l->SetKind(kind);
    l->SetAutoRaise(true);
    l->SetAStyle3D(Raised3d);
    l->setAlignment(Qt::AlignCenter);
    l->setCursor(Qt::PointingHandCursor);
    return l;
  };
  for (int i = 0; i < kTalentRows; ++i) {
    const int y = kRowTop + i * kRowHeight;
    const QString n = QString::number(i);
    TRow& r = rows_[i];
    r.gp = Label(("gp" + n).toUtf8().constData(), "0", {kGpX, y, 34, kRowHeight}, tzlvalue);
    r.gp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r.minus = clickable("min" + n, "-", {kMinX, y, 14, kRowHeight}, tzlred, 15);
    r.val = Label(("val" + n).toUtf8().constData(), "0", {kValX, y, 26, kRowHeight}, tzlvalue);
    r.val->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r.ed = new TZapEdit(this);
    r.ed->setObjectName("ed" + n);
    r.ed->setGeometry(kValX - 4, y + 1, 32, kRowHeight - 2);
    r.ed->SetKind(Tzapedkinds::tzeint);
    r.ed->setAlignment(Qt::AlignRight);
    r.ed->installEventFilter(this);
    r.ed->hide();
    r.plus = clickable("plu" + n, "+", {kPlusX, y, 14, kRowHeight}, tzlgreen, 15);
    r.tal = Label(("tal" + n).toUtf8().constData(), "", {kTalX, y, kAtX - kTalX - 4, kRowHeight});
    r.tal->installEventFilter(this);
    r.at = clickable("at" + n, "", {kAtX, y, 26, kRowHeight}, tzlvalue, 13);
    r.at->setToolTip("einen Punkt von der Attacke auf die Parade");
    r.pa = clickable("pa" + n, "", {kPaX, y, 26, kRowHeight}, tzlvalue, 13);
    r.pa->setToolTip("einen Punkt von der Parade auf die Attacke");
    for (QWidget* w : std::initializer_list<QWidget*>{r.gp, r.minus, r.val, r.ed, r.plus, r.tal, r.at, r.pa})
      w->setProperty("tag", i);
    connect(r.plus, &TZapLabel::clicked, this, [this, i] { Done(model_.Raise(i)); });
    connect(r.minus, &TZapLabel::clicked, this, [this, i] { Done(model_.Lower(i)); });
    connect(r.at, &TZapLabel::clicked, this, [this, i] { Done(model_.ShiftToParry(i)); });
    connect(r.pa, &TZapLabel::clicked, this, [this, i] { Done(model_.ShiftToAttack(i)); });
    connect(r.ed, &QLineEdit::editingFinished, this, [this, i] { Typed(i); });
  }
}

void Tschritt3::SetCompanions(Tschritt4* step4, Tsonderf* sonderf, Tmanwahl* manwahl) {
  step4_ = step4;
  sonderf_ = sonderf;
  manwahl_ = manwahl;
}

void Tschritt3::SetEditor(Teditor* editor) {
  editor_ = editor;
  model_.SetEditor(editor);
}

// ---------------------------------------------------------------------------------------------
// Showing

void Tschritt3::StartCreation() {
  if (!wizard_.held) return;
  theld& hero = *wizard_.held;
  const TStep4Start step4 = model_.StartCreation(hero, wizard_);
  groups_[0]->SetDown(true);
  show();
  if (step4.show && step4_) step4_->StartCreation(hero, step4.freeActivations);
  if (sonderf_) {
    sonderf_->SetHero(&hero);
    sonderf_->SetPurchaseMode(false);
    sonderf_->show();
  }
  if (manwahl_) {
    manwahl_->SetHero(&hero);
    manwahl_->show();
  }
  Arrange();
  RefreshWizard();
  raise();
  activateWindow();
}

void Tschritt3::Arrange() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize me = frameGeometry().size();
  const bool withStep4 = step4_ && step4_->isVisible();
  const QSize four = withStep4 ? step4_->frameGeometry().size() : QSize();
  const QSize sf = sonderf_ ? sonderf_->frameGeometry().size() : QSize();
  const QSize man = manwahl_ ? manwahl_->frameGeometry().size() : QSize();
  // step 3 with step 4 to its right, the special abilities below step 3 and the maneuvers below
  // step 4; without step 4 the special abilities to the right and the maneuvers below them
  const int width =
      withStep4 ? me.width() + std::max(four.width(), man.width()) : me.width() + std::max(sf.width(), man.width());
  const int height = withStep4 ? std::max(me.height() + sf.height(), four.height() + man.height())
                               : std::max(me.height(), sf.height() + man.height());
  const int left = area.left() + std::max(0, (area.width() - width) / 2);
  const int top = area.top() + std::max(0, (area.height() - height) / 2);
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

void Tschritt3::ShowAP() {
  theld* hero = editor_ ? editor_->Hero() : nullptr;
  if (!hero) return;
  model_.ShowAP(*hero);
  groups_[0]->SetDown(true);
}

void Tschritt3::RefreshWizard() {
  Refresh();
  if (step4_ && step4_->isVisible()) step4_->Refresh();
  if (sonderf_ && sonderf_->isVisible()) sonderf_->Refresh();
  if (manwahl_ && manwahl_->isVisible()) manwahl_->Refresh();
}

void Tschritt3::Refresh() {
  if (!model_.Creation() && editor_ && editor_->Hero() && editor_->Hero() != model_.Hero()) ShowAP();
  if (!model_.Hero()) return;
  filling_ = true;
  const TStep3View v = model_.View();
  costHeading_->setText(Q(v.costHeading));
  for (int i = 0; i < 9; ++i)
    if (kStep3Groups[i] == v.group && !groups_[i]->Down()) groups_[i]->SetDown(true);
  for (int i = 0; i < kTalentRows; ++i) {
    const TTalentRow& row = v.rows[i];
    TRow& r = rows_[i];
    for (QWidget* w : std::initializer_list<QWidget*>{r.gp, r.minus, r.val, r.ed, r.plus, r.tal, r.at, r.pa})
      w->setVisible(row.visible);
    if (!row.visible) continue;
    r.gp->setText(Q(row.cost));
    r.val->setText(QString::number(row.value));
    r.val->setVisible(!row.valueEdit);
    r.ed->setVisible(row.valueEdit);
    if (row.valueEdit && !r.ed->hasFocus()) r.ed->setText(QString::number(row.value));
    r.minus->setVisible(row.minus);
    r.plus->setVisible(row.plus);
    r.plus->setToolTip("Kosten: " + Q(row.cost));
    r.tal->setText(Q(row.text));
    r.tal->setToolTip(Q(row.hint));
    r.tal->SetKind(row.style == TNameStyle::Aktiviert  ? tzlgreen
                   : row.style == TNameStyle::Gesperrt ? tzlred
                                                       : tzltext);
    r.tal->setFont(ArialFont(13, row.style == TNameStyle::Aktiviert));
    r.at->setVisible(row.at);
    r.at->setText(QString::number(row.attack));
    r.pa->setVisible(row.pa);
    r.pa->setText(QString::number(row.parry));
  }
  scroll_->setVisible(v.scrollBar);
  scroll_->setMaximum(v.scrollMax);
  scroll_->setValue(v.scroll);
  for (QWidget* w :
       std::initializer_list<QWidget*>{activationsCaption_, activations_, restCaption_, rest_, wissenCaption_, wissen_})
    w->setVisible(v.creation);
  activations_->setText(QString::number(v.activations));
  rest_->setText(Q(v.restGP));
  wissen_->setText(Q(v.wissensGP));
  finish_->setVisible(v.finish);
  special_->setVisible(v.modeButtons);
  selfStudy_->setVisible(v.modeButtons);
  const QColor yellow(255, 255, 0), grey(128, 128, 128);
  special_->SetFontColor(v.raiseMode == kRaiseSpecial ? yellow : grey);
  selfStudy_->SetFontColor(v.raiseMode == kRaiseSelfStudy ? yellow : grey);
  undo_->setVisible(v.history);
  redo_->setVisible(v.history);
  undo_->setEnabled(v.undo);
  redo_->setEnabled(v.redo);
  undo_->SetKind(v.undo ? tzlbutton : tzltext);
  redo_->SetKind(v.redo ? tzlbutton : tzltext);
  filling_ = false;
}

// ---------------------------------------------------------------------------------------------
// Actions

void Tschritt3::Done(const TStatus& status) {
  // A refused action changed nothing (the model said why where the user must know); a change
  // reaches every window that shows the hero.
  if (!status) {
    Refresh();
    return;
  }
  if (model_.Creation())
    RefreshWizard();
  else if (editor_)
    editor_->RefreshAll();
  else
    Refresh();
}

void Tschritt3::Typed(int row) {
  if (filling_) return;
  Done(model_.TypeValue(row, rows_[row].ed->text().toStdString()));
}

bool Tschritt3::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  const QVariant tag = w ? w->property("tag") : QVariant();
  if (tag.isValid() && event->type() == QEvent::Enter && qobject_cast<TZapLabel*>(w)) {
    const int row = tag.toInt();
    linie_->move(kTalX, kRowTop + row * kRowHeight + kRowHeight - 2);
    linie_->show();
  }
  if (tag.isValid() && event->type() == QEvent::FocusIn && qobject_cast<TZapEdit*>(w))
    QMetaObject::invokeMethod(
        w, [w] { static_cast<TZapEdit*>(w)->selectAll(); }, Qt::QueuedConnection);
  if (tag.isValid() && event->type() == QEvent::KeyPress && qobject_cast<TZapEdit*>(w)) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      const int row = tag.toInt();
      Typed(row);
      const TNextField next = model_.NextField(row);
      Refresh();
      if (next.groupChanged) {
        const auto it = std::find(kStep3Groups.begin(), kStep3Groups.end(), model_.Group());
        groups_[it - kStep3Groups.begin()]->SetDown(true);
      }
      rows_[next.row].ed->setFocus();
      rows_[next.row].ed->selectAll();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Tschritt3::wheelEvent(QWheelEvent* event) {
  if (!scroll_->isVisible()) return;
  model_.Wheel(event->angleDelta().y() < 0);
  Refresh();
}

void Tschritt3::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(this, p);
}

void Tschritt3::mouseMoveEvent(QMouseEvent*) {
  Hover(nullptr);
  linie_->hide();
}

// ---------------------------------------------------------------------------------------------
// Closing and finishing

void Tschritt3::closeEvent(QCloseEvent* event) {
  Hover(nullptr);
  if (!model_.Creation()) {
    event->accept();
    return;
  }
  if (!model_.MayClose()) {
    event->ignore();
    return;
  }
  event->accept();
  EndCreation();
}

void Tschritt3::EndCreation() {
  std::unique_ptr<theld> hero = std::move(wizard_.held);
  const bool fertig = model_.Fertig();
  model_.EndCreation();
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
  if (fertig && hero && editor_) {
    editor_->Open(std::move(hero));
    return;
  }
  hero.reset();
  if (ShowMainMenu) ShowMainMenu();
}

}  // namespace ormel
