/*
 * Builds and runs the window in which the user picks race, culture and up to three professions and
 * sets the starting GP. The rules live in the session's step 1 model: the window hands clicks and
 * text to it, then repaints from what it returns. Start begins the session and fills the controls;
 * after that a kind button rebuilds the tree, and a click in the tree picks an entry and refreshes
 * the summary. Tree items and model are joined by the entry number stored in each item. Leaving
 * goes either through the session's LeaveStep1 or through closeEvent, which tells going on from
 * giving up.
 */
#include "wizard/schritt1.h"
#include "shell/guidialogs.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTreeWidget>

#include "base/dialogs.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zapedit.h"
#include "controls/zaplabel.h"
#include "shell/outfits.h"
#include "shell/refusal.h"
#include "shell/themedwindow.h"
#include "wizard/creationsession.h"

namespace ormel {
namespace {

// Data role holding the model's entry number of a tree item; a negative number marks an item that
// cannot be picked.
constexpr int kEntryRole = Qt::UserRole;

// Recursive, a parent before its children. With a null parent the nodes become top-level items of
// the tree, otherwise children of that item, so the order on screen is the order of the model's
// nodes.
void AddNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<TStep1Node>& nodes) {
  for (const TStep1Node& n : nodes) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    item->setText(0, QString::fromStdString(n.text));
    item->setData(0, kEntryRole, n.entry);
    AddNodes(item, tree, n.children);
  }
}

// Depth-first search that tests the item itself before its children and returns the first match,
// or null when the branch does not hold the entry.
QTreeWidgetItem* FindEntry(QTreeWidgetItem* item, int entry) {
  if (item->data(0, kEntryRole).toInt() == entry) return item;
  for (int i = 0; i < item->childCount(); ++i)
    if (QTreeWidgetItem* found = FindEntry(item->child(i), entry)) return found;
  return nullptr;
}

}  // namespace

// The session and its step 1 model are held by reference, so the session has to outlive the
// window.
Tschritt1::Tschritt1(TCreationSession& session, QWidget* parent)
    : TThemedWindow(parent), session_(session), model_(session.Step1()) {
  SetUpToolWindow(this, "schritt1", "Wahl der Rasse, Kultur und Profession", 680, 470);

  // The five choice buttons form one group: exactly one is down.
  struct Choice {
    const char* name;
    const char* caption;
    TStep1Kind kind;
    int x, width;
  } choices[] = {{"ZapButton4", "Rasse", TStep1Kind::Rasse, 8, 96},
                 {"ZapButton3", "Kultur", TStep1Kind::Kultur, 108, 96},
                 {"ZapButton2", "Profession", TStep1Kind::Profession, 208, 96},
                 {"ZapButton1", "Zweitprofession", TStep1Kind::Zweitprofession, 308, 120},
                 {"ZapButton5", "Drittprofession", TStep1Kind::Drittprofession, 432, 120}};
  for (const Choice& c : choices) {
    auto* b = new TZapButton(this, c.caption);
    b->setObjectName(c.name);
    b->setGeometry(c.x, 8, c.width, 22);
    b->SetGroup(1);
    // A copy for the lambda to capture by value: the choices array is gone once the constructor
    // returns.
    TStep1Kind kind = c.kind;
    connect(b, &TZapButton::clicked, this, [this, kind] { ChooseKind(kind); });
    // The kinds count from 1, the array from 0. Start and RedrawSummary rely on this order: slot 0
    // is the race, slots 3 and 4 the second and third profession.
    kindButtons_[static_cast<int>(c.kind) - 1] = b;
  }

  tree_ = new QTreeWidget(this);
  tree_->setObjectName("tree");
  tree_->setGeometry(8, 40, 300, 396);
  tree_->setHeaderHidden(true);
  tree_->setColumnCount(1);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The selection stays visible when the tree loses the focus.
  QPalette pal = tree_->palette();
  pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
  pal.setColor(QPalette::Inactive, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::HighlightedText));
  tree_->setPalette(pal);
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeClick(item); });
  // Activation covers the keyboard. A mouse click may raise both signals, so TreeClick has to bear
  // being called twice for one entry.
  connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { TreeClick(item); });
  AddFormLabel(this, "ZapLabel11", "z = zeitintensiv, e = Erstprofession", {8, 442, 300, 18}, false, tzltext);

  // The summary: a caption and a line for each slot.
  const char* captionNames[] = {"ZapLabel2", "ZapLabel3", "ZapLabel4", "ZapLabel5", "ZapLabel6"};
  const char* captionTexts[] = {"Rasse", "Kultur", "Profession", "Zweitprofession", "Drittprofession"};
  const char* lineNames[] = {"label5", "label9", "label10", "label11", "ZapLabel9"};
  for (int i = 0; i < 5; ++i) {
    // Each slot takes 48 pixels: for i = 2 the caption stands at y = 140 and its line at 160.
    const int y = 44 + i * 48;
    captions_[i] = AddFormLabel(this, captionNames[i], captionTexts[i], {324, y, 348, 18}, true, tzltext);
    lines_[i] = AddFormLabel(this, lineNames[i], "<nicht gewählt>", {336, y + 20, 336, 20}, true, tzlvalue);
  }
  AddFormLabel(this, "ZapLabel1", "GP-Gesamtkosten:", {324, 292, 130, 20}, true, tzltext);
  total_ = AddFormLabel(this, "label2", "0", {458, 292, 80, 20}, true, tzlvalue);
  note_ = AddFormLabel(this, "ZapLabel10", "", {324, 316, 348, 20}, false, tzltext);
  AddFormLabel(this, "ZapLabel7", "Start-GP:", {324, 356, 70, 20}, true, tzltext);
  budget_ = new TZapEdit(this);
  budget_->setObjectName("Edit1");
  budget_->setGeometry(398, 354, 60, 22);
  // textChanged also fires when the program sets the text; filling_ keeps Start's own filling from
  // being written back to the model as user input.
  connect(budget_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!filling_) model_.SetBudgetText(text.toStdString());
  });
  AddFormLabel(this, "ZapLabel8", "(110 ist normal)", {466, 356, 120, 20}, false, tzltext);

  weiter_ = new TZapButton(this, "Weiter zum nächsten Schritt >>");
  weiter_->setObjectName("ZapButton9");
  weiter_->setGeometry(432, 436, 240, 24);
  connect(weiter_, &TZapButton::clicked, this, &Tschritt1::WeiterClick);
}

