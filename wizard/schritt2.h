#pragma once
// Tschritt2: step 2 of hero creation, "Grundwerte, Vor-/Nachteile und Sonderfertigkeiten".
#include <QWidget>
#include <array>

#include "controls/colour.h"
#include "shell/themedwindow.h"
#include "wizard/step2model.h"

class QListWidget;

namespace ormel {

class TCreationSession;
class TRecoveryKeeper;
class TZapButton;
class TZapLabel;

class Tschritt2 : public TThemedWindow<QWidget> {
  Q_OBJECT
 public:
  /// The window shows step 2 of `session`.
  explicit Tschritt2(TCreationSession& session, QWidget* parent = nullptr);

  /// The session has entered step 2: shows it on the hero of step 2a; its questions go to the
  /// dialogs that were in force then. "Weiter zur Talentverteilung >>" hands on through the
  /// session; closing the window abandons the creation after asking.
  void Start();

  /// The session has gone on to steps 3 and 4: the step hands its recovery copy on and hides.
  void Leave();

  /// The model of the running step (none before the first Start).
  TStep2Model* Model() { return model_; }

 protected:
  void closeEvent(QCloseEvent*) override;

 private:
  QWidget* AddPanel(const char* name);
  TZapLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QRect geometry, TZLType kind,
                      bool bold = false);
  TZapLabel* AddCommand(QWidget* parent, const char* name, const QString& text, QRect geometry, TZLType kind);
  TZapButton* AddButton(QWidget* parent, const char* name, const QString& caption, QRect geometry, int group);
  QListWidget* AddList(QWidget* parent, const char* name, QRect geometry, bool ownerDrawn);
  void BuildBasis();
  void BuildVorNach();
  void BuildSonderF();
  /// After an action: a failure's reason is told, then everything is shown again from the model.
  void Done(const TStatus& status);
  void Redraw();
  void RedrawBasis();
  void RedrawVorNach();
  void RedrawVNControls();
  void RedrawSonderF();
  void RedrawSFSelection();

  TCreationSession& session_;
  TWizardState& wizard_;
  TStep2Model* model_ = nullptr;

  std::array<TZapButton*, 3> panelButtons_{};
  std::array<QWidget*, 3> panels_{};
  TZapLabel* restGP_;

  std::array<TZapLabel*, 9> gwmin_{}, gwplu_{}, gw_{}, gm_{}, we_{};
  std::array<TZapLabel*, 9> derived_{};
  std::array<TZapLabel*, 3> limits_{}, counters_{};
  TZapLabel* prerequisite_;

  TZapButton* vorteile_;
  TZapButton* nachteile_;
  QListWidget* vliste_;
  QListWidget* vnliste_;
  TZapLabel* vnmin_;
  TZapLabel* wert_;
  TZapLabel* vnplu_;
  TZapLabel* aufruesten_;
  TZapLabel* loeschenVN_;

  std::array<TZapButton*, 6> groupButtons_{};
  QListWidget* sliste_;
  QListWidget* sfliste_;
  TZapLabel* stat_;
  TZapLabel* loeschenSF_;

  /// The recovery copy of the hero while the step works on it (TRecoveryKind::Creation, "2").
  TRecoveryKeeper* recovery_ = nullptr;
  bool keeping_ = false;
  /// Ends the step's copy at once (the step is left: handed over or abandoned).
  void StopKeeping();
};

}  // namespace ormel
