#pragma once
// Teditor: the hero editor "Editor" with its panels "Grundwerte" and "persönliche Daten".
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/editorlink.h"
#include "editor/editormodel.h"
#include "editor/herochanges.h"
#include "editor/namengenerator.h"
#include "shell/recoverykeeper.h"
#include "shell/themedwindow.h"

class QCheckBox;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QLineEdit;

namespace ormel {

class Tdruck;
class Tprobe;
class TZapButton;
class TZapEdit;
class TZapLabel;
class Tprotokoll;
class Tvergleich;
class twertecontainer;
struct TCatalogTables;

/// The satellite windows the editor's buttons show and close beside it, in refresh order.
enum class TSatelliteKind { Talente, Zauber, Sonderfert, Manoever, VorNachteile };
inline constexpr int kSatelliteCount = 5;

/// A satellite window as the editor drives it.
struct TEditorSatellite {
  QWidget* window = nullptr;
  /// Redraws every row from the hero (called by RefreshAll while the window is visible).
  std::function<void()> refresh;
  /// Runs before the editor shows the window ("Sonderfert." puts its dialog into purchase mode).
  std::function<void()> beforeShow;
};

class Teditor : public TThemedWindow<QWidget>, public IEditorLink {
  Q_OBJECT
 public:
  /// Creates the form and loads the name generator from "daten/namen.dat" (a bad file is reported).
  /// Heroes are read against `catalog`; the tables give the editor's prices.
  Teditor(const twertecontainer& catalog, const TCatalogTables& tables, QWidget* parent = nullptr);
  ~Teditor() override;

  /// "Helden-Editor" of the main menu: reads the file into a new hero and shows the editor.
  /// A file that cannot be read completely is reported and nothing is shown (false).
  bool OpenFile(const std::string& path);
  /// Shows the editor on a hero (the wizard hands over its finished hero, still in creation).
  void Open(std::unique_ptr<theld> hero);
  /// Shows the editor on the hero of a recovery copy, marked as changed, the save dialog offering
  /// the file it belongs to. A copy whose hero cannot be read is reported and nothing is shown.
  TStatus OpenRecovered(const TRecoveryCopy& copy);

  /// Fills every control of both panels from the hero.
  void ShowValues();
  /// ShowValues, then the refresh of every visible satellite.
  void RefreshAll();
  /// Sets `Modified` unless the editor is filling its controls.
  void MarkModified();
  bool Refreshing() const { return refreshing_; }
  bool Modified() const;
  theld* Hero() override;
  TJournal* Journal() override;
  /// The change notice of the hero being worked on, in the editor or in creation.
  THeroChanges* Changes() override { return &changes_; }
  /// Marks the open hero modified (also while the editor refreshes).
  void SetModified();

  void SetSatellite(TSatelliteKind kind, TEditorSatellite satellite);
  /// The dialog "Drucken" (shown modally by "Drucken").
  void SetPrintDialog(Tdruck* dialog) { print_ = dialog; }
  /// The window "Probe" ("Probe" and a double click on a talent show it).
  void SetProbeWindow(Tprobe* probe) { probe_ = probe; }
  /// Shows the window "Probe" on the hero, with the probe of the talent, spell or attribute `id`
  /// chosen when one is given.
  void OpenProbe(const std::string& id = {});
  const TNamenGenerator& Names() const { return names_; }
  /// The model of the open hero (none while closed).
  TEditorModel* Model() const { return model_.get(); }
  /// Where a satellite is put: beside the editor's right edge, at its top.
  QPoint SatellitePosition() const;
  /// The windows "Protokoll" and "Vergleichen".
  Tprotokoll* Protokoll() const { return protokoll_; }
  Tvergleich* Vergleich() const { return vergleich_; }

 signals:
  /// The editor closed and released its hero.
  void closed();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const twertecontainer& catalog_;
  const TCatalogTables& tables_;
  void BuildGrundwerte();
  void BuildPersDaten();
  void BuildButtons();
  void BuildMenus();
  TZapLabel* Label(QWidget* parent, const char* name, const QString& text, QRect geometry);
  TZapLabel* Plus(QWidget* parent, const char* name, const QString& text, QRect geometry, bool green);
  TZapEdit* Field(QWidget* parent, const char* name, QRect geometry, bool red = false);
  QLineEdit* TextField(QWidget* parent, const char* name, QRect geometry);
  TZapButton* Button(const char* name, const QString& caption, int y);

