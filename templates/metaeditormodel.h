#pragma once
// The template editor's model: the one template being edited, what its panels show, and the
// editor's actions ("Neu", "Laden", "Speichern") with the checks before saving.
#include <memory>
#include <string>
#include <vector>

#include "base/status.h"
#include "base/textutil.h"
#include "rules/typ.h"

namespace ormel {

class IDialogs;
class twertecontainer;
struct TCatalogTables;

/// The eight panels of the template editor; the last three belong to one kind each.
enum class TMetaPanel {
  Modifikatoren,
  VorNachteile,
  Sonderfertigkeiten,
  Voraussetzungen,
  Zauber,
  Aussehen,
  Muttersprache,
  Professionsdetails
};

/// The bonus lists of a template that the bonus editor composes entry by entry.
enum class TMetaList { Modifikatoren, AutoVN, AutoSF, SFVerbilligt, Hauszauber, SonstigeZauber };

/// The texts of a template that the bonus editor composes as one text (identifiers joined by "|").
enum class TMetaText { Empfohlen, Ungeeignet, Wegfallend, Muttersprache, Muttersprache2, Zweitsprache };

/// One line of a code list as the editor shows it: a description, or the small spacer after it.
struct TMetaLine {
  std::string text;
  bool spacer = false;
};

/// What a file dialog of the editor is asked to show.
struct TFileRequest {
  std::string dir;       ///< the folder to start in (it exists)
  std::string fileName;  ///< the proposed file name (save only)
  std::string filter;    ///< Qt filter text, the current kind's first
  std::string suffix;    ///< default extension without dot (save only)
};

/// What the user answered to "save the changes first?".
enum class TSaveAnswer { Proceed, Save, Cancel };

/// The template editor's state: the template, the last chosen category, the visible panel and
/// whether the template was changed since it was made, loaded or saved.
class TMetaEditorModel {
 public:
  /// `startDir` is the folder the template folders lie in (ending in "/"); questions go to `dialogs`.
  TMetaEditorModel(const twertecontainer& catalog, const TCatalogTables& tables, std::string startDir,
                   IDialogs& dialogs);
  ~TMetaEditorModel();

  const TTyp& Template() const { return *template_; }
  bool Modified() const { return modified_; }

  // --- Fixed lists -------------------------------------------------------------------------
  static std::vector<std::string> KindNames();
  /// Race and culture categories for kinds 0 and 1, profession categories for kind 2.
  static std::vector<std::string> CategoryNames(int kind);
  /// "-", then "2" to "14".
  static std::vector<std::string> SOMaxEntries();
  /// "---", then the names of the tradition table.
  std::vector<std::string> TraditionEntries() const;
  /// The names of the mark table.
  std::vector<std::string> MarkEntries() const;

  // --- Head row ----------------------------------------------------------------------------
  void SetName(const std::string& text);
  void SetVariante(const std::string& text);
  /// Text that is not a whole number stores 0.
  void SetGPText(const std::string& text);
  std::string GPText() const { return IntToStr(template_->gp); }
  int Kind() const { return template_->typus; }
  /// Stores the kind; a visible panel of another kind gives way to the new kind's panel.
  void SetKind(int kind);
  /// The category list index of the template (-1 when it names no entry of its kind's list).
  int CategoryIndex() const;
  /// Stores the category and remembers it for "Neu".
  void SetCategory(int index);
  int LastCategory() const { return lastCategory_; }

  // --- Panels ------------------------------------------------------------------------------
  TMetaPanel Panel() const { return panel_; }
  /// Shows a panel; a kind's panel only for its own kind.
  void ShowPanel(TMetaPanel panel);
  /// The panel of the template's kind and the caption of its button.
  TMetaPanel KindPanel() const;
  static std::string PanelCaption(TMetaPanel panel);
  /// The start capital field and its label are there for professions only.
  bool StartCapitalVisible() const { return Kind() == kProfession; }

  // --- Lists composed in the bonus editor ------------------------------------------------------
  const TStrings& List(TMetaList which) const;
  void SetList(TMetaList which, const TStrings& entries);
  const std::string& Text(TMetaText which) const;
  void SetText(TMetaText which, const std::string& text);
  /// The bonus editor's mode for a list or text.
  static int BonusMode(TMetaList which);
  static int BonusMode(TMetaText which);
  /// Each code's description followed by a spacer line.
  std::vector<TMetaLine> CodeLines(TMetaList which) const;
  /// The identifiers of a text by display name, sorted.
  std::vector<std::string> NameLines(TMetaText which) const;
  /// Mother-tongue choices by description, second-language choices by display name, joined by
  /// " oder " ("---" when empty); dropped advantages by display name, joined by ", ".
  std::string ChoiceText(TMetaText which) const;

