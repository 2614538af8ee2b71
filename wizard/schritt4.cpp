#include "wizard/schritt4.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/rowlabel.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "editor/editor.h"
#include "editor/manwahl.h"
#include "rules/hero.h"
#include "shell/basetypes.h"
#include "shell/dialogsinforce.h"
#include "shell/outfits.h"
#include "wizard/schritt3.h"
#include "wizard/zwahl.h"

namespace ormel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int kRowTop = 30;
constexpr int kRowHeight = 20;
constexpr int kGpX = 8, kMinX = 46, kValX = 62, kPlusX = 92, kZauX = 110, kRepX = 390, kBarX = 428;
constexpr int kPanelX = 452;
constexpr int kWidth = 640;
constexpr int kHeight = 432;

}  // namespace

Tschritt4::Tschritt4(TSpendingList& spending, QWidget* parent)
    : QWidget(parent), model_(DialogsInForce(), RunWide().FreeInputMode, spending) {
  setObjectName("schritt4");
  setWindowTitle("Zauber");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kWidth, kHeight);
  setFont(ArialFont(13));
  setMouseTracking(true);

  costHeading_ = Label("gplab", "GP", {kGpX, 8, 34, 18});
  costHeading_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label("wertlab", "Wert", {kValX - 6, 8, 40, 18});
  Label("zaulab", "Zauber", {kZauX, 8, 200, 18});
  Label("replab", "Repr.", {kRepX, 8, 40, 18});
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
  special_ = new TZapButton(this, "spezielle Erfahrung");
  special_->setObjectName("ZapButton11");
  special_->setGeometry(kPanelX, 186, w, 22);
  connect(special_, &TZapButton::clicked, this, [this] {
    model_.ToggleSpecial();
    Refresh();
  });
  selfStudy_ = new TZapButton(this, "Selbststudium");
  selfStudy_->setObjectName("ZapButton12");
  selfStudy_->setGeometry(kPanelX, 212, w, 22);
  connect(selfStudy_, &TZapButton::clicked, this, [this] {
    model_.ToggleSelfStudy();
    Refresh();
  });
  auto history = [this](const char* name, const char* text, const char* hint, int x) {
    auto* l = new TRowLabel(this, text);
    l->setObjectName(name);
    l->setGeometry(x, 246, 70, 20);
    l->setFont(ArialFont(13, true));
    l->SetKind(tzlbutton);
    l->SetAutoRaise(true);
    l->SetAStyle3D(Raised3d);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(hint);
    l->setCursor(Qt::PointingHandCursor);
    return l;
  };
  undo_ = history("ZapLabel14", "<<UNDO", "eine Änderung zurücknehmen", kPanelX);
  redo_ = history("ZapLabel15", "REDO>>", "eine Änderung wiederherstellen", kPanelX + 76);
  connect(undo_, &TZapLabel::clicked, this, [this] {
    if (undo_->isEnabled()) Done(model_.Undo());
  });
  connect(redo_, &TZapLabel::clicked, this, [this] {
    if (redo_->isEnabled()) Done(model_.Redo());
  });
}

Tschritt4::~Tschritt4() = default;

