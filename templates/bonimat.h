#pragma once
// Tbonimat: the "Bonus-Editor", in which the template editor composes bonus list entries.
#include <QDialog>
#include <functional>
#include <string>

#include "shell/modalseam.h"
#include "templates/bonuseditormodel.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace ormel {

class TZapButton;
class TZapEdit;
class TZapLabel;
class Trwahl;

class Tbonimat : public QDialog, public TModalSeam<Tbonimat> {
  Q_OBJECT
 public:
  /// `rwahl` asks for the representation of a granted spell (not owned).
  Tbonimat(const twertecontainer& catalog, const TCatalogTables& tables, Trwahl* rwahl, QWidget* parent = nullptr);

  void SetMode(int mode) { model_.SetMode(mode); }
  /// The choice side is rebuilt on the next showing even for the same mode.
  void ForceRebuild() { model_.ForceRebuild(); }
  void SetEntries(const TStrings& entries) { model_.SetEntries(entries); }
  void SetSingleText(const std::string& text) { model_.SetSingleText(text); }
  const TStrings& Entries() const { return model_.Entries(); }
  const std::string& SingleText() const { return model_.SingleText(); }
  /// Shows the editor modally: OK (1) or cancel (2).
  int Run();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Redraw();
  void RedrawElements();
  void RedrawEntries();
  void PutFocus();
  void ShowFailure(const TStatus& status);
  void AddTarget(int row);
  void FinishClick();
  void OkClick();

  TBonusEditorModel model_;
  TZapLabel* lblVerfuegbar;
  QComboBox* kat;
  QListWidget* alle;
  QButtonGroup* verteilung_;
  QRadioButton* proEigenschaft;
  QRadioButton* werteVerteilen;
  QRadioButton* punkteVerteilen;
  QPlainTextEdit* Memo1;
  TZapEdit* Edit1;
  TZapLabel* lblMaximum;
  QComboBox* maxlist;
  QWidget* verknuepfung;
  QRadioButton* oder;
  QRadioButton* und;
  QCheckBox* verdraengung;
  QCheckBox* leittalent;
  QListWidget* liste;
  TZapButton* ZapButton3;
  QListWidget* wahl;
  TZapButton* ZapButton4;
  TZapEdit* ZapEdit1;
  bool filling_ = false;
};

}  // namespace ormel
