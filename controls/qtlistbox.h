#pragma once
// A Qt list widget as the core's IListBox: every line added keeps the item it stands for.
#include <QListWidget>

#include "catalog/listbox.h"

namespace ormel {

class TQtListBox : public IListBox {
 public:
  explicit TQtListBox(QListWidget* list, int lineHeight = 0) : list_(list), lineHeight_(lineHeight) {}
  void Clear() override { list_->clear(); }
  void AddLine(const std::string& text, TDaten* item) override {
    auto* line = new QListWidgetItem(QString::fromStdString(text), list_);
    line->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(item)));
    if (lineHeight_ > 0) line->setSizeHint(QSize(0, lineHeight_));
  }
  QListWidget* Widget() const { return list_; }

 private:
  QListWidget* list_;
  int lineHeight_;
};

}  // namespace ormel
