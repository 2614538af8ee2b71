#include "catalog/catalogload.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "catalog/manoever.h"
#include "catalog/paths.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/textfile.h"
#include "catalog/textutil.h"
#include "catalog/vn.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"
#include "shell/basetypes.h"
#include "shell/dialogs.h"

namespace ormel {
namespace {

// The message of the cost table names the file as the program always has.
const char* const kSktMessage = "In der Datei \"startskt.dat\" ist ein Fehler aufgetreten";

bool IsComment(const std::string& line, bool doubleSlash) {
  if (doubleSlash) return line.size() >= 2 && line[0] == '/' && line[1] == '/';
  return !line.empty() && line[0] == '/';
}

// One load run: opens files, reports and collects.
class TLoader {
 public:
  explicit TLoader(TLoadDiagnostics* diag) : diag_(diag) {}

  /// Opens a catalog file; a failure names the file and where it was looked for.
  TStatus Open(TLineReader& in, const std::string& file) {
    std::string path = DataPath("daten\\" + file);
    // A folder of that name is no catalog file either.
    if (FileExists(path) && in.Open(path)) return TStatus::Ok();
    if (diag_) {
      if (diag_->missingFile.empty()) diag_->missingFile = file;
      diag_->missingFiles.push_back(file);
    }
    return TStatus::Fail("Die Katalogdatei \"" + file + "\" konnte nicht geöffnet werden (gesucht als \"" + path +
                         "\"). Ohne den vollständigen Regelkatalog kann Ormel nicht starten.");
  }

  void Issue(const std::string& file, int line, const std::string& reason) {
    if (diag_) diag_->issues.push_back({file, line, reason});
  }
  bool collecting() const { return diag_ != nullptr; }

 private:
  TLoadDiagnostics* diag_;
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
  std::string line;
  while (in.Next(line)) {
    int n = in.LineNumber();
    if (IsComment(line, false)) continue;
    if (line.empty()) {
      Dialogs().Error(At("Fehler beim Einlesen von rituale.dat in Zeile ", n));
      L.Issue("rituale.dat", n, "leere Zeile");
      continue;
    }
    if (line[0] == '=') {
      TStrings f = Split(line, '\\');
      t.ritualGroups.push_back(f.empty() ? std::string() : f[0].substr(1));
      t.ritualGroupTexts.push_back(f.size() > 1 ? f[1] : std::string());
      continue;
    }
    if (TStatus read = item->ReadLine(line, true, 0)) {
      Catalog().sf.Add(std::move(item));
      item = std::make_unique<TSF>();
    } else {
      L.Issue("rituale.dat", n, read.Reason());
    }
  }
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
      Dialogs().Error(At(message, n));
      if (f.empty()) {
        L.Issue(file, n, "leere Zeile");
      } else if (static_cast<int>(f.size()) < columns) {
        L.Issue(file, n, "zu wenige Felder (" + std::to_string(f.size()) + " statt " + std::to_string(columns) + ")");
      } else {
        L.Issue(file, n, "Feld " + std::to_string(columns) + " ist keine ganze Zahl: \"" + f[columns - 1] + "\"");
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
  std::string line;
  while (in.Next(line)) {
    int n = in.LineNumber();
    if (IsComment(line, false)) continue;
    if (skipEmpty && line.empty()) continue;
    if (TStatus read = item->ReadLine(line, true, 0)) {
      list.Add(std::move(item));
      item = std::make_unique<Item>();
    } else {
      L.Issue(file, n, read.Reason());
    }
  }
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
    } else if (!ParseInt(f[2], gp)) {
      reason = "Feld 3 ist keine ganze Zahl: \"" + f[2] + "\"";
    } else if (!ParseInt(f[3], number)) {
      reason = "Feld 4 ist keine ganze Zahl: \"" + f[3] + "\"";
    }
    if (!reason.empty()) {
      lastBad = n;
      L.Issue("vertraute.dat", n, reason);
      continue;
    }
    table.push_back({f[0], f[1], gp, number});
  }
  // The message spells the file name and joins the number as the program always has.
  if (lastBad) Dialogs().Error(At("Fehler beim Lesen von vertratue.dat in Zeile", lastBad));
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
      if (TStatus read = scratch.ReadLine(line, true, 0); !read) L.Issue(file, n, read.Reason());
      continue;
    }
    if (TStatus read = item->ReadLine(line, true, 0)) {
      Catalog().talente.Add(std::move(item));
      item = std::make_unique<TTalent>();
    } else {
      bad = n;
      L.Issue(file, n, read.Reason());
      if (!L.collecting()) break;
    }
  }
  if (bad) Dialogs().Error("Fehler beim Einlesen von \"" + file + "\" in Zeile " + std::to_string(bad));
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
    if (TStatus read = item->ReadLine(line, true, 0)) {
      Catalog().sf.Add(std::move(item));
      item = std::make_unique<TSF>();
    } else {
      lastBad = n;
      L.Issue("sf.dat", n, read.Reason());
    }
  }
  if (lastBad) Dialogs().Error("Fehler beim Einlesen von \"sf.dat\" in Zeile " + std::to_string(lastBad));
  return TStatus::Ok();
}

// One cell of the cost table: "," and "." both serve as the decimal separator.
bool ParseCost(std::string text, double& value) {
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;
  if (first == last) return false;
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  return ec == std::errc() && end == last && std::isfinite(value);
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
      if (!ParseCost(f[r], v)) {
        L.Issue("skt.dat", column + 1, "Feld " + std::to_string(r + 1) + " ist keine Zahl: \"" + f[r] + "\"");
        if (!stopped) {
          stopped = true;
          Dialogs().Ask(kSktMessage, kBtnOK, 0);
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
    if (TStatus read = item->ReadLine(line, true, 0)) {
      Catalog().zauber.Add(std::move(item));
      item = std::make_unique<TZauber>();
    } else {
      Dialogs().Error(At("Fehler beim Einlesen von zauber.dat in Zeile ", n));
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
      if (!ParseInt(f[2], v)) return false;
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
      [&] { return LoadSilent<TVN>(L, "vn.dat", false, Catalog().vn); },
      [&] {
        return LoadTable<TWaffe>(L, "waffen.dat", "Fehler beim Einlesen von Waffen.dat in Zeile ", ';', true, 3,
                                 t.waffen, waffe);
      },
      [&] {
        return LoadMarkTable(L, "rüstungen.dat", "Fehler beim Einlesen von Rüstungen.dat in Zeile ", t.ruestungen, ';',
                             true);
      },
      [&] { return LoadSilent<TManoever>(L, "manöver.dat", true, Catalog().manoever); },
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
    if (!L.collecting()) return result;
  }
  if (!result) return result;
  Catalog().RebuildLists();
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

TStatus LoadCatalog(TLoadDiagnostics* diagnostics) {
  ReleaseCatalog();
  TLoader loader(diagnostics);
  TStatus loaded = LoadAll(loader);
  if (!loaded) ReleaseCatalog();
  return loaded;
}

void ReleaseCatalog() {
  // The catalog with all its items first, then the tables.
  twertecontainer& c = Catalog();
  c.talente.Clear();
  c.zauber.Clear();
  c.vn.Clear();
  c.sf.Clear();
  c.manoever.Clear();
  c.RebuildLists();
  Tables().Clear();
}

}  // namespace ormel
