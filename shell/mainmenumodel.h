#pragma once
// TMainMenuModel: what the main menu (Thauptmenue) shows and what each of its entries does, in
// steps the program's assembly carries out.
#include <string>

namespace ormel {

class IDialogs;

/// The entries of the main menu. The information line under them opens the template editor too.
enum class TMenuEntry { MetaEditor, Heldenerschaffung, HeldenEditor, IndexNeu, Farbschema, Beenden };

/// What choosing an entry comes to.
enum class TMenuAction {
  None,                     ///< nothing (declined, or the entry has nothing to do in this program)
  ShowTemplateEditor,       ///< show the template editor; the menu hides
  ShowStep1,                ///< show step 1 of the creation; the menu hides when it is shown
  BuildIndexThenShowStep1,  ///< build the template index without asking, then as ShowStep1
  OpenHero,                 ///< choose a hero file in HeroFolder() and open it in the editor
  RebuildIndex,             ///< rebuild the template index (which asks itself first)
  EditSchemes,              ///< the menu hides while the colour-scheme editor is shown modally
  Quit,                     ///< close the menu, which ends the program
};

/// The state of the main menu: the start directory in use and the entries the program offers.
class TMainMenuModel {
 public:
  /// `startDir` is the run-wide start directory (read at each showing); `home` the user's home
  /// folder, shown as "~".
  TMainMenuModel(const std::string& startDir, std::string home);

  /// "V 4.01": the program version with a "." as decimal mark.
  static std::string VersionText();
  /// The start directory as the user knows it: without a final "/", the home folder as "~".
  std::string StartDirShown() const;
  /// The information line before the folder: "Startverzeichnis: ".
  static std::string StartDirPrefix() { return "Startverzeichnis: "; }
  /// The tooltip of the information line, with the whole path.
  std::string StartDirHint() const;
  /// Where the hero file is chosen: "helden" of the start directory.
  std::string HeroFolder() const;

  /// Which entries the program can carry out (an entry without it does nothing); all are
  /// available until told otherwise.
  void SetAvailable(TMenuEntry entry, bool available);
  bool Available(TMenuEntry entry) const;

  /// What choosing the entry does. "Heldenerschaffung" without a template index asks first whether
  /// to build it; declining does nothing.
  TMenuAction Choose(TMenuEntry entry, IDialogs& dialogs) const;

 private:
  std::string Folder() const;

  const std::string& startDir_;
  std::string home_;
  unsigned available_ = ~0u;
};

/// The question before the creation when the template index is missing.
inline constexpr const char* kMsgIndexMissing = "Der Index muss neu erzeugt werden! Soll das jetzt geschehen?";

}  // namespace ormel
