/*
 * Turns the folders of template files into a text index with one "$"-separated line per template,
 * and reads such an index back into the lists of races, cultures and professions. Writing runs
 * from CollectTemplateFiles through BuildIndexLines to WriteIndex; reading runs from
 * ReadStep1Index through ReadIndex to ParseIndexLine. BuildIndexLines and ParseIndexLine share the
 * field order and have to change together. A template that fails to load or a malformed line costs
 * only itself: its reason goes to `skipped`, which may be null, and the work goes on.
 */
#include "wizard/rkpindex.h"

#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "base/dialogs.h"
#include "base/encoding.h"
#include "base/paths.h"
#include "base/runwide.h"
#include "base/safefile.h"
#include "base/sortkey.h"
#include "base/textfile.h"
#include "base/textutil.h"
#include "rules/recordreader.h"
#include "rules/typ.h"

namespace ormel {
namespace {

// The position is the category number stored in templates and index lines, so reordering would
// rename existing groups. The lookups below check against the fixed length of 6.
const char* const kRaceCategories[] = {"Mensch", "Zwerg", "Elf", "Ork", "Goblin", "Achaz"};
const char* const kProfessionCategories[] = {"Kampf",        "Reise & Wildnis", "Handwerk",
                                             "Gesellschaft", "Magie",           "Elfisch"};

// Carries two paths: `dir` with "/" for the file system and `relative` with "\" for the index. The
// file Elf/a.ra4 under "rassen" is listed as "rassen\Elf\a.ra4".
void Walk(const std::string& dir, const std::string& relative, const std::string& ext, std::vector<std::string>& out,
          std::set<std::pair<dev_t, ino_t>>& seen, std::vector<std::string>* skipped) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return;
  // A folder reached twice (through a link back up the tree) is walked once.
  if (!seen.insert({st.st_dev, st.st_ino}).second) return;
  std::vector<std::string> names;
  int error = 0;
  if (!TryListDir(dir, names, error) && skipped) {
    // The templates in a folder that cannot be read are missing from the index: say so.
    skipped->push_back("Der Ordner " + relative + " konnte nicht gelesen werden (" + GermanSystemReason(error) +
                       "); seine Vorlagen fehlen im Index.");
  }
  // Sorting makes the result independent of the order in which the file system lists names.
  std::sort(names.begin(), names.end());
  for (const auto& name : names) {
    std::string full = dir + "/" + name;
    // Folders are tested first, so one whose name carries the template extension is walked and not
    // listed as a template.
    if (DirExists(full)) {
      Walk(full, relative + "\\" + name, ext, out, seen, skipped);
    } else if (HasExtension(name, ext)) {
      out.push_back(relative + "\\" + name);
    }
  }
}

const char* Bit(bool b) { return b ? "1" : "0"; }

// The sort is stable, so lines with equal keys keep the order in which the folders were walked.
void SortLines(std::vector<std::string>& lines) {
  std::stable_sort(lines.begin(), lines.end(),
                   [](const std::string& a, const std::string& b) { return IndexSortKey(a) < IndexSortKey(b); });
}

std::string CategoryName(int index, bool profession) {
  std::string name = profession ? ProfessionCategoryName(index) : RaceCategoryName(index);
  // A category without a name in the table still gets a group, so that its templates can be chosen.
  return name.empty() ? "Kategorie " + IntToStr(index) : name;
}

}  // namespace

std::string TemplatePath(const std::string& startDir, const std::string& datei) {
  return ResolveExisting(JoinPath(startDir, datei));
}

std::string RaceCategoryName(int index) { return index >= 0 && index < 6 ? kRaceCategories[index] : ""; }
std::string ProfessionCategoryName(int index) { return index >= 0 && index < 6 ? kProfessionCategories[index] : ""; }

// A missing folder gives an empty list and no message in `skipped`.
std::vector<std::string> CollectTemplateFiles(const std::string& startDir, const std::string& folder,
                                              const std::string& ext, std::vector<std::string>* skipped) {
  std::vector<std::string> out;
  std::set<std::pair<dev_t, ino_t>> seen;
  std::string dir = ResolveExisting(JoinPath(startDir, folder));
  if (DirExists(dir)) Walk(dir, folder, ext, out, seen, skipped);
  return out;
}

