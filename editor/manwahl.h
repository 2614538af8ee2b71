#pragma once
// Tmanwahl: the maneuver window "Waffenlose Manöver" of the hero editor and beside step 3.
#include <QWidget>

#include "editor/maneuvermodel.h"

class QListWidget;

namespace ormel {

class Teditor;
class Tschritt3;
class TZapButton;

class Tmanwahl : public QWidget {
  Q_OBJECT
 public:
  explicit Tmanwahl(const twertecontainer& catalog, QWidget* parent = nullptr);

  void SetEditor(Teditor* editor);
  void SetStep3(Tschritt3* step3) { step3_ = step3; }
  void SetHero(theld* hero) { hero_ = hero; }
  void Refresh();

  TManwahlModel& Model() { return model_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  void Notify();
  void UpdateDelete();

  TManwahlModel model_;
  Teditor* editor_ = nullptr;
  Tschritt3* step3_ = nullptr;
  theld* hero_ = nullptr;
  QListWidget* vliste_ = nullptr;
  QListWidget* gliste_ = nullptr;
  TZapButton* delete_ = nullptr;
};

}  // namespace ormel