bool Tschritt1::Start() {
  // Has to come first, since the budget, tree and summary below are read from the model. On a
  // refusal the window is not shown.
  if (!ShowRefusal(session_.Begin())) return false;
  filling_ = true;
  budget_->setText(QString::fromStdString(model_.BudgetText()));
  filling_ = false;
  kindButtons_[0]->SetDown(true);
  RedrawTree();
  RedrawSummary();
  CenterOnScreen(this);
  show();
  raise();
  return true;
}

// The model changes first because RedrawTree reads both the nodes and the selected entry from it.
// The summary is left as it is: choosing a kind picks nothing.
void Tschritt1::ChooseKind(TStep1Kind kind) {
  model_.ChooseKind(kind);
  kindButtons_[static_cast<int>(kind) - 1]->SetDown(true);
  RedrawTree();
}

void Tschritt1::TreeClick(QTreeWidgetItem* item) {
  if (!item) return;
  const int entry = item->data(0, kEntryRole).toInt();
  if (entry < 0) return;  // categories and bare names do nothing
  // A refused pick leaves the summary untouched. The tree is not rebuilt on success either, so the
  // clicked item stays valid for a second signal.
  if (!ShowRefusal(model_.Pick(entry))) return;
  RedrawSummary();
}

void Tschritt1::WeiterClick() {
  if (!model_.Summary().canGoOn) return;
  model_.SetBudgetText(budget_->text().toStdString());
  // The session closes step 1 and shows step 2a; a refusal of step 1 keeps it open.
  if (TStatus s = session_.LeaveStep1(); !s && session_.Current() == TCreationStep::Step1) ShowRefusal(s);
}

// clear() deletes the items, so no item pointer may be kept across this call.
void Tschritt1::RedrawTree() {
  tree_->clear();
  AddNodes(nullptr, tree_, model_.Tree());
  // The categories stand open; the variants of a name open with their name.
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) tree_->topLevelItem(i)->setExpanded(true);
  const int selected = model_.SelectedEntry();
  if (selected < 0) return;
  for (int i = 0; i < tree_->topLevelItemCount(); ++i) {
    // The first branch holding the entry ends the search. Its ancestors are opened so that the
    // item can be seen; making it current does not emit itemClicked, so nothing is picked again.
    if (QTreeWidgetItem* item = FindEntry(tree_->topLevelItem(i), selected)) {
      for (QTreeWidgetItem* p = item->parent(); p; p = p->parent()) p->setExpanded(true);
      tree_->setCurrentItem(item);
      tree_->scrollToItem(item);
      return;
    }
  }
}

void Tschritt1::RedrawSummary() {
  const TStep1Summary& s = model_.Summary();
  for (int i = 0; i < 5; ++i) lines_[i]->setText(QString::fromStdString(s.lines[i]));
  total_->setText(QString::number(s.total));
  note_->setText(QString::fromStdString(s.surchargeNote));
  weiter_->setEnabled(s.canGoOn);
  // The rows of the second and third profession come and go together with their buttons, as the
  // model decides.
  for (int i : {3, 4}) {
    const bool visible = i == 3 ? s.secondVisible : s.thirdVisible;
    kindButtons_[i]->setVisible(visible);
    captions_[i]->setVisible(visible);
    lines_[i]->setVisible(visible);
  }
}

void Tschritt1::closeEvent(QCloseEvent* e) {
  Hover(nullptr);
  e->accept();
  // When the model says the step was left by going on, just the step is closed and the creation
  // continues. Any other close gives up the whole creation.
  if (model_.Weiter()) {
    model_.Close();
    return;
  }
  session_.Abandon();
}

}  // namespace ormel
