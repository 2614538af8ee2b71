#pragma once
// Tsonderf: the special abilities window "Sonderfertigkeiten" of the hero editor, and its
// overview beside step 3 of the wizard.
#include <QWidget>
#include <vector>

#include "editor/specabmodel.h"

class QListWidget;
class QPlainTextEdit;

namespace ormel {

class Teditor;
class Tschritt3;
class TZapButton;
class TZapLabel;

class Tsonderf : public QWidget {
  Q_OBJECT
 public:
  explicit Tsonderf(const twertecontainer& catalog, QWidget* parent = nullptr);

  void SetEditor(Teditor* editor);
  void SetStep3(Tschritt3* step3) { step3_ = step3; }
  /// The hero the window shows (the editor's, or the one being created); none: nothing.
  void SetHero(theld* hero) { hero_ = hero; }
  /// Purchase mode (495 pixels high) or the overview of creation (270 pixels, owned list on top).
  void SetPurchaseMode(bool purchase);
  void Refresh();

  TSonderfModel& Model() { return model_; }

 protected:
  void showEvent(QShowEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void closeEvent(QCloseEvent*) override;

 private:
  void ChooseCategory(int index);
  void Notify();

  TSonderfModel model_;
  Teditor* editor_ = nullptr;
  Tschritt3* step3_ = nullptr;
  theld* hero_ = nullptr;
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
