#pragma once
// The bonus editor's model: composes the bonus list entries of a template from chosen targets,
// how the player chooses or distributes, a note, marks and counts, in the bonus-code grammar.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "base/textutil.h"
#include "rules/engineutil.h"
#include "rules/modprox.h"

namespace ormel {

class IDialogs;
class twertecontainer;
struct TCatalogTables;

/// The six modes of the bonus editor, one per kind of template list.
enum TBonusMode : int {
  kBonusModifikationen = 0,
  kBonusVorNachteile = 1,
  kBonusMuttersprache = 2,
  kBonusEmpfohlen = 3,
  kBonusSonderfertigkeiten = 4,
  kBonusKeinModus = 5,  ///< no mode yet: the choice side is built on the next showing
  kBonusZauber = 6,
};

/// How the player receives the values of an entry.
enum class TVerteilung {
  ProEigenschaft,  ///< "Werte pro Eigenschaft": each target carries its own value
  Werte,           ///< "Werte verteilen": values to give to targets of the player's choice
  Punkte,          ///< "Punkte verteilen": points to distribute
};

/// The field a failed check puts the focus on.
enum class TBonusField { None, Memo, Points, Elements };

/// What the representation choice answered: the representation's code (empty for the own one)
/// and the digit key pressed there (-1 for none).
struct TReprChoice {
  std::string code;
  int digit = -1;
};

/// The captions of the representation choice: "--- eigene ---", then the representation names.
std::vector<std::string> ReprChoiceCaptions(const TCatalogTables& tables);

/// The bonus editor's state: mode, choice side, the elements of the entry being composed, and the
/// finished entries.
class TBonusEditorModel {
 public:
  /// Asks for the representation of a granted spell; nothing when the dialog was closed.
  using TReprChooser = std::function<std::optional<TReprChoice>()>;

  /// Questions (values, details of advantages and special abilities) go to `dialogs`.
  TBonusEditorModel(const twertecontainer& catalog, const TCatalogTables& tables, IDialogs& dialogs);

  void SetReprChooser(TReprChooser chooser) { chooseRepr_ = std::move(chooser); }

  // --- Called by the template editor ----------------------------------------------------------
  void SetMode(int mode) { mode_ = mode; }
  int Mode() const { return mode_; }
  /// The choice side is rebuilt on the next showing even for the same mode.
  void ForceRebuild() { lastMode_ = kBonusKeinModus; }
  /// The entries of a list mode, or the one text of modes 2 and 3.
  void SetEntries(const TStrings& entries) { entries_ = entries; }
  void SetSingleText(const std::string& text) { entries_ = {text}; }
  const TStrings& Entries() const { return entries_; }
  const std::string& SingleText() const { return singleText_; }
  /// Prepares the editor for showing (see the window's showing).
  void Show();

  // --- What the window shows -------------------------------------------------------------------
  std::string Caption() const;
  bool SingleTextMode() const { return mode_ == kBonusMuttersprache || mode_ == kBonusEmpfohlen; }
  const std::vector<std::string>& Categories() const { return categories_; }
  bool CategoriesVisible() const;
  int Category() const { return category_; }
  /// The choice list, sorted.
  const std::vector<engine::TChoice>& Choices() const { return choices_; }
  TVerteilung Verteilung() const { return verteilung_; }
  /// The three distribution buttons, memo and points field can be used (modes 0 and 6).
  bool DistributionEnabled() const { return mode_ == kBonusModifikationen || mode_ == kBonusZauber; }
  bool MemoVisible() const { return DistributionEnabled() && verteilung_ == TVerteilung::Werte; }
  bool PointsVisible() const { return DistributionEnabled() && verteilung_ == TVerteilung::Punkte; }
  bool MaximumVisible() const;
  /// "Anzahl" in modes 1 and 4, else "Maximum".
  std::string MaximumLabel() const;
  /// Index in "-", "1" ... "10".
  int MaximumIndex() const { return maximum_; }
  bool UndOderEnabled() const { return mode_ == kBonusVorNachteile || mode_ == kBonusSonderfertigkeiten; }
  bool Und() const { return und_; }
  bool VerdraengungEnabled() const { return DistributionEnabled(); }
  bool Verdraengung() const { return verdraengung_; }
  bool LeittalentVisible() const;
  bool Leittalent() const { return leittalent_; }
  const TStrings& MemoLines() const { return memo_; }
  const std::string& PointsText() const { return points_; }
  const std::string& Note() const { return note_; }
  /// The elements of the entry being composed, as listed.
  const std::vector<std::string>& ElementLines() const { return elementLines_; }
  const std::vector<Tbonus>& Elements() const { return elements_; }
  /// The finished entries by description (not shown in modes 2 and 3).
  std::vector<std::string> EntryLines() const;
  int SelectedEntry() const { return selected_; }
  /// Where the focus goes after adding a target or after a failed check.
  TBonusField Focus() const { return focus_; }

