#pragma once
// TRaiseWindow: what the talents window (Tschritt3) and the spells window (Tschritt4) share. Each
// row begins with a price, the value (or its input field) between "-" and "+"; beside the rows
// stand a scroll bar, the counters of creation, the raise modes of AP mode and "<<UNDO"/"REDO>>".
// `M` is the window's step model; the two models offer the same actions and views of the same
// shape.
#include <QWidget>
#include <array>
#include <utility>

#include "controls/colour.h"
#include "editor/herochanges.h"
#include "shell/themedwindow.h"
#include "wizard/step3model.h"
#include "wizard/step4model.h"

class QScrollBar;

namespace ormel {

class Teditor;
class TZapButton;
class TZapEdit;
class TZapLabel;

template <class M>
class TRaiseWindow : public TThemedWindow<QWidget> {
 public:
  M& Model() { return model_; }
  void SetEditor(Teditor* editor);
  /// AP mode, before the editor shows the window: the editor's hero.
  virtual void ShowAP() = 0;
  /// Redraws every row from the model (in AP mode on the editor's hero).
  virtual void Refresh() = 0;

 protected:
  using TView = decltype(std::declval<const M&>().View());
  using TRowView = typename decltype(TView::rows)::value_type;

  static constexpr int kRowTop = 30;
  static constexpr int kRowHeight = 20;

  /// The cells every row begins with.
  struct TValueCells {
    TZapLabel* gp = nullptr;
    TZapLabel* minus = nullptr;
    TZapLabel* val = nullptr;
    TZapEdit* ed = nullptr;
    TZapLabel* plus = nullptr;
  };
  /// Where those cells stand.
  struct TValueColumns {
    int gp, minus, val, plus;
  };

  template <class... Args>
  explicit TRaiseWindow(QWidget* parent, Args&&... modelArgs)
      : TThemedWindow<QWidget>(parent), model_(std::forward<Args>(modelArgs)...) {}

  /// The window's name, title and fixed size, the look of the tool windows.
  void SetUpWindow(const char* name, const char* title, int width, int height);
  TZapLabel* Label(const char* name, const QString& text, QRect geometry, TZLType kind = tzltext);
  /// A raised label that takes clicks (and double clicks), in bold at `pixels`.
  TZapLabel* Clickable(const QString& name, const QString& text, QRect geometry, TZLType kind, int pixels);
  /// The price, value, input field, "-" and "+" of `row`, wired to the model.
  void BuildValueCells(int row, const TValueColumns& columns);
  void BuildScrollBar(int x);
  void BuildModeButtons(QRect special, QRect selfStudy);
  /// "<<UNDO" at `undoX` and "REDO>>" at `redoX`, `width` wide.
  void BuildHistory(int y, int width, int undoX, int redoX);

  /// The start of Refresh: the editor's hero in AP mode; false when there is no hero to show.
  bool BeginRefresh();
  /// Shows the leading cells of `row`; false when the row is hidden.
  bool ShowValueCells(int row, const TRowView& view);
  /// The scroll bar, the counters, the raise modes and the history buttons' states.
  void ShowCommon(const TView& view);
  void EndRefresh() { filling_ = false; }

  /// After an action: a refused one is shown and changed nothing, and only this window redraws; a
  /// change reaches every window that shows the hero through the change notice.
  void Done(const TStatus& status);
  /// Enter in the value field of `row`: the row whose field takes the focus next.
  virtual int NextRow(int row) = 0;

  bool eventFilter(QObject* watched, QEvent* event) override;
  void wheelEvent(QWheelEvent*) override;

  M model_;
  Teditor* editor_ = nullptr;
  THeroChanges::TFollowing following_;
  bool filling_ = false;
  std::array<TValueCells, kTalentRows> cells_{};
  QScrollBar* scroll_ = nullptr;
  TZapLabel* costHeading_ = nullptr;
  TZapLabel *activationsCaption_ = nullptr, *activations_ = nullptr;
  TZapLabel *restCaption_ = nullptr, *rest_ = nullptr;
  TZapButton *special_ = nullptr, *selfStudy_ = nullptr;
  TZapLabel *undo_ = nullptr, *redo_ = nullptr;

 private:
  void Typed(int row);
};

extern template class TRaiseWindow<TStep3Model>;
extern template class TRaiseWindow<TStep4Model>;

}  // namespace ormel