TZapLabel* Tschritt4::Label(const char* name, const QString& text, QRect geometry, TZLType kind) {
  auto* l = new TZapLabel(this, text);
  l->setObjectName(name);
  l->setGeometry(geometry);
  l->SetKind(kind);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

void Tschritt4::BuildRows() {
  auto clickable = [this](const QString& name, const QString& text, QRect g, TZLType kind) {
    auto* l = new TRowLabel(this, text);
    l->setObjectName(name);
    l->setGeometry(g);
    l->setFont(ArialFont(15, true));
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
    r.minus = clickable("min" + n, "-", {kMinX, y, 14, kRowHeight}, tzlred);
    r.val = Label(("val" + n).toUtf8().constData(), "0", {kValX, y, 26, kRowHeight}, tzlvalue);
    r.val->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r.ed = new TZapEdit(this);
    r.ed->setObjectName("ed" + n);
    r.ed->setGeometry(kValX - 4, y + 1, 32, kRowHeight - 2);
    r.ed->SetKind(Tzapedkinds::tzeint);
    r.ed->setAlignment(Qt::AlignRight);
    r.ed->setProperty("tag", i);
    r.ed->installEventFilter(this);
    r.ed->hide();
    r.plus = clickable("plu" + n, "+", {kPlusX, y, 14, kRowHeight}, tzlgreen);
    r.zau = Label(("zau" + n).toUtf8().constData(), "", {kZauX, y, kRepX - kZauX - 4, kRowHeight});
    r.zau->setCursor(Qt::PointingHandCursor);
    r.zau->setToolTip("ein Klick entfernt den Zauber");
    r.rep = Label(("rep" + n).toUtf8().constData(), "", {kRepX, y, 36, kRowHeight}, tzlvalue);
    connect(r.plus, &TZapLabel::clicked, this, [this, i] { Done(model_.Raise(i)); });
    connect(r.minus, &TZapLabel::clicked, this, [this, i] { Done(model_.Lower(i)); });
    connect(r.zau, &TZapLabel::clicked, this, [this, i] {
      const TStatus s = model_.Remove(i);
      if (s) Done(s);
    });
    connect(r.ed, &QLineEdit::editingFinished, this, [this, i] { Typed(i); });
  }
}

void Tschritt4::SetCompanions(Tschritt3* step3, Tmanwahl* manwahl, Tzwahl* choice) {
  step3_ = step3;
  manwahl_ = manwahl;
  choice_ = choice;
}

void Tschritt4::SetEditor(Teditor* editor) {
  editor_ = editor;
  model_.SetEditor(editor);
}

void Tschritt4::StartCreation(theld& hero, int freeActivations) {
  model_.StartCreation(hero, freeActivations);
  show();
  Refresh();
}

void Tschritt4::ShowAP() {
  theld* hero = editor_ ? editor_->Hero() : nullptr;
  if (hero) model_.ShowAP(*hero);
}

void Tschritt4::EndCreation() {
  model_.EndCreation();
  ending_ = true;
  close();
  ending_ = false;
}

void Tschritt4::Refresh() {
  if (!model_.Creation() && editor_ && editor_->Hero() && editor_->Hero() != model_.Hero()) ShowAP();
  if (!model_.Hero()) return;
  filling_ = true;
  const TStep4View v = model_.View();
  costHeading_->setText(Q(v.costHeading));
  for (int i = 0; i < kTalentRows; ++i) {
    const TSpellRow& row = v.rows[i];
    TRow& r = rows_[i];
    for (QWidget* w : std::initializer_list<QWidget*>{r.gp, r.minus, r.val, r.ed, r.plus, r.zau, r.rep})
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
    r.zau->setText(Q(row.text));
    r.zau->SetKind(row.style == TNameStyle::Aktiviert ? tzlgreen : tzltext);
    r.zau->setFont(ArialFont(13, row.style == TNameStyle::Aktiviert));
    r.rep->setText(Q(row.rep));
  }
  scroll_->setVisible(v.scrollBar);
  scroll_->setMaximum(v.scrollMax);
  scroll_->setValue(v.scroll);
  for (QWidget* w : std::initializer_list<QWidget*>{activationsCaption_, activations_, restCaption_, rest_})
    w->setVisible(v.creation);
  activations_->setText(QString::number(v.activations));
  rest_->setText(Q(v.restGP));
  special_->setVisible(v.modeButtons);
  selfStudy_->setVisible(v.modeButtons);
  const QColor yellow(255, 255, 0), grey(128, 128, 128);
  special_->SetFontColor(v.raiseMode == kRaiseSpecial ? yellow : grey);
  selfStudy_->SetFontColor(v.raiseMode == kRaiseSelfStudy ? yellow : grey);
  undo_->setEnabled(v.undo);
  redo_->setEnabled(v.redo);
  undo_->SetKind(v.undo ? tzlbutton : tzltext);
  redo_->SetKind(v.redo ? tzlbutton : tzltext);
  filling_ = false;
}

void Tschritt4::Done(const TStatus& status) {
  if (!status) {
    Refresh();
    return;
  }
  if (model_.Creation() && step3_)
    step3_->RefreshWizard();
  else if (editor_ && !model_.Creation())
    editor_->RefreshAll();
  else
    Refresh();
}

void Tschritt4::Typed(int row) {
  if (filling_) return;
  Done(model_.TypeValue(row, rows_[row].ed->text().toStdString()));
}

void Tschritt4::AddSpell() {
  theld* hero = model_.Hero();
  if (!hero || !choice_) return;
  TZauber* spell = choice_->Choose(*hero);
  if (spell) Done(model_.Added(spell));
}

bool Tschritt4::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<TZapEdit*>(watched);
  if (edit && event->type() == QEvent::FocusIn)
    QMetaObject::invokeMethod(
        edit, [edit] { edit->selectAll(); }, Qt::QueuedConnection);
  if (edit && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      const int row = edit->property("tag").toInt();
      Typed(row);
      const int next = model_.NextField(row);
      Refresh();
      rows_[next].ed->setFocus();
      rows_[next].ed->selectAll();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Tschritt4::wheelEvent(QWheelEvent* event) {
  if (!scroll_->isVisible()) return;
  model_.Wheel(event->angleDelta().y() < 0);
  Refresh();
}

void Tschritt4::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(this, p);
}

void Tschritt4::mouseMoveEvent(QMouseEvent*) { Hover(nullptr); }

void Tschritt4::closeEvent(QCloseEvent* event) {
  Hover(nullptr);
  // While step 3 is in the wizard, closing step 4 means closing step 3 (which asks).
  if (!ending_ && model_.Creation() && step3_ && step3_->InWizard()) {
    // closing step 3 closes this window too, unless the user keeps the step
    step3_->close();
    if (step3_->InWizard()) event->ignore();
    return;
  }
  event->accept();
}

}  // namespace ormel
