/*
 * Fills two tool windows, one with a hero's journal and one with the differences between two
 * heroes. Both set up their table once in the constructor; to show something they clear it and add
 * rows of finished text from JournalPanel or ComparePanel. The journal window keeps pointers to
 * what it shows, so that a change of the filter can redraw it, while the comparison window keeps
 * neither hero.
 */
#include "editor/protokoll.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTreeWidget>

#include "controls/zaplabel.h"
#include "editor/journalview.h"
#include "shell/themedwindow.h"

namespace ormel {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QTreeWidget* MakeList(QWidget* parent, const char* name, const QStringList& headers, QRect geometry) {
  auto* list = new QTreeWidget(parent);
  list->setObjectName(name);
  list->setGeometry(geometry);
  list->setRootIsDecorated(false);
  list->setHeaderLabels(headers);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  // The text column takes what the others leave; AP stay right-aligned at the right edge.
  list->header()->setStretchLastSection(false);
  // Fixed is the default for the whole header; each window then sets one text column to stretch,
  // which overrides it for that column alone.
  list->header()->setSectionResizeMode(QHeaderView::Fixed);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  return list;
}

}  // namespace

Tprotokoll::Tprotokoll(QWidget* parent) : TThemedWindow(parent) {
  SetUpToolWindow(this, "Tprotokoll", "Protokoll", 700, 440);
  MakeTextLabel(this, "artlab", "Art:", {8, 10, 40, 18}, true);
  filter_ = new QComboBox(this);
  filter_->setObjectName("artfilter");
  filter_->setGeometry(52, 8, 220, 22);
  // The choices are added before the signal is connected: the first one added becomes current, and
  // Refresh() would then run while list_ is still null.
  for (const std::string& c : JournalFilterChoices()) filter_->addItem(Q(c));
  connect(filter_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  list_ = MakeList(this, "eintraege", {"Zeit", "Art", "Eintrag", "AP"}, {8, 38, 684, 330});
  list_->setColumnWidth(0, 130);
  list_->setColumnWidth(1, 110);
  list_->setColumnWidth(3, 56);
  list_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
  sums_ = MakeTextLabel(this, "summen", {}, {8, 374, 684, 18}, true);
  balance_ = MakeTextLabel(this, "abgleich", {}, {8, 394, 684, 38});
  balance_->setWordWrap(true);
}

// Only the pointers are stored, so journal and hero must stay alive for later calls of Refresh()
// until another Show() replaces them.
void Tprotokoll::Show(const TJournal* journal, const theld* hero) {
  journal_ = journal;
  hero_ = hero;
  Refresh();
}

void Tprotokoll::Refresh() {
  list_->clear();
  if (!journal_ || !hero_) {
    sums_->setText({});
    balance_->setText({});
    return;
  }
  const TJournalPanel p = JournalPanel(*journal_, filter_->currentIndex(), *hero_);
  for (const TJournalRow& r : p.rows) {
    // Passing list_ as the parent appends the row and gives the list ownership, so the next
    // clear() deletes it.
    auto* item = new QTreeWidgetItem(list_, {Q(r.when), Q(r.kind), Q(r.text), Q(r.ap)});
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    item->setToolTip(2, Q(r.text));  // a long entry is cut in the column
  }
  sums_->setText(Q(p.sums));
  balance_->setText(Q(p.balance));
}

Tvergleich::Tvergleich(QWidget* parent) : TThemedWindow(parent) {
  SetUpToolWindow(this, "Tvergleich", "Vergleichen", 700, 440);
  list_ =
      MakeList(this, "unterschiede", {"Bereich", "Was", "angezeigter Held", "anderer Held", "AP"}, {8, 8, 684, 380});
  list_->setColumnWidth(0, 130);
  list_->setColumnWidth(2, 140);
  list_->setColumnWidth(3, 140);
  list_->setColumnWidth(4, 56);
  list_->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  summary_ = MakeTextLabel(this, "vglsumme", {}, {8, 394, 684, 38});
  summary_->setWordWrap(true);
}

void Tvergleich::Show(const theld& shown, const theld& other, const std::string& otherFile) {
  list_->clear();
  const TComparePanel p = ComparePanel(shown, other, otherFile);
  for (const THeroDifference& d : p.rows) {
    // An empty value on either side shows as a dash. The AP cell is blank only without hasAP, so a
    // difference of 0 AP still reads "0".
    auto* item = new QTreeWidgetItem(list_, {Q(d.area), Q(d.what), Q(d.a.empty() ? "—" : d.a),
                                             Q(d.b.empty() ? "—" : d.b), d.hasAP ? QString::number(d.ap) : QString()});
    item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
    item->setToolTip(1, Q(d.what));
  }
  summary_->setText(Q(p.summary));
}

}  // namespace ormel