  // --- "Vorauss./Sonstiges" ------------------------------------------------------------------
  /// The prerequisites in their notation, for the prerequisite editor.
  std::string PrerequisiteNotation() const;
  /// The prerequisites as German text.
  std::string PrerequisiteText() const;
  /// Takes the prerequisite editor's notation.
  void SetPrerequisiteNotation(const std::string& notation);
  /// Index in SOMaxEntries(): 99 and more is "-", 2 to 14 their entry; -1 for anything else.
  int SOMaxIndex() const;
  /// "-" stores 99, entry k stores k + 1.
  void SetSOMaxIndex(int index);
  void SetStartkapital(const std::string& text);
  /// A mark is ticked when its code is one of the codes of the template's mark text.
  std::vector<bool> MarkTicks() const;
  /// Ticking or unticking rebuilds the mark text from all ticked marks, each followed by ",".
  void SetMarkTicked(int index, bool ticked);
  std::vector<std::string> SpecialRuleLines() const;
  void AddSpecialRule(const std::string& entry);
  void ReplaceSpecialRule(int index, const std::string& entry);
  void RemoveSpecialRule(int index);
  std::vector<std::string> CostChangeLines() const;
  void AddCostChange(const std::string& entry);
  void ReplaceCostChange(int index, const std::string& entry);
  void RemoveCostChange(int index);

  // --- "Aussehen" --------------------------------------------------------------------------
  TStrings HairLines() const;
  TStrings EyeLines() const;
  /// Reads a memo back; refused (the old table stays) with the memo's message.
  TStatus SetHairLines(const TStrings& lines);
  TStatus SetEyeLines(const TStrings& lines);
  /// False (nothing stored) when the text is no dice expression.
  bool SetHeight(const std::string& text);
  /// Text that is not a whole number stores 110.
  void SetWeightText(const std::string& text);
  std::string WeightText() const { return IntToStr(template_->gewichtsabzug); }
  void SetGestreift(bool on);

  // --- "Professionsdetails" ------------------------------------------------------------------
  void SetZeitintensiv(bool on);
  void SetErstprofession(bool on);
  /// Index in TraditionEntries(): the tradition whose code is the template's, else 0 ("---").
  int TraditionIndex() const;
  void SetTraditionIndex(int index);
  /// The belongings memo: one line each (a last line break gives no empty line).
  std::string BesitzText() const;
  void SetBesitzText(const std::string& text);

  // --- Actions -----------------------------------------------------------------------------
  /// Asks "Die Vorlage wurde verändert! Jetzt Speichern?" ("Ja", "Nein", "Abbruch") when the
  /// template was changed; Proceed without asking otherwise.
  TSaveAnswer AskSaveChanges() const;
  /// "Neu": a new empty template, with the category the user chose last.
  void New();
  /// The open dialog: the kind's folder, the three filters with the kind's first.
  TFileRequest OpenRequest() const;
  /// "Laden": reads the file into a new template, whose kind follows from the extension. A file
  /// that cannot be read leaves the current template as it was and gives the reason.
  TStatus Load(const std::string& path);
  /// Reads a recovery copy's template as Load does, marked as changed: the user decides where it
  /// is saved.
  TStatus LoadRecovered(const std::string& path);
  /// The checks before saving; the last failing one gives the message.
  TStatus Validate() const;
  /// The save dialog: the category's folder, the proposed name, the kind's filter and extension.
  TFileRequest SaveRequest() const;
  /// Writes the template file (the old file stays as it was when writing fails).
  TStatus Save(const std::string& path);

 private:
  TStrings& MutableList(TMetaList which);
  std::string& MutableText(TMetaText which);
  std::string Name(const std::string& code) const;
  void Changed() { modified_ = true; }
  template <class T>
  void Store(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Changed();
  }

  const twertecontainer& catalog_;
  const TCatalogTables& tables_;
  std::string startDir_;
  IDialogs& dialogs_;
  std::unique_ptr<TTyp> template_;
  int lastCategory_ = -1;
  TMetaPanel panel_ = TMetaPanel::Modifikatoren;
  bool modified_ = false;
};

/// The message of the question before a changed template is replaced or closed.
inline constexpr const char* kMsgTemplateChanged = "Die Vorlage wurde verändert! Jetzt Speichern?";

}  // namespace ormel
