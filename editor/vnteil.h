#pragma once
// Tvnteil: the window "Vor-/Nachteile" of the hero editor.
#include <QWidget>

#include "editor/vnteilmodel.h"
#include "shell/themedwindow.h"

class QListWidget;

namespace ormel {

class Teditor;
class TZapButton;
class TZapLabel;

class Tvnteil : public TThemedWindow<QWidget> {
  Q_OBJECT
 public:
  explicit Tvnteil(const twertecontainer& catalog, QWidget* parent = nullptr);

  void SetEditor(Teditor* editor);
  // Stores the pointer without taking ownership or redrawing; call Refresh afterwards. Null is
  // allowed and empties the lists.
  void SetHero(theld* hero) { hero_ = hero; }
  /// Showing the window presses "Vorteile".
  void Shown();
  void Refresh();

  TVnteilModel& Model() { return model_; }

 private:
  /// What an action of the model came to: a refusal is shown. A done action reaches the editor
  /// through the change notice its model raised, and the editor redraws what stands beside it.
  void Done(const TStatus& status);
  void UpdateLower();

  TVnteilModel model_;
  Teditor* editor_ = nullptr;
  // Must outlive its use here or be reset through SetHero.
  theld* hero_ = nullptr;
  TZapButton *advantages_ = nullptr, *disadvantages_ = nullptr;
  QListWidget* vliste_ = nullptr;
  QListWidget* vnliste_ = nullptr;
  TZapButton* delete_ = nullptr;
  TZapButton* lower_ = nullptr;
  TZapLabel* price_ = nullptr;
};

}  // namespace ormel
