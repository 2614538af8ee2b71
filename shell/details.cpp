/*
 * Runs a modal chooser over one list. Choose() fills the list from a helper, ShowModal() blocks
 * until Finish() has stored an outcome in result_, and the picked text then goes back to the
 * helper. ShowModal() can also be used alone on lines put in through ListBox(). The dialog must be
 * filled before it is shown, because showEvent() picks the opening line and the button state from
 * the list as it then stands.
 */
#include "shell/details.h"

#include <QListWidget>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <deque>

#include "base/dialogs.h"
#include "catalog/listhelper.h"
#include "controls/accessible.h"
#include "controls/hover.h"
#include "controls/qtcolour.h"
#include "controls/zapbutton.h"
#include "controls/zaplabel.h"
#include "shell/outfits.h"

namespace ormel {
Tdetails::Tdetails(QWidget* parent) : QDialog(parent) {
  setObjectName("details");
  setWindowTitle("Auswahl");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setFont(ArialFont(13));
  setFixedSize(346, 269);
  // Without tracking, mouseMoveEvent() would run only while a button is held down.
  setMouseTracking(true);

  prompt_ = new TZapLabel(this);
  prompt_->setObjectName("prompt");
  prompt_->setGeometry(8, 8, 321, 41);
  prompt_->setWordWrap(true);
  prompt_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  prompt_->SetKind(tzlvalue);
  prompt_->SetFontColor(QColor(0, 0, 128));

  list_ = new QListWidget(this);
  list_->setObjectName("liste");
  list_->setGeometry(8, 56, 321, 161);
  list_->setUniformItemSizes(true);
  listBox_ = std::make_unique<TQtListBox>(list_, 16);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Finish(kResOK); });

  abbruch_ = new TZapButton(this, "Abbruch");
  abbruch_->setObjectName("btnAbbruch");
  abbruch_->setGeometry(8, 220, 89, 20);
  ok_ = new TZapButton(this, "OK");
  ok_->setObjectName("btnOK");
  ok_->setGeometry(240, 220, 89, 20);
  for (TZapButton* b : {abbruch_, ok_}) b->SetColor(QColor(192, 192, 192));
  connect(ok_, &TZapButton::clicked, this, [this] { Finish(kResOK); });
  connect(abbruch_, &TZapButton::clicked, this, [this] { Finish(kResCancel); });
  // "OK" is enabled exactly while a line is selected.
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { ok_->setEnabled(HasSelection()); });
}

void Tdetails::SetPrompt(const QString& text) { prompt_->setText(text); }

int Tdetails::Choose(const QString& prompt, TListHelper& helper, bool sorted) {
  // Sorting stays off so that the lines keep the order the helper gives them.
  list_->setSortingEnabled(false);
  listBox_->Clear();
  for (const TListEntry& e : sorted ? helper.SortedEntries() : helper.Entries()) listBox_->AddLine(e.text, e.item);
  SetPrompt(prompt);
  int result = ShowModal();
  if (result == kResOK && HasSelection())
    helper.SetSelectedText(SelectedText().toStdString());
  else
    helper.ClearSelection();
  return result;
}

// Starts from cancel, so a run that ends without Finish() cannot return the previous run's OK.
int Tdetails::ShowModal() {
  result_ = kResCancel;
  CenterOnScreen(this);
  ExecModal([this] { Finish(kResCancel); });
  Hover(nullptr);
  return result_;
}

void Tdetails::SetNextAnswer(int result, const QString& text) {
  SetNextAction([result, text](Tdetails& d) {
    if (result != kResOK) {
      d.abbruch_->Click();
      return;
    }
    // A null text keeps the line that showEvent() selected; an empty but non-null text is searched
    // for like any other.
    if (!text.isNull()) {
      auto found = d.list_->findItems(text, Qt::MatchExactly);
      if (found.isEmpty()) {  // no such line: the user gives up
        d.abbruch_->Click();
        return;
      }
      // Of several lines with the same text, the last one is taken.
      d.list_->setCurrentItem(found.last());
    }
    if (d.ok_->isEnabled())
      d.ok_->Click();
    else
      d.abbruch_->Click();
  });
}

QString Tdetails::SelectedText() const {
  QListWidgetItem* item = list_->currentItem();
  return item && item->isSelected() ? item->text() : QString();
}

// A current item need not be selected: Ctrl+click can deselect it and leave it current.
bool Tdetails::HasSelection() const {
  QListWidgetItem* item = list_->currentItem();
  return item && item->isSelected();
}

void Tdetails::showEvent(QShowEvent* e) {
  if (list_->count() > 0) list_->setCurrentRow(0);
  ok_->setEnabled(list_->count() > 0 && HasSelection());
  // The arrow keys and Enter work at once; with no line to choose, Enter is "Abbruch".
  SetOpeningFocus(list_->count() > 0 ? static_cast<QWidget*>(list_) : abbruch_);
  QDialog::showEvent(e);
}

// Closes through accept() for cancel too, so only result_ tells the two outcomes apart, not
// QDialog::result().
void Tdetails::Finish(int result) {
  result_ = result;
  accept();
}

void Tdetails::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintBackground(this, p);
}

void Tdetails::mouseMoveEvent(QMouseEvent*) { Hover(nullptr); }

}  // namespace ormel
