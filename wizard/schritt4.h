#pragma once
// Tschritt4: step 4 of hero creation, "Zauber", and the spells window of the hero editor.
#include <array>

#include "wizard/raisewindow.h"

namespace ormel {

class Teditor;
class Tmanwahl;
class Tschritt3;
class Tzwahl;
class TZapButton;
class TZapLabel;

class Tschritt4 : public TRaiseWindow<TStep4Model> {
  Q_OBJECT
 public:
  /// `spending` is the spending list of step 3, which the raises of creation share.
  explicit Tschritt4(TSpendingList& spending, QWidget* parent = nullptr);
  ~Tschritt4() override;

  void SetCompanions(Tschritt3* step3, Tmanwahl* manwahl, Tzwahl* choice);

  /// Creation mode beside step 3: shows the model, which the creation session has started with
  /// the free activations step 3 gives.
  void ShowCreation();
  /// AP mode, before the editor shows the window: the editor's hero.
  void ShowAP() override;
  void Refresh() override;
  /// Creation ends with step 3: the window closes and forgets the hero.
  void EndCreation();

 protected:
  void closeEvent(QCloseEvent*) override;
  int NextRow(int row) override;

 private:
  /// The cells of a row after its value: the spell and its representation.
  struct TSpellCells {
    TZapLabel* zau = nullptr;
    TZapLabel* rep = nullptr;
  };
  void BuildRows();
  void AddSpell();

  Tschritt3* step3_ = nullptr;
  Tmanwahl* manwahl_ = nullptr;
  Tzwahl* choice_ = nullptr;
  bool ending_ = false;

  std::array<TSpellCells, kTalentRows> rows_{};
  TZapButton* add_ = nullptr;
};

}  // namespace ormel
