#pragma once
// Tmanwahl: the maneuver window "Waffenlose Manöver" of the hero editor and beside step 3.
#include "editor/manwahlmodel.h"
#include "editor/purchasewindow.h"

class QListWidget;

namespace ormel {

class TZapButton;

class Tmanwahl : public TPurchaseWindow {
  Q_OBJECT
 public:
  explicit Tmanwahl(const twertecontainer& catalog, QWidget* parent = nullptr);

  void SetEditor(Teditor* editor);
  void Refresh() override;

  TManwahlModel& Model() { return model_; }

 private:
  void UpdateDelete();

  TManwahlModel model_;
  QListWidget* vliste_ = nullptr;
  QListWidget* gliste_ = nullptr;
  TZapButton* delete_ = nullptr;
};

}  // namespace ormel