// The last matching entry wins: "V_VOZ" followed by "V_HLZ" gives 'H', the reverse order gives
// 'Z'. Without a match it stays 'N', which ParseIndexLine also takes for an empty field.
char SpellcastingLetter(const std::vector<std::string>& autovn) {
  char letter = 'N';
  for (const auto& entry : autovn) {
    if (Contains(entry, "V_VOZ")) letter = 'Z';
    if (Contains(entry, "V_VIZ")) letter = 'V';
    if (Contains(entry, "V_HLZ")) letter = 'H';
  }
  return letter;
}

// Each kind is sorted by itself, so the index holds all "r" lines, then all "k" lines, then all
// "p" lines.
std::vector<std::string> BuildIndexLines(const std::string& startDir, std::vector<std::string>* skipped) {
  struct Kind {
    const char* folder;
    const char* ext;
    char letter;
  } kinds[] = {{"rassen", "ra4", 'r'}, {"kulturen", "ku4", 'k'}, {"professionen", "pr4", 'p'}};
  std::vector<std::string> all;
  for (const auto& kind : kinds) {
    std::vector<std::string> lines;
    for (const auto& rel : CollectTemplateFiles(startDir, kind.folder, kind.ext, skipped)) {
      TTyp t;
      if (TStatus loaded = t.LoadTemplate(TemplatePath(startDir, rel)); !loaded) {
        if (skipped) skipped->push_back(loaded.Reason());
        continue;
      }
      // A "$" inside one of these texts would shift every later field when the line is split
      // again.
      if (Contains(t.name, "$") || Contains(t.variante, "$") || Contains(rel, "$")) {
        if (skipped)
          skipped->push_back("Die Vorlage " + rel + " wurde übergangen: Name, Variante oder Pfad enthält \"$\".");
        continue;
      }
      // These six fields are common to all kinds. Races add three, cultures one and professions
      // five, which gives the 9, 7 and 11 fields that ParseIndexLine demands.
      std::string line = std::string(1, kind.letter) + "$" + IntToStr(t.kategorie) + "$" + OneLine(t.name) + "$" +
                         OneLine(t.variante) + "$" + rel + "$" + IntToStr(t.gp);
      if (kind.letter == 'r') {
        // These marks come from the path, folder names included, and not from the template's
        // content; moving or renaming a file can change them.
        line += std::string("$") + Bit(Contains(rel, "Elf")) + "$" + Bit(Contains(rel, "Halbelf")) + "$" +
                Bit(Contains(rel, "Zwerg"));
      } else if (kind.letter == 'k') {
        line += std::string("$") + Bit(Contains(rel, "Elf"));
      } else {
        // The second mark is also set by cost alone: 16 GP sets it, 15 GP leaves it to the
        // template's own flag.
        line += std::string("$") + Bit(t.erstprofession) + "$" + Bit(t.zeitintensiv || t.gp > 15) + "$" +
                Bit(Contains(rel, "Magie")) + "$" + Bit(Contains(rel, "Elf")) + "$" + SpellcastingLetter(t.autovn);
      }
      lines.push_back(line);
    }
    SortLines(lines);
    all.insert(all.end(), lines.begin(), lines.end());
  }
  return all;
}

// The lines are complete before anything is saved, so `skipped` is filled even when saving fails.
TStatus WriteIndex(const std::string& startDir, std::vector<std::string>* skipped) {
  TLineWriter w;
  for (const auto& line : BuildIndexLines(startDir, skipped)) w.Add(line);
  return w.Save(ResolveExisting(JoinPath(startDir, kIndexFile)));
}

// False means declined or not written. True means the index was written, even if templates were
// left out. With `ask` false the opening question is dropped, but the result is still shown.
bool RunIndexBuilder(IDialogs& dialogs, bool ask) {
  if (ask && dialogs.Ask("Soll der Index neu erzeugt werden?", kJaNein, 0) != kResYes) return false;
  std::vector<std::string> skipped;
  if (TStatus written = WriteIndex(RunWide().StartDir, &skipped); !written) {
    dialogs.Ask(written.Reason(), kBtnOK, 0);
    return false;
  }
  // Templates that could not be read are missing from the index: the user learns which.
  std::string text = "Der Index wurde erzeugt";
  if (!skipped.empty()) {
    text += ", ohne diese Vorlagen:";
    for (const auto& s : skipped) text += "\n" + s;
  }
  dialogs.Ask(text, kBtnOK, 0);
  return true;
}

