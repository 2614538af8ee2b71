#pragma once
// The hero editor's rules: what its two panels show, what a click or a typed value does to the
// hero, the adventure-point prices, and the loading, saving and closing of a hero.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/status.h"
#include "base/textutil.h"
#include "rules/journal.h"

namespace ormel {

class IDialogs;
class THeroChanges;
class TNamenGenerator;
class theld;
class twertecontainer;
struct TCatalogTables;
struct TWert;

/// The energies the editor sells for AP.
enum class TEnergy { LEP, AUP, ASP };

/// One row of the attribute block ("MU" ... "KK").
struct TAttributeRow {
  int value = 0;    ///< current value
  int maximum = 0;  ///< shown as "(" maximum ")"
  double cost = 0;  ///< AP for the next point, before rounding up
  bool plus = false;
};

/// One row of the energy block ("LEP", "AUP", "ASP").
struct TEnergyRow {
  bool visible = true;  ///< "ASP" only for a spellcaster
  int value = 0;
  std::string maxText;  ///< "(30)" for LEP and AUP, the bare number for ASP
  double cost = 0;
  bool plus = false;
  int zukaufbar = 0;  ///< max(maximum - current, 0)
  int bonus = 0;      ///< "sonstige Boni"
};

/// Everything both panels show, prepared from the hero.
struct TEditorView {
  std::array<TAttributeRow, 8> attributes;
  int so = 0;
  int stufe = 1, mr = 0, atbas = 0, pabas = 0, fkbas = 0, ini = 0, ausweichen = 0;
  TEnergyRow lep, aup, asp;
  int apGesamt = 0, apKonto = 0, apEingesetzt = 0;
  bool spellcaster = false;     ///< the lost-ASP count and its red "+"
  int lostAsp = 0;              ///< "permanent verlorene ASP"
  bool buyBackLostAsp = false;  ///< the green "-"
  bool meditation = false;      ///< "große Meditation durchführen"
  bool freeInput = false;
  bool maximaClickable = false;  ///< the maximum labels take "Neues Maximum:"

  std::string name, rasse, kultur, profession, sex, geburtsort, titel;
  int day = 1;    ///< 1..30
  int month = 1;  ///< 1..13
  int year = 0;
  std::string era;  ///< "vor Hal" or "Hal"
  std::string haar, augen;
  int groesse = 0, gewicht = 0;
  TStrings remarks;
  bool noble = false;  ///< "Adel/Ehrenname"
  std::string region;  ///< ID of the hero's name region
};

/// Where the editor's files are chosen: the open and the save dialog (an empty path: cancelled).
struct TEditorFiles {
  std::function<std::string()> pickOpen;
  /// The save dialog, starting in `folder` with `fileName`; the chosen path, empty on cancel.
  std::function<std::string(const std::string& folder, const std::string& fileName)> pickSave;
};

/// A hero read from its file, with the item lines that were left out because the catalog lacks them.
struct TLoadedHero {
  std::unique_ptr<theld> hero;
  std::vector<std::string> skipped;
  std::string path;
};

/// Reads a hero file into a new hero. Fails, naming the file and the line, when the file cannot be
/// read completely; the half-read hero is dropped then.
TResult<TLoadedHero> ReadHeroFile(const twertecontainer& catalog, const std::string& path);

/// The file name the save dialog suggests for a hero: its name with ".he4", characters that no
/// file name may hold replaced by "_".
std::string HeroFileName(const std::string& heroName);

/// The cost hint of a "+": "Kosten: " and the cost with four significant digits.
std::string CostHint(double cost);

/// Prices that are no table cell.
inline constexpr int kAspBuyBackAP = 50;
inline constexpr int kGreatMeditationAP = 400;

/// The texts the editor shows.
inline constexpr const char* kMsgSaveChanges = "Werte wurden verändert! Jetzt Speichern?";
inline constexpr const char* kMsgLowerAsp = "Sollen die ASP wirklich gesenkt werden (Rückkauf kostet 50 AP)?";
inline constexpr const char* kMsgMeditationAP = "Zu wenig AP auf dem Konto (unter 400)";
inline constexpr const char* kMsgMeditationAsk = "Bitte die Erhöhung der ASP angeben (gewürfelt wird am Tisch!)";
inline constexpr const char* kMsgInvalidValue = "Ungültiger Wert";
inline constexpr const char* kMsgNewMaximum = "Neues Maximum:";

/// The editor's state on one hero: the hero itself (owned while the editor shows it), `Modified`,
/// the noble-name choice, and the actions of both panels. Notices and questions go through the
/// dialogs; every action returns whether it changed the hero, or why not.
class TEditorModel {
 public:
  TEditorModel(const twertecontainer& catalog, const TCatalogTables& tables, const TNamenGenerator& names,
               IDialogs& dialogs, bool& freeInputMode);
  ~TEditorModel();

  /// Takes the hero the editor opens on. A hero still in creation gets its name first; then
  /// creation ends, costs and derived values are recomputed, `Modified` and free input are off.
  /// `skipped` are item lines its file named that the catalog lacks: they are told at once and
  /// asked about before saving, since saving would lose them.
  void Open(std::unique_ptr<theld> hero, std::vector<std::string> skipped = {}, const std::string& path = {});
  /// "Laden" keeps free input mode and the noble-name choice; `Open` resets them.
  /// Hands the hero back when the editor closes (none remains).
  std::unique_ptr<theld> Release();
  theld* Hero() const { return hero_.get(); }

