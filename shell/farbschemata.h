#pragma once
// Tfarbschemata: the colour-scheme editor "Farbschemata". What it changes is
// TSchemeEditorModel's; the dialog builds its controls, forwards and redraws.
#include <QDialog>
#include <functional>
#include <memory>

#include "controls/colour.h"
#include "controls/scheme.h"
#include "shell/modalseam.h"
#include "shell/schemeeditormodel.h"

class QComboBox;

namespace ormel {

class TZapButton;
class TZapLabel;

class Tfarbschemata : public QDialog, public TModalSeam<Tfarbschemata> {
  Q_OBJECT
 public:
  explicit Tfarbschemata(QWidget* parent = nullptr);

  /// Shows the editor modally; every change stays in effect after it closes. Tests click there
  /// through SetNextAction (TModalSeam); an editor left open is closed.
  void ShowModal();
  /// Fills the drop-down list with StartDir + "daten/*.csf" (sorted) and selects SchemeName.
  void FillSchemeList();
  /// Chooses a scheme from the list: SchemeName becomes `name` and the scheme is loaded.
  void ChooseScheme(const QString& name);
  /// "Schema speichern unter".
  void SaveAs();

 protected:
  void showEvent(QShowEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;

 private:
  TZapLabel* AddCaption(const char* name, const QString& text, int x, int y);
  TZapLabel* AddChoice(const char* name, const QString& text, int x, int y, TZLType kind, std::function<void()> action);
  void PickValue(TSchemeColor which, TZLType kind = tzltext);
  void PickPicture(TSchemePicture which, const QString& caption);
  void ClearPicture(TSchemePicture which);
  /// The list as the model has it, the scheme in use chosen.
  void Redraw();

  QComboBox* schemes_;
  std::unique_ptr<ISchemeLook> look_;
  TSchemeEditorModel model_;
};

}  // namespace ormel
