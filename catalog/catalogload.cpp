#include "catalog/catalogload.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "base/dialogs.h"
#include "base/paths.h"
#include "base/runwide.h"
#include "base/safefile.h"
#include "base/textfile.h"
#include "base/textutil.h"
#include "catalog/fields.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"

namespace ormel {
namespace {

// The message of the cost table names the file the user has to open.
const char* const kSktMessage = "In der Datei \"skt.dat\" ist ein Fehler aufgetreten";

bool IsComment(const std::string& line, bool doubleSlash) {
  if (doubleSlash) return line.size() >= 2 && line[0] == '/' && line[1] == '/';
  return !line.empty() && line[0] == '/';
}

// One load run: opens files, reports and collects.
class TLoader {
 public:
  TLoader(twertecontainer& catalog, IDialogs& dialogs, TLoadDiagnostics* diag)
      : catalog(catalog), dialogs(dialogs), diag_(diag) {}

  /// The catalog being filled and where bad lines are reported.
  twertecontainer& catalog;
  IDialogs& dialogs;

  /// Opens a catalog file; a failure names the file and where it was looked for.
  TStatus Open(TLineReader& in, const std::string& file) {
    std::string path = DataPath("daten\\" + file);
    // Only a regular file is read: a folder, a FIFO or a device of that name is no catalog file.
    TStatus opened = in.Open(path);
    if (opened) {
      if (in.Utf8() && diag_) diag_->utf8Files.push_back(file);
      return TStatus::Ok();
    }
    if (diag_) {
      if (diag_->missingFile.empty()) diag_->missingFile = file;
      diag_->missingFiles.push_back(file);
    }
    // A file that is there but cannot be read says why.
    const std::string why = PathExists(path) ? ": " + ReadFailureReason(opened) : std::string();
    return TStatus::Fail("Die Katalogdatei \"" + file + "\" konnte nicht geöffnet werden (gesucht als \"" + path +
                         "\")" + why + ". Ohne den vollständigen Regelkatalog kann Ormel nicht starten.");
  }

  /// A bad line; `silent` when no message of the program names it.
  void Issue(const std::string& file, int line, const std::string& reason, bool silent = false) {
    if (diag_) diag_->issues.push_back({file, line, reason, silent});
  }
  /// The one bad line of a file that its message names, collected as silent before.
  void Reported(const std::string& file, int line) {
    if (!diag_) return;
    for (TLoadIssue& i : diag_->issues)
      if (i.file == file && i.line == line) i.silent = false;
  }
  /// A file with data lines of which not one gave an item, in the files whose bad lines are
  /// dropped without a message: the program would run without any item of that file and not say
  /// why. (The other files name their bad lines anyway.)
  void CheckYield(const std::string& file, int dataLines, int items) {
    if (dataLines > 0 && items == 0) {
      dialogs.Error("Die Katalogdatei \"" + file + "\" enthält Datenzeilen, aber keinen einzigen gültigen Eintrag.");
    }
  }
  /// An item whose prerequisite the parser could not take as a tree: it is never met, so the
  /// item can never be chosen. Each is a bad line of its own; one message per file names the first.
  void CheckPrerequisite(const std::string& file, int line, const std::string& name, const TVoraussetzung* p) {
    if (!p || !p->Rejected()) return;
    std::string why;
    for (const std::string& w : p->Warnings()) why += (why.empty() ? "" : "; ") + w;
    Issue(file, line, "Die Voraussetzung von \"" + name + "\" kann nicht gelesen werden (" + why + ")");
    PrerequisiteIssue& seen = prerequisites_[file];
    if (seen.count++ == 0)
      seen.first = "\"" + file + "\" in Zeile " + std::to_string(line) + ": Die Voraussetzung von \"" + name +
                   "\" kann nicht gelesen werden (" + why + ")";
  }
  /// The message of the unreadable prerequisites of `file`, after the file is read.
  void ReportPrerequisites(const std::string& file) {
    auto it = prerequisites_.find(file);
    if (it == prerequisites_.end()) return;
    std::string text = "Fehler beim Einlesen von " + it->second.first + "; sie gilt nie als erfüllt.";
    if (it->second.count > 1)
      text += " Ebenso bei " + std::to_string(it->second.count - 1) + " weiteren Einträgen dieser Datei.";
    dialogs.Error(text);
    prerequisites_.erase(it);
  }
  bool collecting() const { return diag_ != nullptr; }
  bool goOnPastMissing() const { return diag_ != nullptr && !diag_->stopAtMissingFile; }

