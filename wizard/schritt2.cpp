/*
 * Builds and runs the window for attributes, advantages and disadvantages, and special abilities,
 * as three panels stacked on one place. The constructor creates the controls; until Start fetches
 * the step's model from the session, the handlers do nothing. An action calls the model and passes
 * its status to Done, which reports a refusal and repaints everything through Redraw, while a mere
 * selection repaints just the controls that depend on it. List rows serve as model indices, so
 * lists are always filled in the model's order. From Start until Leave or an accepted close, a
 * recovery keeper can ask for a snapshot of the hero.
 */
#include "wizard/schritt2.h"
#include "shell/guidialogs.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>

#include "base/dialogs.h"
#include "base/runwide.h"
#include "catalog/wertecontainer.h"
#include "controls/hover.h"
#include "controls/listpainter.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/outfits.h"
#include "shell/refusal.h"
#include "shell/themedwindow.h"
#include "wizard/creationrecovery.h"
#include "wizard/creationsession.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
QString Num(int n) { return QString::number(n); }

// The size of the form and of its three panels, which lie on the same place.
constexpr int kWidth = 800;
constexpr int kPanelTop = 40;
constexpr int kPanelWidth = 784;
constexpr int kPanelHeight = 470;
// 40 + 470 + 44 = 554. The panels end at y = 510; the strip below holds the button that leads on,
// at y = 520 to 546.
constexpr int kHeight = kPanelTop + kPanelHeight + 44;

// Value leaves the switch by break and shares the final return, which also catches a number
// outside the enumeration.
TZLType KindOf(TStep2Look look) {
  switch (look) {
    case TStep2Look::Red:
      return tzlred;
    case TStep2Look::Grey:
      return tzltext;
    case TStep2Look::Value:
      break;
  }
  return tzlvalue;
}

// A panel shows the window's background and lowers raised labels when the mouse reaches it.
class TPanelWidget : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void mouseMoveEvent(QMouseEvent*) override { Hover(nullptr); }
};

// The special-ability groups in the order of their buttons.
constexpr char kGroupLetters[] = "AKODMR";

// Puts a button of a group down as the model says; the others of its group come up and repaint,
// and so does the button itself.
void SetDown(TZapButton* button) {
  button->SetDown(true);
  button->update();
}

// Selects the model's row (none for -1) without it counting as a click.
void Select(QListWidget* list, int row) {
  // Without the blocker setCurrentRow would emit currentRowChanged, and the handlers would report
  // the model's own selection back to it as a user's choice.
  const QSignalBlocker quiet(list);
  list->setCurrentRow(row);
  if (row < 0) list->clearSelection();
}

// Fills a list with the lines of the model and selects the model's row; the list stays scrolled
// where it was.
void Fill(QListWidget* list, const std::vector<TStep2Line>& lines, int selected) {
  const QSignalBlocker quiet(list);
  // Has to be read before clear(), which empties the list and with it the scroll range.
  const int scrolled = list->verticalScrollBar()->value();
  list->clear();
  for (const TStep2Line& l : lines) {
    list->addItem(Q(l.text));
    if (!l.hint.empty()) list->item(list->count() - 1)->setToolTip(Q(l.hint));
  }
  // Select uses a blocker of its own. On its end that one restores the state it found, so the list
  // stays silent until Fill returns.
  Select(list, selected);
  // Comes after Select, because setting the current row may itself scroll the list.
  list->verticalScrollBar()->setValue(scrolled);
}

}  // namespace

