#pragma once
// Tschritt4: step 4 of hero creation, "Zauber", and the spells window of the hero editor.
#include <QWidget>
#include <array>

#include "controls/colour.h"
#include "wizard/step4model.h"

class QScrollBar;

namespace ormel {

class Teditor;
class Tmanwahl;
class Tschritt3;
class Tzwahl;
class TZapButton;
class TZapEdit;
class TZapLabel;

class Tschritt4 : public QWidget {
  Q_OBJECT
 public:
  /// `spending` is the spending list of step 3, which the raises of creation share.
  explicit Tschritt4(TSpendingList& spending, QWidget* parent = nullptr);
  ~Tschritt4() override;

  void SetCompanions(Tschritt3* step3, Tmanwahl* manwahl, Tzwahl* choice);
  void SetEditor(Teditor* editor);

  /// Creation mode beside step 3, with the free activations step 3 gives.
  void StartCreation(theld& hero, int freeActivations);
  /// AP mode, before the editor shows the window: the editor's hero.
  void ShowAP();
  void Refresh();
  /// Creation ends with step 3: the window closes and forgets the hero.
  void EndCreation();

  TStep4Model& Model() { return model_; }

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
    TZapLabel* zau = nullptr;
    TZapLabel* rep = nullptr;
  };
  TZapLabel* Label(const char* name, const QString& text, QRect geometry, TZLType kind = tzltext);
  void BuildRows();
  void Done(const TStatus& status);
  void Typed(int row);
  void AddSpell();

  TStep4Model model_;
  Tschritt3* step3_ = nullptr;
  Tmanwahl* manwahl_ = nullptr;
  Tzwahl* choice_ = nullptr;
  Teditor* editor_ = nullptr;
  bool filling_ = false;
  bool ending_ = false;

  std::array<TRow, kTalentRows> rows_{};
  QScrollBar* scroll_ = nullptr;
  TZapLabel* costHeading_ = nullptr;
  TZapLabel *activationsCaption_ = nullptr, *activations_ = nullptr;
  TZapLabel *restCaption_ = nullptr, *rest_ = nullptr;
  TZapButton* add_ = nullptr;
  TZapButton *special_ = nullptr, *selfStudy_ = nullptr;
  TZapLabel *undo_ = nullptr, *redo_ = nullptr;
};

}  // namespace ormel
