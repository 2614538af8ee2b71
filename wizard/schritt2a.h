#pragma once
// Tschritt2a: step 2a of hero creation, "Automatische Boni verteilen".
#include <QWidget>

#include "controls/colour.h"
#include "shell/themedwindow.h"
#include "wizard/step2amodel.h"

class QListWidget;
class QTextEdit;
class QTimer;

namespace ormel {

class TCreationSession;
class TRecoveryKeeper;
class TZapLabel;

class Tschritt2a : public TThemedWindow<QWidget> {
  Q_OBJECT
 public:
  /// The window shows step 2a of `session`.
  explicit Tschritt2a(TCreationSession& session, QWidget* parent = nullptr);

  /// The session has entered step 2a: shows the step and has the session build the hero; its
  /// questions go to the dialogs in force. When the hero cannot be built, the reason is told and
  /// the creation is abandoned. Once nothing is left to choose the step closes and the session
  /// hands on; closing it otherwise abandons the creation after asking.
  void Start();

  /// The model of the running step (none before the first Start).
  const TStep2aModel* Model() const { return model_; }

 protected:
  void closeEvent(QCloseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PickSelected();
  void Fail(const TStatus& status);
  void Redraw();

  TCreationSession& session_;
  TWizardState& wizard_;
  TStep2aModel* model_ = nullptr;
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