// Session and wizard state are references and must outlive the window. The model is not fetched
// here: model_ stays null until Start, which is why the handlers test it.
Tschritt2::Tschritt2(TCreationSession& session, QWidget* parent)
    : TThemedWindow(parent), session_(session), wizard_(session.WizardState()) {
  SetUpToolWindow(this, "schritt2", "Grundwerte, Vor-/Nachteile und Sonderfertigkeiten", kWidth, kHeight);

  // The three panel buttons form one group; the panels lie on top of each other.
  const char* names[] = {"ZapButton1", "ZapButton2", "ZapButton3"};
  const char* captions[] = {"Basiswerte", "Vor- / Nachteile", "Sonderfertigkeiten"};
  const char* panelNames[] = {"basis", "vornach", "sonderf"};
  for (int i = 0; i < 3; ++i) {
    // The last argument is the button group: 1 for the panels here, 2 for advantages and
    // disadvantages, 3 for the special-ability groups. Each set must keep its own number, or
    // pressing a button in one would release the button in another.
    panelButtons_[i] = AddButton(this, names[i], captions[i], {8 + i * 156, 8, 150, 24}, 1);
    panels_[i] = AddPanel(panelNames[i]);
    // The loop index doubles as the TStep2Panel value, and Redraw converts it back. Buttons,
    // panels and enumeration therefore have to keep the same order.
    const auto panel = static_cast<TStep2Panel>(i);
    connect(panelButtons_[i], &TZapButton::clicked, this, [this, panel] {
      if (!model_) return;
      model_->ShowPanel(panel);
      Redraw();
    });
  }
  AddLabel(this, "ZapLabel10", "Rest-GP:", {560, 10, 76, 22}, tzltext, true);
  restGP_ = AddLabel(this, "ZapLabel11", "0", {640, 8, 80, 24}, tzlvalue, true);
  restGP_->setFont(ArialFont(17, true));

  BuildBasis();
  BuildVorNach();
  BuildSonderF();
  // While the step works on the hero, it is unsaved work. A copy cannot bring the step back (the
  // wizard's templates, the GP budget and the marks of the step are no part of the hero), only
  // the hero.
  recovery_ = new TRecoveryKeeper(
      TRecoveryKind::Creation,
      [this]() -> std::optional<TRecoverySnapshot> {
        // No snapshot means there is nothing to keep. Both conditions count: the step must be at
        // work (keeping_) and the wizard must hold a hero, which the next line dereferences.
        if (!keeping_ || !wizard_.held) return std::nullopt;
        return CreationSnapshot(*wizard_.held, "2");
      },
      this);

  auto* weiter = AddButton(this, "ZapButton4", "Weiter zur Talentverteilung >>", {544, kHeight - 34, 248, 26}, 0);
  connect(weiter, &TZapButton::clicked, this, [this] {
    if (!model_) return;
    // Once the checks passed, the session goes on to steps 3 and 4 (Leave).
    if (TStatus s = session_.LeaveStep2(); !s) Done(s);
  });
}

QWidget* Tschritt2::AddPanel(const char* name) {
  auto* p = new TPanelWidget(this);
  p->setObjectName(name);
  // Without tracking, Qt delivers move events just while a mouse button is held, and a raised
  // label would stay raised when the pointer moves off it onto the panel.
  p->setMouseTracking(true);
  p->setGeometry(8, kPanelTop, kPanelWidth, kPanelHeight);
  return p;
}

TZapLabel* Tschritt2::AddLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, TZLType kind,
                               bool bold) {
  TZapLabel* l = AddFormLabel(parent, name, text, geometry, bold, kind);
  l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return l;
}

// A label that acts as a button: it rises under the mouse and shows the hand cursor. The caller
// connects clicked and, where the command can be disabled, checks that in the handler.
TZapLabel* Tschritt2::AddCommand(QWidget* parent, const char* name, const QString& text, QRect geometry, TZLType kind) {
  TZapLabel* l = AddLabel(parent, name, text, geometry, kind, true);
  l->SetAutoRaise(true);
  l->SetAStyle3D(Raised3d);
  l->setCursor(Qt::PointingHandCursor);
  return l;
}

TZapButton* Tschritt2::AddButton(QWidget* parent, const char* name, const QString& caption, QRect geometry, int group) {
  auto* b = new TZapButton(parent, caption);
  b->setObjectName(name);
  b->setGeometry(geometry);
  b->setFont(ArialFont(13, true));
  b->SetGroup(group);
  return b;
}

// With ownerDrawn the lines are painted by TListLinePainter, otherwise by Qt's default delegate.
QListWidget* Tschritt2::AddList(QWidget* parent, const char* name, QRect geometry, bool ownerDrawn) {
  auto* l = new QListWidget(parent);
  l->setObjectName(name);
  l->setGeometry(geometry);
  l->setSelectionMode(QAbstractItemView::SingleSelection);
  l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The selection stays visible when the list loses the focus.
  QPalette pal = l->palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  l->setPalette(pal);
  // setItemDelegate does not take ownership; giving the list as parent lets the painter be deleted
  // with it.
  if (ownerDrawn) l->setItemDelegate(new TListLinePainter(l));
  return l;
}

// -------------------------------------------------------------------------------------------------
// Building the panels

