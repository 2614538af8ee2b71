#pragma once
// Tsonderf: the special abilities window "Sonderfertigkeiten" of the hero editor, and its
// overview beside step 3 of the wizard.
#include <vector>

#include "editor/purchasewindow.h"
#include "editor/sonderfmodel.h"

class QListWidget;
class QPlainTextEdit;

namespace ormel {

class TZapButton;
class TZapLabel;

class Tsonderf : public TPurchaseWindow {
  Q_OBJECT
 public:
  explicit Tsonderf(const twertecontainer& catalog, QWidget* parent = nullptr);

  void SetEditor(Teditor* editor);
  /// Purchase mode (495 pixels high) or the overview of creation (270 pixels, owned list on top).
  void SetPurchaseMode(bool purchase);
  void Refresh() override;

  TSonderfModel& Model() { return model_; }

 protected:
  void showEvent(QShowEvent*) override;

 private:
  void ChooseCategory(int index);

  TSonderfModel model_;
  std::vector<TZapButton*> categories_;
  TZapLabel* offerCaption_ = nullptr;
  QListWidget* vliste_ = nullptr;
  TZapLabel* ownedCaption_ = nullptr;
  QListWidget* bliste_ = nullptr;
  TZapButton* refresh_ = nullptr;
  TZapLabel* prereqCaption_ = nullptr;
  QPlainTextEdit* prereq_ = nullptr;
  TZapButton* delete_ = nullptr;
};

}  // namespace ormel
