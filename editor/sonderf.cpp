/*
 * Shows a hero's special abilities in two lists, those on offer in the chosen category and those
 * already owned, with the prerequisites of the selected entry below. The model supplies the lines
 * and carries out buying and removing; the window passes it row numbers, so the lists must keep
 * the order in which the model returned the lines. The result of an action goes through Done(),
 * which shows a refusal. One window serves two layouts, and SetPurchaseMode() switches between
 * them.
 */
#include "editor/sonderf.h"

#include <QListWidget>
#include <QPlainTextEdit>

#include "base/runwide.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "editor/purchaselist.h"
#include "rules/held.h"
#include "shell/guidialogs.h"
#include "shell/outfits.h"
#include "shell/refusal.h"

namespace ormel {
namespace {

constexpr int kWidth = 470;
constexpr int kPurchaseHeight = 495;
// Low enough that step 3 and step 4 with this window and the maneuvers below them fit a screen of
// 768 pixels, title bars included.
constexpr int kOverviewHeight = 220;

TZapLabel* Caption(QWidget* parent, const char* name, const QString& text) {
  auto* l = new TZapLabel(parent, text);
  l->setObjectName(name);
  l->SetKind(tzltext);
  l->setFont(ArialFont(13, true));
  return l;
}

// Takes the selection from a list without reporting it.
void Unselect(QListWidget* list) {
  // With signals blocked, taking the selection away does not run the list's own row handler in the
  // middle of the other list's handler.
  list->blockSignals(true);
  list->setCurrentRow(-1);
  list->clearSelection();
  list->blockSignals(false);
}

}  // namespace

Tsonderf::Tsonderf(const twertecontainer& catalog, QWidget* parent)
    : TPurchaseWindow(parent), model_(catalog, Dialogs(), RunWide().FreeInputMode) {
  setObjectName("sonderf");
  setWindowTitle("Sonderfertigkeiten");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFont(ArialFont(13));
  setMouseTracking(true);
  int x = 8;
  for (size_t i = 0; i < std::size(kSFCategories); ++i) {
    auto* b = new TZapButton(this, kSFCategories[i].caption);
    b->setObjectName(kSFCategories[i].name);
    b->setGeometry(x, 8, 72, 22);
    b->SetGroup(1);
    x += 76;
    connect(b, &TZapButton::clicked, this, [this, i] { ChooseCategory(static_cast<int>(i)); });
    categories_.push_back(b);
  }
  offerCaption_ = Caption(this, "vlab", "verfügbar");
  vliste_ = MakePurchaseList(this, "vliste", {});
  ownedCaption_ = Caption(this, "blab", "bereits vorhanden");
  bliste_ = MakePurchaseList(this, "bliste", {});
  refresh_ = new TZapButton(this, "Anzeige auffrischen (Voraussetzungen)");
  refresh_->setObjectName("auffrischen");
  connect(refresh_, &TZapButton::clicked, this, [this] { Refresh(); });
  prereqCaption_ = Caption(this, "voraus", "Voraussetzungen");
  prereq_ = new QPlainTextEdit(this);
  prereq_->setObjectName("vmemo");
  prereq_->setReadOnly(true);
  delete_ = new TZapButton(this, "löschen");
  delete_->setObjectName("loeschen");
  delete_->SetFontColor(QColor(255, 0, 0));
  // A click in one list takes the selection from the other.
  connect(vliste_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Row -1 means that the list has lost its current row, for example when it was cleared; the
    // other list and the text then stay as they are.
    if (row < 0 || !hero_) return;
    Unselect(bliste_);
    prereq_->setPlainText(QString::fromStdString(model_.OfferPrerequisite(*hero_, row)));
  });
  connect(bliste_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row < 0 || !hero_) return;
    Unselect(vliste_);
    prereq_->setPlainText(QString::fromStdString(model_.OwnedPrerequisite(*hero_, row)));
  });
  connect(vliste_, &QListWidget::itemDoubleClicked, this, [this] {
    if (!hero_) return;
    Done(model_.Buy(*hero_, vliste_->currentRow()));
  });
  connect(delete_, &TZapButton::clicked, this, [this] {
    if (!hero_ || !delete_->isEnabled()) return;
    Done(model_.Remove(*hero_, bliste_->currentRow()));
  });
  // Comes last because it places the widgets created above: the lists, captions and text field
  // have no geometry of their own until then.
  SetPurchaseMode(true);
}

// The model and the change notice must both switch to the new editor. Without an editor the window
// follows no notice, and Done() redraws it directly.
void Tsonderf::SetEditor(Teditor* editor) {
  editor_ = editor;
  model_.SetEditor(editor);
  FollowChanges(editor ? editor->Changes() : nullptr);
}

// Sets the geometry of every widget the chosen layout shows, so the mode can be switched back and
// forth. The last field ends 8 pixels above the bottom edge in both: 436 + 51 + 8 = 495 for
// purchases and 160 + 52 + 8 = 220 for the overview.
void Tsonderf::SetPurchaseMode(bool purchase) {
  model_.SetPurchaseMode(purchase);
  for (TZapButton* b : categories_) b->setVisible(purchase);
  offerCaption_->setVisible(purchase);
  vliste_->setVisible(purchase);
  delete_->setVisible(purchase);
  const int w = kWidth - 16;
  if (purchase) {
    setFixedSize(kWidth, kPurchaseHeight);
    offerCaption_->setGeometry(8, 38, w, 18);
    vliste_->setGeometry(8, 58, w, 176);
    ownedCaption_->setGeometry(8, 240, w, 18);
    bliste_->setGeometry(8, 260, w, 120);
    refresh_->setGeometry(8, 386, w, 22);
    prereqCaption_->setGeometry(8, 414, 200, 18);
    delete_->setGeometry(kWidth - 8 - 90, 412, 90, 22);
    prereq_->setGeometry(8, 436, w, 51);
  } else {
    setFixedSize(kWidth, kOverviewHeight);
    ownedCaption_->setGeometry(8, 8, w, 18);
    bliste_->setGeometry(8, 28, w, 100);
    prereqCaption_->setGeometry(8, 136, 140, 18);
    refresh_->setGeometry(kWidth - 8 - 270, 134, 270, 22);
    prereq_->setGeometry(8, 160, w, 52);
  }
}

void Tsonderf::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Category 0 means that none has been chosen yet, so the first one is opened now; showing the
  // window again later keeps the category in use.
  if (model_.Category() == 0) {
    model_.Shown();
    categories_[0]->SetDown(true);
    ChooseCategory(0);
  }
}

void Tsonderf::ChooseCategory(int index) {
  model_.ChooseCategory(kSFCategories[index].letter);
  // After a call from showEvent() or a click the button may already be down, and is then left
  // alone.
  if (!categories_[index]->Down()) categories_[index]->SetDown(true);
  Refresh();
  if (vliste_->count() > 0) vliste_->setCurrentRow(0);
}

void Tsonderf::Refresh() {
  if (!hero_) {
    vliste_->clear();
    bliste_->clear();
    prereq_->clear();
    return;
  }
  delete_->SetFontColor(QColor(255, 0, 0));
  // The current row is read before the list is refilled and kept by number, not by entry: if row 3
  // was bought and drops out, the next line moves up and is selected. If the list is now too
  // short, no row is selected. The refill runs with signals blocked, so it leaves the prerequisite
  // text unchanged.
  FillPurchaseList(vliste_, model_.Offers(*hero_), vliste_->currentRow());
  FillPurchaseList(bliste_, model_.Owned(*hero_), bliste_->currentRow());
  delete_->setEnabled(model_.DeleteEnabled());
}

}  // namespace ormel
