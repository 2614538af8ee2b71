#pragma once
// Tschritt2a: step 2a of hero creation, "Automatische Boni verteilen".
#include <QWidget>
#include <functional>
#include <optional>

#include "controls/colour.h"
#include "shell/themedwindow.h"
#include "wizard/step2amodel.h"

class QListWidget;
class QTextEdit;
class QTimer;

namespace ormel {

class TRecoveryKeeper;
class TZapLabel;
class twertecontainer;
struct TRunWide;

class Tschritt2a : public TThemedWindow<QWidget> {
  Q_OBJECT
 public:
  Tschritt2a(const twertecontainer& catalog, TWizardState& wizard, TRunWide& run, QWidget* parent = nullptr);

  /// Shows the step and builds the hero from the templates of the wizard state; its questions go
  /// to the dialogs in force. When the hero cannot be built, the reason is told and the wizard is
  /// abandoned.
  void Start();

  /// The hand-over: the step has finished and closed; the hero is in the wizard state.
  std::function<void()> ShowStep2;
  /// Closing the step without finishing abandons the wizard: the main menu is shown again.
  std::function<void()> ShowMainMenu;

  /// The model of the running step (none before the first Start).
  const TStep2aModel* Model() const { return model_ ? &*model_ : nullptr; }

 protected:
  void closeEvent(QCloseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PickSelected();
  void Fail(const TStatus& status);
  void Redraw();

  const twertecontainer& catalog_;
  TWizardState& wizard_;
  TRunWide& run_;
  std::optional<TStep2aModel> model_;
  TZapLabel* instruction_;
  QListWidget* einzel_;
  QListWidget* wertel_;
  QListWidget* standl_;
  QTextEdit* richEdit_;
  QTimer* timer_;
  bool abandoned_ = false;
  /// The recovery copy of the hero while the step works on it (TRecoveryKind::Creation, "2a").
  TRecoveryKeeper* recovery_ = nullptr;
  bool keeping_ = false;
};

}  // namespace ormel