void Tschritt2::BuildBasis() {
  QWidget* p = panels_[0];
  AddLabel(p, "kopf1", "Basiswerte", {8, 2, 240, 22}, tzlvalue, true);
  AddLabel(p, "kopf2", "berechnete Werte", {320, 2, 240, 22}, tzlvalue, true);
  struct TColumn {
    const char* name;
    const char* caption;
    int x, width;
  } columns[] = {{"spalte0", "-", 8, 20},      {"spalte1", "", 30, 34},      {"spalte2", "+", 66, 20},
                 {"spalte3", "Basis", 96, 48}, {"spalte4", "Mod.", 148, 48}, {"spalte5", "Wert", 200, 48}};
  for (const TColumn& c : columns) {
    TZapLabel* l = AddLabel(p, c.name, c.caption, {c.x, 26, c.width, 20}, tzltext, true);
    // The three number columns start at x = 96 and are right-aligned like the values below them;
    // the narrow columns to their left are centred.
    l->setAlignment(c.x >= 96 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
  }
  // The returned string is a temporary. Its c_str() holds until the end of the calling statement
  // and must not be stored.
  auto name = [](const char* prefix, int i) { return std::string(prefix) + std::to_string(i); };
  for (int i = 0; i < 9; ++i) {
    // Nine rows of 25 pixels: the last, i = 8, starts at y = 248 and ends at 270, above the
    // counters that begin at 290.
    const int y = 48 + i * 25;
    gwmin_[i] = AddCommand(p, name("gwmin", i).c_str(), "-", {8, y, 20, 22}, tzlred);
    gwmin_[i]->setFont(ArialFont(18, true));
    gwmin_[i]->setAlignment(Qt::AlignCenter);
    // The row number is the index into kAttributes, and the same index goes to Raise and Lower and
    // into the model's attributes in RedrawBasis. A different row order would change the wrong
    // attribute.
    AddLabel(p, name("code", i).c_str(), kAttributes[i].code, {30, y, 34, 22}, tzltext, true)
        ->setAlignment(Qt::AlignCenter);
    gwplu_[i] = AddCommand(p, name("gwplu", i).c_str(), "+", {66, y, 20, 22}, tzlgreen);
    gwplu_[i]->setFont(ArialFont(18, true));
    gwplu_[i]->setAlignment(Qt::AlignCenter);
    gw_[i] = AddLabel(p, name("gw", i).c_str(), "0", {96, y, 48, 22}, tzlvalue);
    gm_[i] = AddLabel(p, name("gm", i).c_str(), "0", {148, y, 48, 22}, tzltext);
    we_[i] = AddLabel(p, name("we", i).c_str(), "0", {200, y, 48, 22}, tzlvalue, true);
    // AddLabel aligns to the left, so the numbers are set to the right afterwards.
    for (TZapLabel* l : {gw_[i], gm_[i], we_[i]}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A double click counts as two clicks, as the "+" and "-" of the rules want it.
    connect(gwplu_[i], &TZapLabel::clicked, this, [this, i] {
      if (model_) Done(model_->Raise(i));
    });
    connect(gwmin_[i], &TZapLabel::clicked, this, [this, i] {
      if (model_) Done(model_->Lower(i));
    });
  }

  // Names and captions run in parallel, and RedrawBasis fills row k from the model's derived[k]. A
  // new order has to be made in all three places.
  const char* derivedNames[] = {"mrlab",  "leplab", "auplab", "asplab", "keplab",
                                "atblab", "pablab", "fkblab", "inilab"};
  const char* derivedCaptions[] = {"MR", "LeP", "AuP", "AsP", "Kep", "AT-Basis", "PA-Basis", "FK-Basis", "INI"};
  for (int k = 0; k < 9; ++k) {
    const int y = 26 + k * 25;
    AddLabel(p, (std::string(derivedNames[k]) + "_cap").c_str(), derivedCaptions[k], {320, y, 110, 22}, tzltext);
    derived_[k] = AddLabel(p, derivedNames[k], "0", {434, y, 48, 22}, tzlvalue, true);
    derived_[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }

  // One row per GP counter. The order must match the counters array in RedrawBasis: attributes,
  // disadvantages, bad attributes.
  struct TCounter {
    const char *caption, *captionName, *limit, *value;
  } counters[] = {{"Für Eigenschaften ausgegebene GP", "ZapLabel16", "ZapLabel15", "ZapLabel20"},
                  {"Durch Nachteile erworbene GP", "ZapLabel17", "ZapLabel29", "ZapLabel22"},
                  {"Durch schlechte Eigensch. erworbene GP", "ZapLabel19", "ZapLabel42", "ZapLabel26"}};
  for (int k = 0; k < 3; ++k) {
    // The rows stand at y = 290, 315 and 340; the last ends at 362, just above the prerequisites
    // caption at 372.
    const int y = 290 + k * 25;
    AddLabel(p, counters[k].captionName, counters[k].caption, {8, y, 290, 22}, tzltext);
    limits_[k] = AddLabel(p, counters[k].limit, "(max. 0):", {302, y, 100, 22}, tzltext);
    counters_[k] = AddLabel(p, counters[k].value, "0", {406, y, 48, 22}, tzlvalue, true);
    counters_[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  AddLabel(p, "ZapLabel13", "Alle Voraussetzungen für diesen Helden:", {8, 372, 440, 22}, tzltext, true);
  prerequisite_ = AddLabel(p, "ZapLabel14", "", {8, 394, 768, 40}, tzlvalue);
  prerequisite_->setWordWrap(true);
  prerequisite_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  TZapLabel* minimum = AddCommand(p, "ZapLabel41", "--- Minimum einstellen ---", {8, 440, 240, 24}, tzlbutton);
  connect(minimum, &TZapLabel::clicked, this, [this] {
    if (model_) Done(model_->SetMinimum());
  });
}

void Tschritt2::BuildVorNach() {
  QWidget* p = panels_[1];
  AddLabel(p, "ZapLabel39", "Wählbare", {8, 2, 200, 22}, tzlvalue, true);
  vorteile_ = AddButton(p, "ZapButton5", "Vorteile", {8, 26, 120, 22}, 2);
  nachteile_ = AddButton(p, "ZapButton6", "Nachteile", {132, 26, 120, 22}, 2);
  connect(vorteile_, &TZapButton::clicked, this, [this] {
    if (!model_) return;
    model_->ShowDisadvantages(false);
    Redraw();
  });
  connect(nachteile_, &TZapButton::clicked, this, [this] {
    if (!model_) return;
    model_->ShowDisadvantages(true);
    Redraw();
  });
  vliste_ = AddList(p, "vliste", {8, 54, 384, 370}, false);
  connect(vliste_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // A double click buys. The row is worked out before Done runs, because Redraw empties the list
    // and deletes the item.
    if (model_ && item) Done(model_->BuyVN(vliste_->row(item)));
  });
  AddLabel(p, "ZapLabel12", "++: empfohlen,  --: ungeeignet", {8, 430, 384, 22}, tzltext);

  AddLabel(p, "ZapLabel18", "Gewählte Vor-/Nachteile", {400, 28, 376, 22}, tzlvalue, true);
  vnliste_ = AddList(p, "vnliste", {400, 54, 376, 330}, false);
  // Runs for the user's choices; refills by Fill are silenced. Just the controls below the list
  // are refreshed, since a full Redraw would clear this list in the middle of its own signal.
  connect(vnliste_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (!model_) return;
    // Row -1 is passed on as well, so the model learns that nothing is selected. The
    // special-ability lists ignore -1 instead.
    model_->SelectVN(row);
    RedrawVNControls();
  });
  vnmin_ = AddCommand(p, "vnmin", "-", {400, 392, 22, 24}, tzlred);
  vnmin_->setFont(ArialFont(18, true));
  vnmin_->setAlignment(Qt::AlignCenter);
  wert_ = AddLabel(p, "ZapLabel5", "Wert", {424, 392, 44, 24}, tzltext, true);
  wert_->setAlignment(Qt::AlignCenter);
  vnplu_ = AddCommand(p, "vnplu", "+", {470, 392, 22, 24}, tzlgreen);
  vnplu_->setFont(ArialFont(18, true));
  vnplu_->setAlignment(Qt::AlignCenter);
  // The number in the text is a placeholder; RedrawVNControls replaces the whole text with the
  // model's.
  aufruesten_ = AddCommand(p, "ZapLabel31", "aufrüsten (0)", {516, 392, 150, 24}, tzlbutton);
  loeschenVN_ = AddCommand(p, "ZapLabel3", "löschen", {690, 392, 86, 24}, tzlbutton);
  connect(vnmin_, &TZapLabel::clicked, this, [this] {
    if (model_) Done(model_->LowerVN());
  });
  connect(vnplu_, &TZapLabel::clicked, this, [this] {
    if (model_) Done(model_->RaiseVN());
  });
  connect(aufruesten_, &TZapLabel::clicked, this, [this] {
    if (model_) Done(model_->UpgradeVN());
  });
  connect(loeschenVN_, &TZapLabel::clicked, this, [this] {
    // This command is disabled rather than hidden when it does not apply, so the handler checks
    // the state itself. The minus, plus and upgrade commands are hidden instead and need no check.
    if (model_ && loeschenVN_->isEnabled()) Done(model_->DropVN());
  });
}

void Tschritt2::BuildSonderF() {
  QWidget* p = panels_[2];
  AddLabel(p, "ZapLabel33", "verfügbar", {8, 2, 200, 22}, tzlvalue, true);
  const char* names[] = {"ZapButton11", "ZapButton7", "ZapButton8", "ZapButton9", "ZapButton10", "ZapButton12"};
  const char* captions[] = {"Allgemein", "Kampf allg.", "Offensiv", "Defensiv", "Magie", "Rituale"};
  // Two rows of three group buttons above the offer.
  for (int k = 0; k < 6; ++k) {
    // k % 3 gives the column, k / 3 the row: k = 4 lands in column 1, row 1, at x = 138, y = 52.
    groupButtons_[k] = AddButton(p, names[k], captions[k], {8 + (k % 3) * 130, 26 + (k / 3) * 26, 124, 22}, 3);
    // Button k stands for letter k of kGroupLetters, so names, captions and letters must stay in
    // step: k = 4 is "Magie" with 'M'.
    const char letter = kGroupLetters[k];
    connect(groupButtons_[k], &TZapButton::clicked, this, [this, letter] {
      if (!model_) return;
      model_->ShowGroup(letter);
      Redraw();
    });
  }
  sliste_ = AddList(p, "sliste", {8, 80, 384, 304}, true);
  connect(sliste_, &QListWidget::currentRowChanged, this, [this](int row) {
    // A row of -1 is no choice by the user. Ignoring it keeps the model's selection when a list
    // loses its current row.
    if (!model_ || row < 0) return;
    model_->ClickSFOffer(row);
    // Moves the selection between the two lists without refilling them, so the item being clicked
    // survives and a double click can still follow.
    RedrawSFSelection();
  });
  connect(sliste_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (model_ && item) Done(model_->BuySF(sliste_->row(item)));
  });
  TZapLabel* note =
      AddLabel(p, "ZapLabel38", "Bei den Voraussetzungen werden in diesem Schritt keine Talente / Zauber beachtet!",
               {8, 388, 384, 38}, tzlred);
  note->setWordWrap(true);

  AddLabel(p, "ZapLabel36", "bereits gewählte Sonderfertigkeiten", {400, 54, 376, 22}, tzlvalue, true);
  sfliste_ = AddList(p, "sfliste", {400, 80, 376, 304}, true);
  connect(sfliste_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Same rule as for the offer: losing the current row must not change the model.
    if (!model_ || row < 0) return;
    model_->SelectSF(row);
    RedrawSFSelection();
  });
  loeschenSF_ = AddCommand(p, "ZapLabel37", "löschen", {400, 392, 86, 24}, tzlbutton);
  connect(loeschenSF_, &TZapLabel::clicked, this, [this] {
    if (model_ && loeschenSF_->isEnabled()) Done(model_->DropSF());
  });
  stat_ = AddLabel(p, "stat", "", {8, 430, 768, 38}, tzlvalue);
  stat_->setWordWrap(true);
  stat_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// -------------------------------------------------------------------------------------------------
// Showing, acting, redrawing

void Tschritt2::Start() {
  // The address of the session's model is kept, so the model has to stay in place while this
  // window can still call it.
  model_ = &session_.Step2();
  // The copy of step 2a has gone: this one takes over at once.
  keeping_ = true;
  // keeping_ has to be set before Sync, otherwise the snapshot function would still answer that
  // there is nothing to keep.
  recovery_->Sync();
  CenterOnScreen(this);
  show();
  raise();
  Redraw();
}

// Redraws after a refusal too, so the controls match the model whatever the action did before it
// failed.
void Tschritt2::Done(const TStatus& status) {
  ShowRefusal(status);
  Redraw();
}

void Tschritt2::Redraw() {
  // Without a hero there are no values to show, and the controls keep what they last displayed.
  if (!model_ || !model_->Hero()) return;
  const int panel = static_cast<int>(model_->Panel());
  SetDown(panelButtons_[panel]);
  // Hidden panels are refreshed along with the visible one, as an action on one panel can change
  // figures on another, such as the GP counters.
  for (int i = 0; i < 3; ++i) panels_[i]->setVisible(i == panel);
  restGP_->setText(Num(model_->RestGP()));
  RedrawBasis();
  RedrawVorNach();
  RedrawSonderF();
}

void Tschritt2::RedrawBasis() {
  // The model decides text, colour and whether plus and minus may be used; no rule is worked out
  // here.
  const TStep2Basis& b = model_->Basis();
  for (int i = 0; i < 9; ++i) {
    const TStep2Attribute& a = b.attributes[i];
    gw_[i]->setText(Num(a.base));
    gm_[i]->setText(Q(a.modifier));
    gm_[i]->SetKind(KindOf(a.modifierLook));
    we_[i]->setText(Num(a.value));
    we_[i]->SetKind(KindOf(a.valueLook));
    // A step that is not possible loses its command altogether, which is why the click handlers do
    // not test for it.
    gwplu_[i]->setVisible(a.plus);
    gwmin_[i]->setVisible(a.minus);
  }
  for (int k = 0; k < 9; ++k) {
    derived_[k]->setText(Q(b.derived[k].text));
    derived_[k]->setToolTip(Q(b.derived[k].hint));
  }
  // Listed in the order of the rows made in BuildBasis.
  const int counters[3] = {b.eigenschaftsGP, b.nachteilsGP, b.schlechteEigenschaftenGP};
  for (int k = 0; k < 3; ++k) {
    limits_[k]->setText(Q(b.limits[k]));
    counters_[k]->setText(Num(counters[k]));
  }
  prerequisite_->setText(Q(b.prerequisite));
}

void Tschritt2::RedrawVorNach() {
  SetDown(model_->ShowsDisadvantages() ? nachteile_ : vorteile_);
  // The offer never shows a selection after a refill (-1): buying takes the double-clicked row.
  // The list of held entries gets the model's selection back.
  Fill(vliste_, model_->VNOffer(), -1);
  Fill(vnliste_, model_->VNHeld(), model_->SelectedVN());
  RedrawVNControls();
}

// Called at the end of a refill and on its own when another row is chosen, so it must depend on
// nothing but the model.
void Tschritt2::RedrawVNControls() {
  const TStep2VNControls& c = model_->VNControls();
  vnmin_->setVisible(c.minus);
  vnplu_->setVisible(c.plus);
  wert_->setVisible(c.wert);
  loeschenVN_->setEnabled(c.loeschen);
  aufruesten_->setVisible(c.aufruesten);
  aufruesten_->setText(Q(c.aufruestenText));
}

void Tschritt2::RedrawSonderF() {
  // Compares the model's group letter with each button's. A letter not in kGroupLetters would
  // leave the buttons as they are.
  for (int k = 0; k < 6; ++k)
    if (kGroupLetters[k] == model_->Group()) SetDown(groupButtons_[k]);
  Fill(sliste_, model_->SFOffer(), model_->SelectedSFOffer());
  Fill(sfliste_, model_->SFHeld(), model_->SelectedSF());
  // Sets both rows once more, which changes nothing after Fill, and brings the status text and the
  // delete command up to date.
  RedrawSFSelection();
}

void Tschritt2::RedrawSFSelection() {
  // A click in one list takes the selection from the other.
  Select(sliste_, model_->SelectedSFOffer());
  Select(sfliste_, model_->SelectedSF());
  stat_->setText(Q(model_->StatusText()));
  // The handler of the delete command reads this enabled state back before it drops anything.
  loeschenSF_->setEnabled(model_->CanDropSF());
}

void Tschritt2::closeEvent(QCloseEvent* e) {
  Hover(nullptr);
  // Closed by the window button: the user is asked whether the whole creation ends here.
  if (model_ && model_->Hero() && !model_->AskAbandon()) {
    e->ignore();
    return;
  }
  e->accept();
  // Runs before Abandon, so that the keeper is not offered a hero the session is giving up.
  StopKeeping();
  session_.Abandon();
}

// The counterpart of closeEvent for going on: no question and no Abandon, because the creation
// continues.
void Tschritt2::Leave() {
  // Step 3 keeps the copy from here on: this one goes first.
  StopKeeping();
  // Hidden rather than closed: closing the last visible window would end the program.
  Hover(nullptr);
  hide();
}

void Tschritt2::StopKeeping() {
  // The flag falls before Sync, so the snapshot function returns nothing when the keeper asks; the
  // other way round the hero would still be offered.
  keeping_ = false;
  recovery_->Sync();
}

}  // namespace ormel
