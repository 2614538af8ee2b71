/*
 * A modal dialog in which a bonus entry is composed from chosen targets and then moved to the list
 * of finished entries. Input goes from the widgets to model_, and the redraw methods write the
 * model's state back into the widgets. While they do so, filling_ keeps the change signals of the
 * widgets from reaching the model as if the user had typed. When the model refuses a step, its
 * reason is shown and the focus goes to the field the model names.
 */
#include "templates/bonimat.h"
#include "shell/guidialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "base/dialogs.h"
#include "controls/accessible.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/texpanel.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "shell/outfits.h"
#include "shell/refusal.h"
#include "templates/formparts.h"
#include "templates/rwahl.h"

namespace ormel {
namespace {

// The width in `geometry` is replaced by that of the text plus 4 pixels, so the empty space beside
// a short text takes no clicks; position and height stay as given.
QRadioButton* MakeRadio(QWidget* parent, const char* name, const QString& text, const QRect& geometry) {
  auto* r = new QRadioButton(text, parent);
  r->setObjectName(name);
  r->setFont(ArialFont(13));
  r->setGeometry(geometry);
  r->resize(r->sizeHint().width() + 4, geometry.height());
  return r;
}

}  // namespace

// Builds all widgets once at fixed places; the model's contents come later, with Redraw() in
// Run(). The signals are connected last, so filling a combo box during construction calls no
// handler.
Tbonimat::Tbonimat(const twertecontainer& catalog, const TCatalogTables& tables, Trwahl* rwahl, QWidget* parent)
    : QDialog(parent), model_(catalog, tables, Dialogs()) {
  setObjectName("bonimat");
  setWindowTitle("Bonus-Editor");
  setModal(true);
  setFont(ArialFont(13));
  setMouseTracking(true);
  setFixedSize(712, 562);
  // The chooser dialog is held by plain pointer and must live as long as this one can be used.
  // Without it a default choice is returned, which differs from the empty optional that Choose()
  // may give.
  model_.SetReprChooser([rwahl]() -> std::optional<TReprChoice> {
    if (!rwahl) return TReprChoice{};
    return rwahl->Choose();
  });

  // The choice side.
  lblVerfuegbar = MakeCaption(this, "lblVerfuegbar", "verfügbar", 12, 10);
  kat = MakeCombo(this, "kat", {12, 30, 300, 24});
  alle = MakeList(this, "alle", {12, 60, 300, 262});
  MakeCaption(this, "lblUebernahme", "Übernahme per Doppelklick >>", 12, 326, false);

  verteilung_ = new QButtonGroup(this);
  proEigenschaft = MakeRadio(this, "proEigenschaft", "Werte pro Eigenschaft", {12, 354, 300, 22});
  proEigenschaft->setToolTip("z.B. \"Skifahren +1 oder Schnitzen +2\"");
  werteVerteilen = MakeRadio(this, "werteVerteilen", "Werte verteilen", {12, 380, 150, 22});
  werteVerteilen->setToolTip("z.B. \"+1/+3 verteilen auf Stricken, Kochen und Bergbau\"");
  punkteVerteilen = MakeRadio(this, "punkteVerteilen", "Punkte verteilen", {12, 462, 150, 22});
  punkteVerteilen->setToolTip("z.B. \"5 Punkte verteilen auf Reiten und Töpfern\"");
  // The ids are the enum values, so the click handler can cast an id back and Redraw() can find
  // the button for the model's value.
  verteilung_->addButton(proEigenschaft, static_cast<int>(TVerteilung::ProEigenschaft));
  verteilung_->addButton(werteVerteilen, static_cast<int>(TVerteilung::Werte));
  verteilung_->addButton(punkteVerteilen, static_cast<int>(TVerteilung::Punkte));
  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setFont(ArialFont(13));
  Memo1->setGeometry(170, 380, 142, 76);
  Edit1 = new TZapEdit(this);
  Edit1->setObjectName("Edit1");
  Edit1->SetKind(Tzapedkinds::tzeint);
  Edit1->setFont(ArialFont(13));
  Edit1->setGeometry(170, 462, 60, 24);
  lblMaximum = MakeCaption(this, "lblMaximum", "Maximum", 12, 500);
  lblMaximum->resize(150, 18);
  // "-" takes index 0, so from there on index and number agree: index 3 is a maximum of 3.
  QStringList maxima{"-"};
  for (int i = 1; i <= 10; ++i) maxima << QString::number(i);
  maxlist = MakeCombo(this, "maxlist", {170, 496, 60, 24}, maxima);

  // The entry being composed.
  liste = MakeList(this, "liste", {330, 30, 370, 120});
  auto* panel = new TTexPanel(this);
  panel->setObjectName("verknuepfung");
  panel->setGeometry(330, 156, 370, 28);
  verknuepfung = panel;
  MakeCaption(panel, "lblVerknuepfung", "Logische Verknüpfung:", 6, 5);
  // A second group of its own, so that "oder" and "und" exclude each other without touching the
  // choice of distribution.
  auto* logic = new QButtonGroup(this);
  oder = MakeRadio(panel, "oder", "oder", {200, 3, 70, 22});
  und = MakeRadio(panel, "und", "und", {280, 3, 70, 22});
  logic->addButton(oder);
  logic->addButton(und);
  verdraengung = MakeCheck(this, "verdraengung", "Verdrängung", {330, 190, 370, 22});
  verdraengung->setToolTip("zu dieser Regel bitte Hilfe beachten!");
  leittalent = MakeCheck(this, "leittalent", "Übernahme als Leittalent (Elfen)", {330, 214, 370, 22});
  leittalent->setToolTip("zu dieser Regel bitte Hilfe beachten!");
  // Qt's check box reacts to the left button only; eventFilter() adds the right one.
  leittalent->installEventFilter(this);
  MakeCaption(this, "lblHinweistext", "Hinweistext", 330, 248);
  ZapEdit1 = new TZapEdit(this);
  ZapEdit1->setObjectName("ZapEdit1");
  ZapEdit1->setFont(ArialFont(13));
  ZapEdit1->setGeometry(430, 244, 270, 24);
  ZapButton3 = MakeButton(this, "ZapButton3", "In untere Liste übernehmen >>", {330, 276, 262, 24});
  ZapButton4 = MakeButton(this, "ZapButton4", "Neu", {600, 276, 100, 24});

  // The finished entries.
  wahl = MakeList(this, "wahl", {330, 306, 370, 200});
  wahl->installEventFilter(this);
  TZapButton* abbruch = MakeButton(this, "abbruch", "Abbruch", {330, 522, 100, 26});
  TZapButton* ok = MakeButton(this, "ok", "OK", {600, 522, 100, 26});

  // Clearing the combo box reports index -1, which is no category. A real change redraws
  // everything, since the choices depend on the category.
  connect(kat, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (filling_ || index < 0) return;
    model_.SetCategory(index);
    Redraw();
  });
  connect(alle, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { AddTarget(alle->row(item)); });
  // No check of filling_ is needed: idClicked comes from clicks, not from the setChecked() in
  // Redraw().
  connect(verteilung_, &QButtonGroup::idClicked, this, [this](int id) {
    model_.SetVerteilung(static_cast<TVerteilung>(id));
    Redraw();
  });
  connect(maxlist, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
    if (!filling_) model_.SetMaximumIndex(index);
  });
  // Listening to one button is enough, because in an exclusive pair "und" also toggles when "oder"
  // is chosen.
  connect(und, &QRadioButton::toggled, this, [this](bool on) {
    if (!filling_) model_.SetUnd(on);
  });
  connect(verdraengung, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) model_.SetVerdraengung(on);
  });
  connect(leittalent, &QCheckBox::toggled, this, [this](bool on) {
    if (!filling_) model_.SetLeittalent(on);
  });
  // The text handlers only pass the text on. A redraw here would set the text again and throw the
  // cursor back to the start while the user types.
  connect(Memo1, &QPlainTextEdit::textChanged, this, [this] {
    if (!filling_) model_.SetMemoLines(MemoLines(Memo1));
  });
  connect(Edit1, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!filling_) model_.SetPointsText(S(t));
  });
  connect(ZapEdit1, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (!filling_) model_.SetNote(S(t));
  });
  connect(liste, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    model_.RemoveElement(liste->row(item));
    RedrawElements();
  });
  connect(wahl, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    model_.LoadEntry(wahl->row(item));
    Redraw();
  });
  connect(wahl, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    model_.RemoveEntry(wahl->row(item));
    Redraw();
  });
  connect(ZapButton3, &TZapButton::clicked, this, &Tbonimat::FinishClick);
  connect(ZapButton4, &TZapButton::clicked, this, [this] {
    model_.New();
    Redraw();
  });
  connect(abbruch, &TZapButton::clicked, this, &QDialog::reject);
  connect(ok, &TZapButton::clicked, this, &Tbonimat::OkClick);
}

