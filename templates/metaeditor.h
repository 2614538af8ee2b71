#pragma once
// Tmetaeditor: the template editor "QRX 4-Vorlagengenerator" with its head row and eight panels.
#include <QWidget>
#include <array>
#include <functional>

#include "shell/recoverykeeper.h"
#include "templates/metaeditormodel.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace ormel {

class TZapButton;
class TZapEdit;
class TZapLabel;
class Tbonimat;
class Tsonderregeln;
class Tvnkosten;
class Tvoreditor;

/// The dialogs the template editor opens (not owned).
struct TMetaDialogs {
  Tbonimat* bonus = nullptr;
  Tvoreditor* prerequisites = nullptr;
  Tsonderregeln* specialRules = nullptr;
  Tvnkosten* costChanges = nullptr;
};

class Tmetaeditor : public QWidget {
  Q_OBJECT
 public:
  Tmetaeditor(const twertecontainer& catalog, const TCatalogTables& tables, const std::string& startDir,
              TMetaDialogs dialogs, QWidget* parent = nullptr);
  ~Tmetaeditor() override;

  const TMetaEditorModel& Model() const { return model_; }
  /// Shows the template of a recovery copy, marked as changed; a copy that cannot be read is
  /// reported and nothing is shown.
  TStatus OpenRecovered(const TRecoveryCopy& copy);
  /// Called once the window has closed (the main menu shows itself again).
  std::function<void()> OnClosed;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* MakePanel(const char* name);
  void BuildHead();
  void BuildPanels();
  void Fill();
  void ShowPanel(TMetaPanel panel);
  void RedrawKind();
  void RedrawLists();
  void RedrawVors();
  void RedrawSpecialRules();
  void RedrawCostChanges();
  void RedrawChoices();

  void EditList(TMetaList which);
  void EditText(TMetaText which);
  void EditPrerequisites();
  void EditSpecialRule(bool add);
  void EditCostChange(bool add);
  void RemoveSpecialRule();
  void RemoveCostChange();

  /// Stores what the fields that commit on leaving hold; false when the height stays invalid.
  bool CommitFields();
  void CommitHeight();
  void CommitColours(QPlainTextEdit* memo);
  /// Before the template is replaced or the window closes: false when the user cancelled.
  bool ConfirmReplace();
  /// "Speichern": true when the template was saved.
  bool SaveTemplate();
  void NewClick();
  void LoadClick();

  TMetaEditorModel model_;
  TMetaDialogs dialogs_;
  /// The recovery copy of the template while the window shows unsaved changes.
  TRecoveryKeeper* recovery_ = nullptr;
  bool filling_ = false;
  bool hairEdited_ = false;
  bool eyeEdited_ = false;
  bool heightEdited_ = false;

  // Head row
  TZapButton* ZapButton1;
  TZapButton* ZapButton2;
  TZapButton* ZapButton3;
  TZapEdit* Edit2;
  QLineEdit* Edit1;
  QComboBox* tliste;
  QLineEdit* Edit5;
  QComboBox* gtliste;
  std::array<TZapButton*, 8> panelButtons_{};
  std::array<QWidget*, 8> panels_{};

  // Lists of codes and names
  QListWidget* modiliste;
  QListWidget* autovnliste;
  QListWidget* empfohlenliste;
  QListWidget* ungeeignetliste;
  QListWidget* autosfliste;
  QListWidget* sfverbilligtliste;
  QListWidget* hauszauberliste;
  QListWidget* sonstigezauberliste;

  // "Vorauss./Sonstiges"
  QLabel* vorausstext;
  QComboBox* ComboBox1;
  QLabel* zweitsprachetext;
  TZapLabel* lblStartkapital;
  QLineEdit* startkapital;
  QListWidget* mliste;
  QListWidget* sonderregelnliste;
  QListWidget* vnkostenliste;

  // "Aussehen"
  QPlainTextEdit* haare;
  QPlainTextEdit* augen;
  TZapEdit* groesse;
  TZapEdit* gewicht;
  QCheckBox* gestreift;

  // "Muttersprache(n)"
  QLabel* muttersprachetext;
  QLabel* muttersprache2text;

  // "Professionsdetails"
  QCheckBox* zeitintensiv;
  QCheckBox* erstprofession;
  QLabel* wegfallendtext;
  QComboBox* trliste;
  QPlainTextEdit* besitz;
};

}  // namespace ormel
