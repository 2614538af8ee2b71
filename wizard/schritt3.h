#pragma once
// Tschritt3: step 3 of hero creation, "Talente, Gaben und Ritualkenntnisse", and the talents
// window of the hero editor.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "controls/colour.h"
#include "wizard/step3model.h"

class QScrollBar;

namespace ormel {

class Tmanwahl;
class Teditor;
class Tschritt4;
class Tsonderf;
class TZapButton;
class TZapEdit;
class TZapLabel;
struct TWizardState;

class Tschritt3 : public QWidget {
  Q_OBJECT
 public:
  Tschritt3(const twertecontainer& catalog, TWizardState& wizard, QWidget* parent = nullptr);
  ~Tschritt3() override;

  /// The windows that stand beside the step during creation, and the editor of AP mode.
  void SetCompanions(Tschritt4* step4, Tsonderf* sonderf, Tmanwahl* manwahl);
  void SetEditor(Teditor* editor);

  /// Creation mode: the hero of the wizard state (as step 2 hands it over) gets its talents;
  /// step 4 (for spellcasters) and the special-ability and maneuver windows stand beside it.
  void StartCreation();
  /// AP mode, before the editor shows the window: the editor's hero.
  void ShowAP();
  /// Redraws every row from the model (in AP mode on the editor's hero).
  void Refresh();
  /// Creation mode: the rows and the pools of this step and of its companions.
  void RefreshWizard();

  /// Closing without finishing abandons the wizard: the main menu is shown again.
  std::function<void()> ShowMainMenu;

  TStep3Model& Model() { return model_; }
  /// True while the step is open in the wizard (its companions refuse to close meanwhile).
  bool InWizard() const { return model_.Creation() && isVisible(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void closeEvent(QCloseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TRow {
    TZapLabel* gp = nullptr;
    TZapLabel* minus = nullptr;
    TZapLabel* val = nullptr;
    TZapEdit* ed = nullptr;
    TZapLabel* plus = nullptr;
    TZapLabel* tal = nullptr;
    TZapLabel* at = nullptr;
    TZapLabel* pa = nullptr;
  };
  void BuildRows();
  TZapLabel* Label(const char* name, const QString& text, QRect geometry, TZLType kind = tzltext);
  void Done(const TStatus& status);
  void Typed(int row);
  void Arrange();
  void EndCreation();

  TWizardState& wizard_;
  TStep3Model model_;
  Tschritt4* step4_ = nullptr;
  Tsonderf* sonderf_ = nullptr;
  Tmanwahl* manwahl_ = nullptr;
  Teditor* editor_ = nullptr;
  bool filling_ = false;

  std::array<TZapButton*, 9> groups_{};
  std::array<TRow, kTalentRows> rows_{};
  QScrollBar* scroll_ = nullptr;
  QWidget* linie_ = nullptr;
  TZapLabel* costHeading_ = nullptr;
  TZapLabel *activationsCaption_ = nullptr, *activations_ = nullptr;
  TZapLabel *restCaption_ = nullptr, *rest_ = nullptr;
  TZapLabel *wissenCaption_ = nullptr, *wissen_ = nullptr;
  TZapButton* finish_ = nullptr;
  TZapButton *special_ = nullptr, *selfStudy_ = nullptr;
  TZapLabel *undo_ = nullptr, *redo_ = nullptr;
};

}  // namespace ormel
