#pragma once
// Tschritt1: step 1 of hero creation, "Wahl der Rasse, Kultur und Profession".
#include <QWidget>
#include <array>
#include <functional>

#include "controls/colour.h"
#include "shell/themedwindow.h"
#include "wizard/step1model.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ormel {

class TZapButton;
class TZapEdit;
class TZapLabel;

class Tschritt1 : public TThemedWindow<QWidget> {
  Q_OBJECT
 public:
  explicit Tschritt1(TWizardState& wizard, TRunWide& run, QWidget* parent = nullptr);

  /// Reads the index and shows the step; false, after telling why, when the index cannot be read.
  bool Start();

  /// Going on: step 2a is shown once step 1 has closed.
  std::function<void()> ShowStep2a;
  /// Leaving step 1 in any other way: the main menu is shown again.
  std::function<void()> ShowMainMenu;

  const TStep1Model& Model() const { return model_; }

 protected:
  void closeEvent(QCloseEvent*) override;

 private:
  void ChooseKind(TStep1Kind kind);
  void TreeClick(QTreeWidgetItem* item);
  void WeiterClick();
  void RedrawTree();
  void RedrawSummary();

  TStep1Model model_;
  std::array<TZapButton*, 5> kindButtons_{};  ///< by kind: Rasse ... Drittprofession
  QTreeWidget* tree_;
  std::array<TZapLabel*, 5> captions_{};
  std::array<TZapLabel*, 5> lines_{};
  TZapLabel* total_;
  TZapLabel* note_;
  TZapEdit* budget_;
  TZapButton* weiter_;
  bool filling_ = false;
};

}  // namespace ormel