  bool Modified() const { return modified_; }
  void SetModified(bool on) { modified_ = on; }
  /// The change notice the actions raise after they changed the hero (none: only `Modified`).
  void SetChanges(THeroChanges* changes) { changes_ = changes; }
  bool FreeInput() const { return freeInput_; }
  bool NobleName() const { return noble_; }
  /// Item lines of the loaded file that the catalog does not know (lost by saving).
  const std::vector<std::string>& Skipped() const { return skipped_; }
  /// The hero's adventure journal: read beside its file on opening, written beside it on saving.
  TJournal& Journal() { return journal_; }
  const TJournal& Journal() const { return journal_; }

  TEditorView View() const;
  double AttributeCost(int index) const;
  double EnergyCost(TEnergy energy) const;

  // Base values, AP and energies.
  TStatus RaiseAttribute(int index);
  TStatus BuyEnergy(TEnergy energy);
  TStatus TypeAttribute(int index, const std::string& text);
  TStatus TypeSO(const std::string& text);
  /// The value field and the "sonstige Boni" field of an energy, read together.
  TStatus TypeEnergy(TEnergy energy, const std::string& valueText, const std::string& bonusText);
  TStatus TypeAPTotal(const std::string& text);
  TStatus TypeAPAccount(const std::string& text);
  /// "zuletzt erhalten": adds to total and account.
  TStatus AddAP(const std::string& text);
  /// Asks "Neues Maximum:" (free input mode only).
  TStatus NewMaximum(int index);
  void ToggleFreeInput();
  TStatus LoseAstralPoint();
  TStatus BuyBackAstralPoint();
  TStatus GreatMeditation();

  // Personal data.
  TStatus SetName(const std::string& text);
  TStatus SetRace(const std::string& text);
  TStatus SetCulture(const std::string& text);
  TStatus SetProfession(const std::string& text);
  TStatus SetBirthplace(const std::string& text);
  TStatus SetTitle(const std::string& text);
  TStatus SetHair(const std::string& text);
  TStatus SetEyes(const std::string& text);
  TStatus ToggleSex();
  TStatus SetDay(int day);
  TStatus SetMonth(int month);
  TStatus TypeYear(const std::string& text);
  TStatus ToggleEra();
  TStatus RollBirthday();
  TStatus RollHair();
  TStatus RollEyes();
  /// "<Passend>": eyes that fit the hair.
  TStatus MatchEyes();
  TStatus TypeHeight(const std::string& text);
  TStatus RollHeight();
  TStatus TypeWeight(const std::string& text);
  TStatus SetRemarks(const TStrings& lines);
  /// A region of the name generator: the hero's name region, then a new name.
  TStatus SetRegion(const std::string& regionID);
  /// "Adel/Ehrenname": the choice, then a new name.
  TStatus SetNobleName(bool on);
  /// "?" beside the name.
  TStatus DrawName();

  // Files.
  /// "Laden": asks about unsaved changes first; a file that cannot be read completely leaves the
  /// shown hero in place.
  TStatus Load(const TEditorFiles& files);
  /// "Speichern": the save dialog with SaveFolder() and SaveFileName(), then the file. A failed
  /// save keeps `Modified`.
  TStatus Save(const TEditorFiles& files);
  /// Where the save dialog starts: the folder of the file the hero was read from or last saved
  /// to, else `helden` of the start directory.
  std::string SaveFolder() const;
  /// The file the save dialog offers: the file the hero was read from or last saved to, so that
  /// accepting writes over it; a new hero is offered its name (HeroFileName).
  std::string SaveFileName() const;
  /// The file the hero was read from or last saved to; empty for a new hero.
  const std::string& FilePath() const { return path_; }
  /// The closing question: done when the editor may close (nothing to save, saved, or not to be
  /// saved); declined when the user cancels; the refusal of a save that failed.
  TStatus AskSave(const TEditorFiles& files);

 private:
  /// The hero has changed: it is modified, and the notice goes out once the action is over.
  void Changed();

  /// Takes a hero out of creation and recomputes it; tells about the items its file lost.
  void Take(std::unique_ptr<theld> hero, std::vector<std::string> skipped, const std::string& path);
  void NameNewHero();
  std::string NewName(bool withBirthplace) const;
  TStatus Store(std::string theld::*field, const std::string& text);
  /// A number for a field of the hero; `recompute`: the derived values follow a change.
  TStatus Store(int32_t theld::*field, int value, bool recompute = false);
  /// A typed number for a field of the hero.
  TStatus TypeInto(int32_t theld::*field, const std::string& text, bool recompute);
  /// A typed sum for a base value: its base takes up the difference to the typed number.
  TStatus TypeSum(int index, const std::string& text);
  /// One point of a base value, energy or attribute, bought for `cost` AP into `part`.
  TStatus BuyPoint(TWert& value, int32_t TWert::*part, double cost);
  TStatus SaveTo(const std::string& path);
  bool CanBuyBackAsp() const;
  /// Reads the journal beside the hero's file (a hero from the wizard starts one with its creation).
  void OpenJournal(bool created);
  /// Records an entry whose cost is what the action took from the AP account.
  void Record(TJournalEntry entry, int accountBefore, bool free);

  const twertecontainer& catalog_;
  const TCatalogTables& tables_;
  const TNamenGenerator& names_;
  IDialogs& dialogs_;
  bool& freeInput_;
  std::unique_ptr<theld> hero_;
  bool modified_ = false;
  THeroChanges* changes_ = nullptr;
  bool noble_ = false;
  std::vector<std::string> skipped_;
  std::string path_;
  TJournal journal_;
};

}  // namespace ormel