// The model is prepared first, since Redraw() and the question about the focus both read it. The
// dialog can be run again and again; each run starts with Show().
int Tbonimat::Run() {
  model_.Show();
  Redraw();
  // The list of choices gets the opening focus only when the model names no field of its own.
  if (model_.Focus() == TBonusField::None) SetOpeningFocus(alle);
  CenterOnScreen(this);
  // "Abbruch", Escape and the close button all count as cancelled; only OkClick() accepts.
  const int result = ExecModal() == QDialog::Accepted ? kResOK : kResCancel;
  // A closed dialog gets no more mouse moves, so a control still raised is lowered here.
  Hover(nullptr);
  return result;
}

// Writes the whole state of the model into the widgets. Every setter that can fire a change signal
// has to stand between the two assignments of filling_, or the model would be overwritten with
// half-filled fields.
void Tbonimat::Redraw() {
  filling_ = true;
  setWindowTitle(Q(model_.Caption()));
  const bool single = model_.SingleTextMode();
  const bool distribution = model_.DistributionEnabled();

  kat->clear();
  kat->addItems(ToQStrings(model_.Categories()));
  kat->setCurrentIndex(model_.Category());
  kat->setVisible(model_.CategoriesVisible());
  lblVerfuegbar->setVisible(model_.CategoriesVisible());
  alle->clear();
  for (const engine::TChoice& c : model_.Choices()) alle->addItem(Q(c.text));

  for (QRadioButton* r : {proEigenschaft, werteVerteilen, punkteVerteilen}) r->setEnabled(distribution);
  // Checking one button is enough; the exclusive group clears the others.
  verteilung_->button(static_cast<int>(model_.Verteilung()))->setChecked(true);
  Memo1->setVisible(model_.MemoVisible() && !single);
  Memo1->setEnabled(distribution);
  Memo1->setPlainText(MemoText(model_.MemoLines()));
  Edit1->setVisible(model_.PointsVisible());
  Edit1->setEnabled(distribution);
  Edit1->setText(Q(model_.PointsText()));
  lblMaximum->setText(Q(model_.MaximumLabel()));
  lblMaximum->setVisible(model_.MaximumVisible());
  maxlist->setVisible(model_.MaximumVisible());
  maxlist->setCurrentIndex(model_.MaximumIndex());

  verknuepfung->setEnabled(model_.UndOderEnabled());
  (model_.Und() ? und : oder)->setChecked(true);
  verdraengung->setEnabled(model_.VerdraengungEnabled());
  verdraengung->setChecked(model_.Verdraengung());
  leittalent->setVisible(model_.LeittalentVisible());
  leittalent->setChecked(model_.Leittalent());
  ZapEdit1->setText(Q(model_.Note()));
  ZapButton3->setVisible(!single);
  wahl->setVisible(!single);
  // Has to be cleared before the calls below: RedrawElements() sets and clears the flag itself, so
  // calling it further up would end the protection too early.
  filling_ = false;
  RedrawElements();
  RedrawEntries();
}

