#pragma once
// Tprobe: the window "Probe" beside the hero editor. A talent, spell or attribute probe of the
// editor's hero, a difficulty from -10 to +20, the exact chance with its curve over the
// difficulties, and a roll with its three dice, the points left and the result in words.
#include <QWidget>
#include <array>
#include <string>

#include "editor/probemodel.h"
#include "shell/themedwindow.h"

class QListWidget;

namespace ormel {

class TZapButton;
class TZapEdit;
class TZapLabel;
class TProbeCurve;

class Tprobe : public TThemedWindow<QWidget> {
  Q_OBJECT
 public:
  explicit Tprobe(QWidget* parent = nullptr);
  ~Tprobe() override;

  TProbeModel& Model() { return model_; }
  /// Shows the window on `hero`, with the probe of the talent, spell or attribute `id` chosen when
  /// one is given, and raises it.
  void ShowFor(const theld* hero, const std::string& id = {});
  /// Reads the values of `hero` (the same or another one, none: closed) again and redraws.
  void Refresh(const theld* hero);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Redraw();
  void Typed();

  TProbeModel model_;
  bool filling_ = false;
  QListWidget* liste_ = nullptr;
  TZapLabel* eigwerte_ = nullptr;
  TZapLabel *minus_ = nullptr, *plus_ = nullptr, *ertext_ = nullptr;
  TZapEdit* ered_ = nullptr;
  TZapLabel *chance_ = nullptr, *bruch_ = nullptr;
  TProbeCurve* kurve_ = nullptr;
  TZapButton* wuerfeln_ = nullptr;
  std::array<TZapLabel*, 3> dice_{};
  TZapLabel *uebrigCaption_ = nullptr, *uebrig_ = nullptr, *ergebnis_ = nullptr;
};

}  // namespace ormel