  void OpenModel(std::unique_ptr<theld> hero, std::vector<std::string> skipped, const std::string& path);
  TEditorFiles Files();
  /// Moves the focus to the hidden field, so that the field being edited hands in its value.
  void CommitEdits();
  /// After an action of the model: a refusal is shown, and the editor shows the hero again.
  void Done(const TStatus& status);
  void ShowPanel(bool grundwerte);
  void ToggleSatellite(TSatelliteKind kind);
  void PlaceSatellites();
  void EnergyTyped(TEnergy energy);
  void ShowMenuAt(QMenu* menu, QWidget* anchor);
  void BuildJournalButtons();
  /// "Vergleichen …": another hero file, then the differences to the shown hero.
  void Compare();

  /// What follows a change of the open hero: it is modified, and the editor and every visible
  /// window beside it (the satellites, "Probe", "Protokoll") show it again.
  void HeroChanged();

  TNamenGenerator names_;
  std::unique_ptr<TEditorModel> model_;
  THeroChanges changes_;
  THeroChanges::TFollowing following_;
  /// The recovery copy of the hero while it holds unsaved changes.
  TRecoveryKeeper* recovery_ = nullptr;
  bool refreshing_ = false;
  std::array<TEditorSatellite, kSatelliteCount> satellites_{};
  Tdruck* print_ = nullptr;
  Tprobe* probe_ = nullptr;
  Tprotokoll* protokoll_ = nullptr;
  Tvergleich* vergleich_ = nullptr;

  QWidget* grundPanel_ = nullptr;
  QWidget* persPanel_ = nullptr;
  QLineEdit* fang_ = nullptr;
  std::array<TZapEdit*, 8> bedit_{};
  std::array<TZapLabel*, 8> bmax_{};
  std::array<TZapLabel*, 8> gwplu_{};
  TZapEdit* soed_ = nullptr;
  TZapLabel *stlab_ = nullptr, *mrlab_ = nullptr, *atlab_ = nullptr, *palab_ = nullptr, *fklab_ = nullptr,
            *inilab_ = nullptr, *auswlab_ = nullptr;
  struct TEnergyControls {
    TZapLabel* caption = nullptr;
    TZapEdit* value = nullptr;
    TZapLabel* max = nullptr;
    TZapLabel* plus = nullptr;
    TZapLabel* zukaufbar = nullptr;
    TZapEdit* bonus = nullptr;
  };
  std::array<TEnergyControls, 3> energy_{};
  TZapEdit *aped_ = nullptr, *kontoed_ = nullptr, *zuletzt_ = nullptr;
  TZapLabel *eingesetzt_ = nullptr, *lpaspCaption_ = nullptr, *lpasp_ = nullptr, *paspplus_ = nullptr,
            *paspminus_ = nullptr, *meditation_ = nullptr;

  QLineEdit *nameed_ = nullptr, *rasseed_ = nullptr, *kulted_ = nullptr, *profed_ = nullptr, *gebort_ = nullptr,
            *titeled_ = nullptr, *haared_ = nullptr, *augened_ = nullptr;
  TZapEdit *jahred_ = nullptr, *groesseed_ = nullptr, *gewichted_ = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  TZapLabel *sexlab_ = nullptr, *halab_ = nullptr, *regionBtn_ = nullptr, *haarBtn_ = nullptr, *augenBtn_ = nullptr;
  QComboBox *tagcb_ = nullptr, *monatcb_ = nullptr;
  QPlainTextEdit* bemerkung_ = nullptr;
  QMenu *regionMenu_ = nullptr, *haarMenu_ = nullptr, *augenMenu_ = nullptr;

  TZapButton *grundBtn_ = nullptr, *persBtn_ = nullptr, *freiBtn_ = nullptr;
  std::array<TZapButton*, kSatelliteCount> satelliteBtn_{};
};

}  // namespace ormel
