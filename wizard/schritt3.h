#pragma once
// Tschritt3: step 3 of hero creation, "Talente, Gaben und Ritualkenntnisse", and the talents
// window of the hero editor.
#include <QRect>
#include <array>
#include <functional>
#include <memory>

#include "editor/creationstep.h"
#include "shell/recoverykeeper.h"
#include "wizard/raisewindow.h"

namespace ormel {

class TCreationSession;
class Tmanwahl;
class Teditor;
class Tschritt4;
class Tsonderf;
class TZapButton;
class TZapLabel;
struct TWizardState;

class Tschritt3 : public TRaiseWindow<TStep3Model>, public ICreationStep {
  Q_OBJECT
 public:
  /// The window shows steps 3 and 4 of `session` during creation (the session works on this
  /// window's model and step 4's), and the editor's talents afterwards.
  Tschritt3(const twertecontainer& catalog, TWizardState& wizard, TCreationSession& session, QWidget* parent = nullptr);
  ~Tschritt3() override;

  /// The windows that stand beside the step during creation, and the editor of AP mode.
  void SetCompanions(Tschritt4* step4, Tsonderf* sonderf, Tmanwahl* manwahl);

  /// The session has entered steps 3 and 4: the step in creation mode, step 4 (for
  /// spellcasters) and the special-ability and maneuver windows beside it.
  void ShowCreation();
  /// AP mode, before the editor shows the window: the editor's hero.
  void ShowAP() override;
  void Refresh() override;
  /// Creation mode: the rows and the pools of this step and of its companions.
  void RefreshWizard();

  /// True while the step is open in the wizard (its companions refuse to close meanwhile).
  bool InWizard() const { return model_.Creation() && isVisible(); }
  /// A companion is being closed: while the step is in the wizard, the companions go only with
  /// the step, so the step is closed instead (it asks) and the companion stays when the step
  /// stays. False (nothing done) when the step is not in the wizard.
  bool CloseWithCompanion(QCloseEvent* event) override;

 protected:
  void mouseMoveEvent(QMouseEvent*) override;
  void closeEvent(QCloseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  int NextRow(int row) override;

 public:
  /// Places step 3, step 4 and the purchase windows side by side and one above the other, frames
  /// and title bars included, so that none covers another within `area` (the screen's free area
  /// when empty).
  void Arrange(QRect area = {});

 private:
  /// The cells of a row after its value: the talent and its attack and parry.
  struct TTalentCells {
    TZapLabel* tal = nullptr;
    TZapLabel* at = nullptr;
    TZapLabel* pa = nullptr;
  };
  void BuildRows();
  void EndCreation();

  TWizardState& wizard_;
  TCreationSession& session_;
  Tschritt4* step4_ = nullptr;
  Tsonderf* sonderf_ = nullptr;
  Tmanwahl* manwahl_ = nullptr;

  std::array<TZapButton*, 9> groups_{};
  std::array<TTalentCells, kTalentRows> rows_{};
  QWidget* linie_ = nullptr;
  TZapLabel *wissenCaption_ = nullptr, *wissen_ = nullptr;
  TZapButton* finish_ = nullptr;
  TRecoveryKeeper* recovery_ = nullptr;
};

}  // namespace ormel
