#pragma once
// Tzwahl: the spell choice "Zauberwahl", a modal dialog of step 4.
#include <QDialog>
#include <functional>

#include "shell/modalseam.h"
#include "shell/themedwindow.h"
#include "wizard/spellchoicemodel.h"

class QComboBox;
class QListWidget;

namespace ormel {

class TZapLabel;
struct TCatalogTables;

class Tzwahl : public TThemedWindow<QDialog>, public TModalSeam<Tzwahl> {
  Q_OBJECT
 public:
  Tzwahl(const twertecontainer& catalog, const TCatalogTables& tables, QWidget* parent = nullptr);

  /// Shows the dialog modally; the hero's new spell, or none when the dialog was cancelled.
  /// Tests click there through SetNextAction (TModalSeam); a dialog left open is cancelled.
  TZauber* Choose(theld& hero);

  TSpellChoiceModel& Model() { return model_; }

 private:
  void Fill();
  void ShowDetails();
  void Pick();

  TSpellChoiceModel model_;
  theld* hero_ = nullptr;
  TZauber* result_ = nullptr;
  bool filling_ = false;
  QComboBox *rfilter_ = nullptr, *vfilter_ = nullptr, *mfilter_ = nullptr;
  QListWidget *liste_ = nullptr, *rliste_ = nullptr;
  TZapLabel* features_ = nullptr;
};

}  // namespace ormel
