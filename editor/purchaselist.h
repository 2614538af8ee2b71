#pragma once
// Filling a list box of the purchase dialogs: one line per entry, red (without its "%") when the
// entry cannot be taken; the selection stays on the same line where it can.
#include <QListWidget>
#include <vector>

#include "controls/listpainter.h"
#include "editor/purchaseline.h"

namespace ormel {

inline void FillPurchaseList(QListWidget* list, const std::vector<TPurchaseLine>& lines, int keep = -1) {
  const bool blocked = list->blockSignals(true);
  list->clear();
  for (const TPurchaseLine& l : lines) {
    list->addItem(QString::fromStdString(l.text));
    if (!l.hint.empty()) list->item(list->count() - 1)->setToolTip(QString::fromStdString(l.hint));
  }
  if (keep >= 0 && keep < list->count()) list->setCurrentRow(keep);
  list->blockSignals(blocked);
}

inline QListWidget* MakePurchaseList(QWidget* parent, const char* name, QRect geometry) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  list->setGeometry(geometry);
  list->setItemDelegate(new TListLinePainter(list));
  return list;
}

}  // namespace ormel
