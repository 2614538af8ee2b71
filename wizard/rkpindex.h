#pragma once
// The template index daten\rkpindex.dat: built from the template folders, read by step 1.
#include <cstdint>
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class IDialogs;

/// One index entry: a race, culture or profession template as step 1 shows it.
struct TRKPInfo {
  std::string gruppe;
  std::string name;
  std::string variante;
  std::string datei;  ///< relative path as stored, with backslashes
  int32_t gp = 0;
  bool erstprofession = false;
  bool zeitintensiv = false;
  bool magie = false;
  bool halbelf = false;
  bool elf = false;
  bool zwerg = false;
  char zauberart = 0;
};

/// The three entry lists of step 1, in file order.
struct TRKPLists {
  std::vector<TRKPInfo> rassen;
  std::vector<TRKPInfo> kulturen;
  std::vector<TRKPInfo> professionen;
  void Clear() {
    rassen.clear();
    kulturen.clear();
    professionen.clear();
  }
};

/// The stored path of the index below the start directory.
inline constexpr const char* kIndexFile = "daten\\rkpindex.dat";

/// The file of an index entry's stored path below `startDir` (backslashes translated,
/// letter case and Windows-1252 spellings tolerated).
std::string TemplatePath(const std::string& startDir, const std::string& datei);

/// Category names: races and cultures, professions (index 0 to 5); "" outside.
std::string RaceCategoryName(int index);
std::string ProfessionCategoryName(int index);

/// Relative paths ("rassen\Elf\auelf.ra4") of every file with extension `ext` (without dot,
/// compared case-insensitively) below `startDir` + `folder`, sub-folders included. A folder that
/// cannot be read is named in `skipped`.
std::vector<std::string> CollectTemplateFiles(const std::string& startDir, const std::string& folder,
                                              const std::string& ext, std::vector<std::string>* skipped = nullptr);

/// The spell-casting letter of a profession from its automatic advantages: "N", "Z", "V" or "H".
char SpellcastingLetter(const std::vector<std::string>& autovn);

/// Every index line of the templates below `startDir`: races, cultures, professions, each kind
/// sorted. Templates that cannot be read are left out; their reasons go to `skipped`.
std::vector<std::string> BuildIndexLines(const std::string& startDir, std::vector<std::string>* skipped = nullptr);

/// Builds the index and writes `startDir` + daten\rkpindex.dat (through a temporary file).
/// Fails with a German reason when it cannot be written; templates left out go to `skipped`.
TStatus WriteIndex(const std::string& startDir, std::vector<std::string>* skipped = nullptr);

/// The main menu's "Index neu erzeugen": asks "Soll der Index neu erzeugt werden?" unless
/// `ask` is false, builds the index and tells "Der Index wurde erzeugt". False when the user
/// declined or the file could not be written (the reason then is shown). Asks and tells through `dialogs`.
bool RunIndexBuilder(IDialogs& dialogs, bool ask);

/// One index line into its list; fails, with the reason, for a line that is skipped.
TStatus ParseIndexLine(const std::string& line, TRKPLists& lists);

/// Appends the entries of an index file to the lists. Fails when the file cannot be opened.
/// Lines of an unknown kind or with too few fields are skipped; their reasons (file and line)
/// go to `skipped`.
TStatus ReadIndex(const std::string& path, TRKPLists& lists, std::vector<std::string>* skipped = nullptr);

/// Step 1's reading below `startDir`: the lists are cleared; in test mode test\rkpindex2.dat is
/// read first when it exists, then daten\rkpindex.dat. Fails when daten\rkpindex.dat cannot be
/// read. The skipped lines of both files go to `skipped`, and so does the reason when the test
/// index exists but cannot be read.
TStatus ReadStep1Index(const std::string& startDir, bool testMode, TRKPLists& lists,
                       std::vector<std::string>* skipped = nullptr);

}  // namespace ormel
