#pragma once
// The editor's windows "Protokoll" (the hero's adventure journal, newest first, filtered by kind,
// with its sums) and "Vergleichen" (what differs between the shown hero and another hero file).
#include <QWidget>

#include "shell/themedwindow.h"

class QComboBox;
class QTreeWidget;

namespace ormel {

class TJournal;
class TZapLabel;
class theld;

class Tprotokoll : public TThemedWindow<QWidget> {
 public:
  explicit Tprotokoll(QWidget* parent = nullptr);
  /// Shows the journal of `hero` (none: an empty list).
  void Show(const TJournal* journal, const theld* hero);
  /// Redraws from the journal and hero last shown.
  void Refresh();

 private:
  const TJournal* journal_ = nullptr;
  const theld* hero_ = nullptr;
  QComboBox* filter_ = nullptr;
  QTreeWidget* list_ = nullptr;
  TZapLabel* sums_ = nullptr;
  TZapLabel* balance_ = nullptr;
};

class Tvergleich : public TThemedWindow<QWidget> {
 public:
  explicit Tvergleich(QWidget* parent = nullptr);
  /// Lists what differs from the shown hero to the other one.
  void Show(const theld& shown, const theld& other, const std::string& otherFile);

 private:
  QTreeWidget* list_ = nullptr;
  TZapLabel* summary_ = nullptr;
};

}  // namespace ormel