  // --- The user's actions ----------------------------------------------------------------------
  void SetCategory(int index);
  void SetVerteilung(TVerteilung v);
  void SetMaximumIndex(int index) { maximum_ = index >= 0 && index <= 10 ? index : 0; }
  void SetUnd(bool on) { und_ = on; }
  void SetVerdraengung(bool on) { verdraengung_ = on; }
  void SetLeittalent(bool on) { leittalent_ = on; }
  void SetMemoLines(const TStrings& lines) { memo_ = lines; }
  void SetPointsText(const std::string& text) { points_ = text; }
  void SetNote(const std::string& text) { note_ = text; }
  /// Double click on a choice line: asks for what the target needs and adds it. Fails (nothing
  /// added) when a value or a detail was declined.
  TStatus AddTarget(int choice);
  /// Double click on the element list.
  void RemoveElement(int index);
  /// The entry text of the elements being composed; fails with the check's message.
  TResult<std::string> BuildEntry();
  /// "In untere Liste übernehmen >>".
  TStatus FinishEntry();
  /// Click on the lower list: the entry is loaded for editing.
  void LoadEntry(int index);
  /// "Neu".
  void New();
  /// Double click or Delete on the lower list.
  void RemoveEntry(int index);
  /// "OK": the entry being composed is finished first; a failed check keeps the dialog open.
  TStatus Ok();

 private:
  void BuildChoices();
  void LoadText(const std::string& text);
  void ClearComposing();
  void AppendElement(Tbonus element);
  std::string ElementLine(const Tbonus& element, bool first) const;
  std::string Describe(const std::string& entry) const;
  /// "Bonus": the typed value; declined on "Abbruch", refused for no number or 0.
  TResult<int> AskValue();

  const twertecontainer& catalog_;
  const TCatalogTables& tables_;
  IDialogs& dialogs_;
  TReprChooser chooseRepr_;
  int mode_ = kBonusModifikationen;
  int lastMode_ = kBonusKeinModus;
  TStrings entries_;
  std::string singleText_;
  std::vector<std::string> categories_;
  int category_ = -1;
  std::vector<engine::TChoice> choices_;
  TVerteilung verteilung_ = TVerteilung::Werte;
  int maximum_ = 0;
  bool und_ = false;
  bool verdraengung_ = false;
  bool leittalent_ = false;
  TStrings memo_;
  std::string points_;
  std::string note_;
  std::vector<Tbonus> elements_;
  std::vector<std::string> elementLines_;
  int selected_ = -1;
  TBonusField focus_ = TBonusField::None;
};

inline constexpr const char* kMsgValueMissing = "Ein Wert muss mindestens eingetragen sein";
inline constexpr const char* kMsgPointsMissing = "Die Punkte fehlen";
inline constexpr const char* kMsgNoElement = "Eine Eintrag muss mindestens gewählt werden";

}  // namespace ormel
