#pragma once
// Tschritt1: step 1 of hero creation, "Wahl der Rasse, Kultur und Profession".
#include <QWidget>
#include <array>

#include "controls/colour.h"
#include "shell/themedwindow.h"
#include "wizard/step1model.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ormel {

class TCreationSession;
class TZapButton;
class TZapEdit;
class TZapLabel;

class Tschritt1 : public TThemedWindow<QWidget> {
  Q_OBJECT
 public:
  /// The window shows step 1 of `session`.
  explicit Tschritt1(TCreationSession& session, QWidget* parent = nullptr);

  /// Begins a creation of the session and shows the step; false, after telling why, when the
  /// index cannot be read. "Weiter" hands on through the session; closing the window abandons it.
  bool Start();

  const TStep1Model& Model() const { return model_; }

 protected:
  void closeEvent(QCloseEvent*) override;

 private:
  void ChooseKind(TStep1Kind kind);
  void TreeClick(QTreeWidgetItem* item);
  void WeiterClick();
  void RedrawTree();
  void RedrawSummary();

  TCreationSession& session_;
  TStep1Model& model_;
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