 private:
  struct PrerequisiteIssue {
    int count = 0;
    std::string first;
  };
  TLoadDiagnostics* diag_;
  std::map<std::string, PrerequisiteIssue> prerequisites_;
};

std::string At(const char* prefix, int line) { return std::string(prefix) + std::to_string(line); }

// "rituale.dat": group lines, rituals; an empty line is reported at once, a bad ritual skipped.
TStatus LoadRituals(TLoader& L) {
  TLineReader in;
  ORMEL_RETURN_IF_FAILED(L.Open(in, "rituale.dat"));
  TCatalogTables& t = Tables();
  t.ritualGroups.clear();
  t.ritualGroupTexts.clear();
  auto item = std::make_unique<TSF>();
  int dataLines = 0, items = 0;
  bool told = false;
  std::string line;
  while (in.Next(line)) {
    int n = in.LineNumber();
    if (IsComment(line, false)) continue;
    if (line.empty()) {
      L.dialogs.Error(At("Fehler beim Einlesen von rituale.dat in Zeile ", n));
      L.Issue("rituale.dat", n, "leere Zeile");
      told = true;
      continue;
    }
    ++dataLines;
    if (line[0] == '=') {
      TStrings f = Split(line, '\\');
      t.ritualGroups.push_back(f.empty() ? std::string() : f[0].substr(1));
      t.ritualGroupTexts.push_back(f.size() > 1 ? f[1] : std::string());
      ++items;
      continue;
    }
    if (TStatus read = item->ReadLine(line, nullptr, 0)) {
      L.CheckPrerequisite("rituale.dat", n, item->name, item->prerequisite.get());
      L.catalog.sf.Add(std::move(item));
      item = std::make_unique<TSF>();
      ++items;
    } else {
      L.Issue("rituale.dat", n, read.Reason(), true);
    }
  }
  L.ReportPrerequisites("rituale.dat");
  if (!told) L.CheckYield("rituale.dat", dataLines, items);
  return TStatus::Ok();
}

// The four small tables of code and name (and feature class): every line gives a row; a short
// line (an empty one in the files that do not skip them) keeps what it has and is reported at once.
template <class Row>
TStatus LoadTable(TLoader& L, const std::string& file, const char* message, char sep, bool skipEmpty, int columns,
                  std::vector<Row>& table, const std::function<bool(Row&, const TStrings&)>& fill) {
  TLineReader in;
  ORMEL_RETURN_IF_FAILED(L.Open(in, file));
  table.clear();
  std::string line;
  while (in.Next(line)) {
    int n = in.LineNumber();
    if (IsComment(line, false)) continue;
    if (skipEmpty && line.empty()) continue;
    TStrings f = Split(line, sep);
    table.emplace_back();
    bool good = fill(table.back(), f);
    if (static_cast<int>(f.size()) < columns || !good) {
      L.dialogs.Error(At(message, n));
      if (f.empty()) {
        L.Issue(file, n, "leere Zeile");
      } else if (static_cast<int>(f.size()) < columns) {
        L.Issue(file, n, "zu wenige Felder (" + std::to_string(f.size()) + " statt " + std::to_string(columns) + ")");
      } else {
        int32_t unused = 0;
        L.Issue(file, n, TFields(line, sep).Int(columns, unused).Reason());
      }
    }
  }
  return TStatus::Ok();
}

TStatus LoadMarkTable(TLoader& L, const std::string& file, const char* message, std::vector<TMarke>& table,
                      char sep = '\\', bool skipEmpty = false) {
  return LoadTable<TMarke>(L, file, message, sep, skipEmpty, 2, table, [](TMarke& r, const TStrings& f) {
    if (!f.empty()) r.code = f[0];
    if (f.size() > 1) r.name = f[1];
    return true;
  });
}

// Item files whose bad lines are skipped silently ("vn.dat", "manöver.dat").
template <class Item>
TStatus LoadSilent(TLoader& L, const std::string& file, bool skipEmpty, TOBContainer& list) {
  TLineReader in;
  ORMEL_RETURN_IF_FAILED(L.Open(in, file));
  auto item = std::make_unique<Item>();
  int dataLines = 0, items = 0;
  std::string line;
  while (in.Next(line)) {
    int n = in.LineNumber();
    if (IsComment(line, false)) continue;
    if (skipEmpty && line.empty()) continue;
    ++dataLines;
    if (TStatus read = item->ReadLine(line, nullptr, 0)) {
      list.Add(std::move(item));
      item = std::make_unique<Item>();
      ++items;
    } else {
      L.Issue(file, n, read.Reason(), true);
    }
  }
  L.CheckYield(file, dataLines, items);
  return TStatus::Ok();
}

// "vertraute.dat": only complete rows are taken; one message names the last bad line.
TStatus LoadFamiliars(TLoader& L) {
  TLineReader in;
  ORMEL_RETURN_IF_FAILED(L.Open(in, "vertraute.dat"));
  auto& table = Tables().vertraute;
  table.clear();
  int lastBad = 0;
  std::string line;
  while (in.Next(line)) {
    int n = in.LineNumber();
    if (line.empty() || IsComment(line, false)) continue;
    TStrings f = Split(line, '\\');
    TVertrauter row;
    int gp = 0, number = 0;
    std::string reason;
    if (f.size() < 4) {
      reason = "zu wenige Felder (" + std::to_string(f.size()) + " statt 4)";
    } else if (TStatus field = TFields(line, '\\').Int(3, gp); !field) {
      reason = field.Reason();
    } else if (TStatus field = TFields(line, '\\').Int(4, number); !field) {
      reason = field.Reason();
    }
    if (!reason.empty()) {
      lastBad = n;
      L.Issue("vertraute.dat", n, reason, true);
      continue;
    }
    table.push_back({f[0], f[1], gp, number});
  }
  if (lastBad) {
    L.dialogs.Error(At("Fehler beim Lesen von vertraute.dat in Zeile ", lastBad));
    L.Reported("vertraute.dat", lastBad);
  }
  return TStatus::Ok();
}

// "talente.dat", "sprachen.dat", "schriften.dat": reading stops at the first bad line, which is
// reported after the file. With diagnostics the rest is checked, without loading it.
TStatus LoadTalents(TLoader& L, const std::string& file) {
  TLineReader in;
  ORMEL_RETURN_IF_FAILED(L.Open(in, file));
  auto item = std::make_unique<TTalent>();
  int bad = 0;
  std::string line;
  while (in.Next(line)) {
    int n = in.LineNumber();
    if (line.empty() || IsComment(line, true)) continue;
    if (bad) {
      TTalent scratch;
      if (TStatus read = scratch.ReadLine(line, nullptr, 0); !read) L.Issue(file, n, read.Reason(), true);
      continue;
    }
    if (TStatus read = item->ReadLine(line, nullptr, 0)) {
      L.CheckPrerequisite(file, n, item->name, item->prerequisite.get());
      L.catalog.talente.Add(std::move(item));
      item = std::make_unique<TTalent>();
    } else {
      bad = n;
      L.Issue(file, n, read.Reason());
      if (!L.collecting()) break;
    }
  }
  L.ReportPrerequisites(file);
  if (bad) L.dialogs.Error("Fehler beim Einlesen von \"" + file + "\" in Zeile " + std::to_string(bad));
  return TStatus::Ok();
}

// "sf.dat": every good line is taken; one message names the last bad line.
TStatus LoadAbilities(TLoader& L) {
  TLineReader in;
  ORMEL_RETURN_IF_FAILED(L.Open(in, "sf.dat"));
  auto item = std::make_unique<TSF>();
  int lastBad = 0;
  std::string line;
  while (in.Next(line)) {
    int n = in.LineNumber();
    if (line.empty() || IsComment(line, true)) continue;
    if (TStatus read = item->ReadLine(line, nullptr, 0)) {
      L.CheckPrerequisite("sf.dat", n, item->name, item->prerequisite.get());
      L.catalog.sf.Add(std::move(item));
      item = std::make_unique<TSF>();
    } else {
      lastBad = n;
      L.Issue("sf.dat", n, read.Reason(), true);
    }
  }
  L.ReportPrerequisites("sf.dat");
  if (lastBad) {
    L.dialogs.Error("Fehler beim Einlesen von \"sf.dat\" in Zeile " + std::to_string(lastBad));
    L.Reported("sf.dat", lastBad);
  }
  return TStatus::Ok();
}

// One cell of the cost table: "," and "." both serve as the decimal separator. The costs are
// added up in whole numbers, so a cell beyond the range of numbers from files is refused too;
// `outside` tells that case apart from a text that is no number.
bool ParseCost(std::string text, double& value, bool& outside) {
  outside = false;
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  if (first == last) return false;
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (end != last || (ec == std::errc() && std::isnan(value))) return false;
  outside = ec == std::errc::result_out_of_range || (ec == std::errc() && !(std::fabs(value) <= kFileNumberLimit));
  return ec == std::errc() && !outside;
}

// "skt.dat": nine lines, one per cost column; the first cell that is not a number stops the file
// with one message through the message dialog.
TStatus LoadCostTable(TLoader& L) {
  TLineReader in;
  ORMEL_RETURN_IF_FAILED(L.Open(in, "skt.dat"));
  auto& skt = Tables().skt;
  skt = {};
  bool stopped = false;
  for (int column = 0; column < 9; ++column) {
    std::string line;
    if (!in.Next(line)) line.clear();  // past the end a line reads as empty
    TStrings f = Split(line, ';');
    for (size_t r = 0; r < f.size() && r < 32; ++r) {
      double v = 0;
      bool outside = false;
      if (!ParseCost(f[r], v, outside)) {
        const std::string field = "Feld " + std::to_string(r + 1);
        L.Issue("skt.dat", column + 1,
                outside ? field + ": die Zahl " + f[r] + " liegt außerhalb des erlaubten Bereichs " + FileNumberRange()
                        : field + " ist keine Zahl: \"" + f[r] + "\"",
                stopped);
        if (!stopped) {
          stopped = true;
          L.dialogs.Ask(kSktMessage, kBtnOK, 0);
        }
        break;
      }
      if (!stopped) skt[column][r] = v;
    }
    if (stopped && !L.collecting()) break;
  }
  return TStatus::Ok();
}

// "zauber.dat": every line but comments goes to a spell, empty ones too; each bad line is
// reported at once.
TStatus LoadSpells(TLoader& L) {
  TLineReader in;
  ORMEL_RETURN_IF_FAILED(L.Open(in, "zauber.dat"));
  auto item = std::make_unique<TZauber>();
  std::string line;
  while (in.Next(line)) {
    int n = in.LineNumber();
    if (IsComment(line, false)) continue;
    if (TStatus read = item->ReadLine(line, nullptr, 0)) {
      L.catalog.zauber.Add(std::move(item));
      item = std::make_unique<TZauber>();
    } else {
      L.dialogs.Error(At("Fehler beim Einlesen von zauber.dat in Zeile ", n));
      L.Issue("zauber.dat", n, read.Reason());
    }
  }
  return TStatus::Ok();
}

TStatus LoadAll(TLoader& L) {
  TCatalogTables& t = Tables();
  auto merkmal = [](TMerkmal& r, const TStrings& f) {
    if (!f.empty()) r.code = f[0];
    if (f.size() > 1) r.name = f[1];
    if (f.size() > 2) {
      int v = 0;
      if (!ParseFileInt(f[2], v)) return false;
      r.number = v;
    }
    return true;
  };
  auto waffe = [](TWaffe& r, const TStrings& f) {
    if (!f.empty()) r.code = f[0];
    if (f.size() > 1) r.name = f[1];
    if (f.size() > 2) r.talents = f[2];
    return true;
  };
  // The files in load order (see CatalogFiles).
  const std::vector<std::function<TStatus()>> files = {
      [&] { return LoadRituals(L); },
      [&] {
        return LoadMarkTable(L, "traditionen.dat", "Fehler beim Einlesen von traditionen.dat in Zeile ", t.traditionen);
      },
      [&] { return LoadMarkTable(L, "marken.dat", "Fehler beim Einlesen von marken.dat in Zeile ", t.marken); },
      [&] { return LoadMarkTable(L, "repr.dat", "Fehler beim Einlesen von repr.dat in Zeile ", t.repr); },
      [&] {
        return LoadTable<TMerkmal>(L, "merkmale.dat", "Fehler beim Einlesen von merkmale.dat in Zeile ", ';', false, 3,
                                   t.merkmale, merkmal);
      },
      [&] { return LoadSilent<TVN>(L, "vn.dat", false, L.catalog.vn); },
      [&] {
        return LoadTable<TWaffe>(L, "waffen.dat", "Fehler beim Einlesen von Waffen.dat in Zeile ", ';', true, 3,
                                 t.waffen, waffe);
      },
      [&] {
        return LoadMarkTable(L, "rüstungen.dat", "Fehler beim Einlesen von Rüstungen.dat in Zeile ", t.ruestungen, ';',
                             true);
      },
      [&] { return LoadSilent<TManoever>(L, "manöver.dat", true, L.catalog.manoever); },
      [&] { return LoadFamiliars(L); },
      [&] { return LoadTalents(L, "talente.dat"); },
      [&] { return LoadTalents(L, "sprachen.dat"); },
      [&] { return LoadTalents(L, "schriften.dat"); },
      [&] { return LoadAbilities(L); },
      [&] { return LoadCostTable(L); },
      [&] { return LoadSpells(L); },
  };
  // The program stops at the first file that cannot be opened, and that one is reported; with
  // diagnostics the remaining files are still read so that their bad lines are listed too.
  TStatus result;
  for (const auto& load : files) {
    TStatus opened = load();
    if (opened) continue;
    if (result) result = opened;
    if (!L.goOnPastMissing()) return result;
  }
  if (!result) return result;
  L.catalog.RebuildLists();
  return TStatus::Ok();
}

}  // namespace

const std::vector<std::string>& CatalogFiles() {
  static const std::vector<std::string> files = {"rituale.dat",   "traditionen.dat", "marken.dat",  "repr.dat",
                                                 "merkmale.dat",  "vn.dat",          "waffen.dat",  "rüstungen.dat",
                                                 "manöver.dat",   "vertraute.dat",   "talente.dat", "sprachen.dat",
                                                 "schriften.dat", "sf.dat",          "skt.dat",     "zauber.dat"};
  return files;
}

TStatus LoadCatalog(twertecontainer& catalog, IDialogs& dialogs, TLoadDiagnostics* diagnostics) {
  ReleaseCatalog(catalog);
  TLoader loader(catalog, dialogs, diagnostics);
  TStatus loaded = LoadAll(loader);
  if (!loaded) ReleaseCatalog(catalog);
  return loaded;
}

void ReleaseCatalog(twertecontainer& catalog) {
  // The catalog with all its items first, then the tables.
  twertecontainer& c = catalog;
  c.talente.Clear();
  c.zauber.Clear();
  c.vn.Clear();
  c.sf.Clear();
  c.manoever.Clear();
  c.RebuildLists();
  Tables().Clear();
}

}  // namespace ormel