// The memo and the points text are read back along with the elements, so that what the model
// changed in them shows too. The element list itself can be filled outside the guard, as only its
// double click is connected.
void Tbonimat::RedrawElements() {
  SetLines(liste, model_.ElementLines());
  filling_ = true;
  Memo1->setPlainText(MemoText(model_.MemoLines()));
  Edit1->setText(Q(model_.PointsText()));
  filling_ = false;
}

void Tbonimat::RedrawEntries() {
  SetLines(wahl, model_.EntryLines());
  // Moving the current row sends no itemClicked, so the entry is not loaded again. Without a
  // selection the model's index is negative and no row is set.
  if (model_.SelectedEntry() >= 0) wahl->setCurrentRow(model_.SelectedEntry());
}

// Elements leads to `alle`, the list to pick targets from, not to `liste`, which shows those
// already picked.
void Tbonimat::PutFocus() {
  switch (model_.Focus()) {
    case TBonusField::Memo:
      Memo1->setFocus();
      break;
    case TBonusField::Points:
      Edit1->setFocus();
      break;
    case TBonusField::Elements:
      alle->setFocus();
      break;
    case TBonusField::None:
      break;
  }
}

// The fields are brought up to date before the message appears, and the focus is set last so that
// the message box does not take it away again.
void Tbonimat::ShowFailure(const TStatus& status) {
  RedrawElements();
  ShowRefusal(status);
  PutFocus();
}

void Tbonimat::AddTarget(int row) {
  // A declined value or detail adds nothing.
  if (ShowRefusal(model_.AddTarget(row))) {
    RedrawElements();
    PutFocus();
  }
}

void Tbonimat::FinishClick() {
  // Success changes the composed entry as well as the finished ones, hence the full redraw; a
  // failure refreshes only the element part and leaves the input to be corrected.
  TStatus s = model_.FinishEntry();
  if (!s) {
    ShowFailure(s);
    return;
  }
  Redraw();
}

// The dialog stays open until the model agrees, so Run() returns kResOK only after a successful
// Ok().
void Tbonimat::OkClick() {
  TStatus s = model_.Ok();
  if (!s) {
    ShowFailure(s);
    return;
  }
  accept();
}

bool Tbonimat::eventFilter(QObject* watched, QEvent* event) {
  if (watched == leittalent && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    // toggle() fires the same signal as a left click, so the model hears of it through the usual
    // handler. Returning true ends the handling of this press.
    leittalent->toggle();
    return true;
  }
  // Delete does what a double click on the entry does. With no current row the key goes on to the
  // base class.
  if (watched == wahl && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
      wahl->currentRow() >= 0) {
    model_.RemoveEntry(wahl->currentRow());
    Redraw();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Paints the scheme's background in place of the dialog's own.
void Tbonimat::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(this, p);
}

// Works without a pressed button thanks to the mouse tracking switched on in the constructor.
void Tbonimat::mouseMoveEvent(QMouseEvent*) { Hover(nullptr); }

}  // namespace ormel