// `lists` is touched only after every check has passed, so a failed line adds nothing, not even a
// partial entry.
TStatus ParseIndexLine(const std::string& line, TRKPLists& lists) {
  TStrings f = Split(line, '$');
  if (f.empty()) return TStatus::Fail("leere Zeile");
  const std::string& kind = f[0];
  size_t want = kind == "r" ? 9 : kind == "k" ? 7 : kind == "p" ? 11 : 0;
  if (want == 0) return TStatus::Fail("unbekannte Art \"" + kind + "\" (erwartet \"r\", \"k\" oder \"p\")");
  // Only too few fields are refused; surplus ones at the end are ignored.
  if (f.size() < want)
    return TStatus::Fail("zu wenige Felder (" + IntToStr(static_cast<long long>(f.size())) + " statt " +
                         IntToStr(static_cast<long long>(want)) + ")");
  int category = 0;
  std::string why;
  if (!ParseFileInt(f[1], category, &why)) {
    // A number too large or too small gets its own reason, so that the message does not call it
    // "keine Zahl".
    if (IsOutOfRangeNumber(f[1])) return TStatus::Fail("die Kategorie: " + why);
    return TStatus::Fail("die Kategorie \"" + f[1] + "\" ist keine Zahl");
  }
  int gp = 0;
  if (!ParseFileInt(f[5], gp, &why)) {
    if (IsOutOfRangeNumber(f[5])) return TStatus::Fail("die GP-Kosten: " + why);
    return TStatus::Fail("die GP-Kosten \"" + f[5] + "\" sind keine Zahl");
  }
  TRKPInfo info;
  // The entry keeps the group's name, not its number; category 6, one past the table, becomes
  // "Kategorie 6".
  info.gruppe = CategoryName(category, kind == "p");
  info.name = f[2];
  info.variante = f[3];
  info.datei = f[4];
  info.gp = gp;
  if (kind == "r") {
    info.elf = f[6] == "1";
    info.halbelf = f[7] == "1";
    info.zwerg = f[8] == "1";
    lists.rassen.push_back(info);
  } else if (kind == "k") {
    info.elf = f[6] == "1";
    lists.kulturen.push_back(info);
  } else {
    info.erstprofession = f[6] == "1";
    info.zeitintensiv = f[7] == "1";
    info.magie = f[8] == "1";
    info.elf = f[9] == "1";
    // Only the first character counts.
    info.zauberart = f[10].empty() ? 'N' : f[10][0];
    lists.professionen.push_back(info);
  }
  return TStatus::Ok();
}

// Appends to `lists` without clearing them, which lets ReadStep1Index combine two files. It fails
// only when the file cannot be read; bad lines still end in Ok and, with a null `skipped`, go
// unreported.
TStatus ReadIndex(const std::string& path, TRKPLists& lists, std::vector<std::string>* skipped) {
  std::vector<std::string> lines;
  if (TStatus read = ReadLines(path, lines); !read) {
    const std::string message = "Die Indexdatei \"" + BaseName(path) + "\" konnte nicht geöffnet werden";
    if (!PathExists(path)) return TStatus::Fail(message + ".");
    return TStatus::Fail(message + ": " + ReadFailureReason(read) + ".");
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    TStatus parsed = ParseIndexLine(lines[i], lists);
    if (!parsed && skipped)
      skipped->push_back("Fehler beim Einlesen von " + BaseName(path) + " in Zeile " +
                         IntToStr(static_cast<long long>(i + 1)) + ": " + parsed.Reason());
  }
  return TStatus::Ok();
}

// The lists are cleared once, before both reads, so in test mode the test entries stand ahead of
// the main ones. The returned status is that of the main index alone; if it fails, test entries
// may already be in `lists`.
TStatus ReadStep1Index(const std::string& startDir, bool testMode, TRKPLists& lists,
                       std::vector<std::string>* skipped) {
  lists.Clear();
  if (testMode) {
    std::string test = ResolveExisting(JoinPath(startDir, "test\\rkpindex2.dat"));
    // The test index is an extra: one that cannot be read leaves the step with the main index,
    // and its reason goes with the skipped lines.
    if (FileExists(test)) {
      if (TStatus read = ReadIndex(test, lists, skipped); !read && skipped) skipped->push_back(read.Reason());
    }
  }
  return ReadIndex(ResolveExisting(JoinPath(startDir, kIndexFile)), lists, skipped);
}

}  // namespace ormel
