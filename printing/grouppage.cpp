/*
 * Turns a folder of hero files into a static page with a table and one sheet per hero.
 * WriteGroupPage sorts the hero files, works out what it may replace in the target folder, then
 * loads each hero, makes a row of it with GroupEntryOf and has its HTML sheet written. The
 * collected rows go through GroupPageHtml into index.html after the sheets, so its links point to
 * files already there. A list file carries the written names from one run to the next; it is read
 * before the first sheet is written, and both replacing and removing depend on it.
 */
#include "printing/grouppage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>

#include "base/encoding.h"
#include "base/paths.h"
#include "base/safefile.h"
#include "base/sortkey.h"
#include "base/textfile.h"
#include "base/textutil.h"
#include "printing/htmlsheet.h"
#include "printing/sheetfiller.h"
#include "printing/sheetvalues.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/herofile.h"

namespace ormel {
namespace {

// The first line of the list file. ReadOwnList refuses a list that does not start with exactly
// this text, so changing it would lock runs out of target folders filled earlier.
constexpr const char* kListHead = "Ormel-Gruppenseite";

// Changes ASCII letters only; the UTF-8 bytes of umlauts pass unchanged, so "Ä" and "ä" stay
// different.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// What stands at a path, without following a link: 0 nothing, 1 a regular file, 2 anything else.
int WhatStands(const std::string& path) {
  struct stat st {};
  // An error other than a missing entry counts as 2, so a path that cannot be examined is treated
  // as foreign and not as free.
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : 2;
  return S_ISREG(st.st_mode) ? 1 : 2;
}

// The names of the earlier run's list; false when a file stands there that is no such list.
bool ReadOwnList(const std::string& path, std::set<std::string>& names) {
  const int there = WhatStands(path);
  // No list means no earlier run: the names stay empty, and then only names at which nothing
  // stands may be written.
  if (there == 0) return true;
  if (there != 1) return false;
  std::string bytes;
  if (!ReadRegularFile(path, TFileKind::Other, bytes)) return false;
  std::vector<std::string> lines = Split(bytes, '\n');
  if (lines.empty() || lines[0] != kListHead) return false;
  // Starts behind the head line. Only plain names are taken over, because they are later joined to
  // the target folder and may be deleted there.
  for (size_t i = 1; i < lines.size(); ++i)
    if (IsPlainFileName(lines[i]) && lines[i][0] != '.') names.insert(lines[i]);
  return true;
}

// Writes one name per line below the head, in the set's order: the head, then for example
// "Alrik.html", then "index.html". ReadOwnList splits at the same line feed, so the two must
// change together.
TStatus SaveList(const std::string& path, const std::set<std::string>& names) {
  std::string bytes = std::string(kListHead) + "\n";
  for (const std::string& name : names) bytes += name + "\n";
  return SaveFileSafely(path, bytes);
}

// Escapes the text itself, so callers pass it raw; text escaped beforehand would show its
// character references. The class goes in as it is and must be a plain literal.
std::string Cell(const std::string& text, const char* cls = nullptr) {
  return std::string("<td") + (cls ? std::string(" class=\"") + cls + "\"" : "") + ">" + EscapeHtml(text) + "</td>";
}
// A value that is not shown becomes a dash, which the script could not compare as a number. The
// attribute gives it -1 to sort by, so in ascending order such heroes stand before those with 0.
std::string NumberCell(int value, bool shown = true) {
  return shown ? "<td class=\"z\">" + IntToStr(value) + "</td>" : "<td class=\"z\" data-wert=\"-1\">–</td>";
}

constexpr const char* kHead = R"(<!DOCTYPE html>
<html lang="de">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="generator" content="Ormel">
<title>Heldengruppe TITEL</title>
<style>
* { box-sizing: border-box; }
html { background: #e8e0cf; }
body { margin: 0 auto; max-width: 80rem; padding: 1rem; background: #fbf8f0; color: #2b2118;
  font: 16px/1.4 "Liberation Sans", Arial, Helvetica, sans-serif; }
h1 { font: bold 1.8rem/1.2 "Liberation Serif", "Times New Roman", serif; color: #6e1c14; margin: .2rem 0 .8rem;
  border-bottom: 3px double #6e1c14; overflow-wrap: anywhere; }
h2 { font-size: 1.1rem; color: #6e1c14; }
.rahmen { overflow-x: auto; }
table { border-collapse: collapse; width: 100%; }
th, td { padding: .3rem .45rem; border-bottom: 1px solid #c9bca3; text-align: left; vertical-align: top; }
thead th { background: #f1eadb; font-size: .9rem; white-space: nowrap; cursor: pointer; user-select: none; }
th[aria-sort="ascending"]::after { content: " ▲"; }
th[aria-sort="descending"]::after { content: " ▼"; }
tbody tr:nth-child(even) { background: #f6f1e4; }
tbody td:first-child { white-space: nowrap; }
.z { text-align: right; white-space: nowrap; }
.datei { color: #6b5e4b; font-size: .85rem; white-space: nowrap; }
a { color: #6e1c14; font-weight: bold; }
footer { margin-top: 1rem; font-size: .8rem; color: #786e5f; }
@media print { html, body { background: #fff; } body { max-width: none; padding: 0; font-size: 9pt; } }
</style>
</head>
<body>
<h1>Heldengruppe TITEL</h1>
)";

// A head with class "z" sorts by number, the others by German text order. The position of the head
// is used as the cell index, so heads and cells must keep the same order. The aria-sort attribute
// both remembers the direction for the next click and draws the arrow through the styles.
// Appending a row that is already in the table moves it, so nothing is doubled.
constexpr const char* kScript = R"(<script>
// Sorts the table by the column whose head is clicked; a second click reverses the order.
document.querySelectorAll("#gruppe thead th").forEach(function (th, col) {
  th.addEventListener("click", function () {
    var body = document.querySelector("#gruppe tbody");
    var up = th.getAttribute("aria-sort") !== "ascending";
    var key = function (row) { var c = row.cells[col]; return c.getAttribute("data-wert") || c.textContent; };
    var rows = Array.prototype.slice.call(body.rows).sort(function (a, b) {
      var d = th.classList.contains("z") ? Number(key(a)) - Number(key(b)) : key(a).localeCompare(key(b), "de");
      return up ? d : -d;
    });
    document.querySelectorAll("#gruppe thead th").forEach(function (h) { h.removeAttribute("aria-sort"); });
    th.setAttribute("aria-sort", up ? "ascending" : "descending");
    rows.forEach(function (row) { body.appendChild(row); });
  });
});
</script>
)";

}  // namespace

// Copies the values as they stand and computes none, so the hero must be recalculated beforehand.
// The reason stays empty, which is what makes Read() true; file and sheet are left to the caller.
TGroupEntry GroupEntryOf(const theld& hero) {
  TGroupEntry e;
  e.name = hero.name;
  e.race = hero.rasseName;
  e.culture = hero.kulturName;
  e.profession = hero.professionName;
  e.level = hero.stufe;
  e.apTotal = hero.apGesamt;
  e.apFree = hero.apKonto;
  e.lep = hero.werte[kLEP].current;
  e.aup = hero.werte[kAUP].current;
  e.asp = hero.werte[kASP].current;
  e.kap = hero.werte[kKEP].current;
  e.mr = hero.werte[kMR].current;
  // Magic depends on the kind of caster and not on the points, so a caster with 0 AsP shows 0.
  // Blessed depends on the points themselves, so 0 KaP shows as a dash.
  e.magic = hero.zauberart != 'N';
  e.blessed = e.kap > 0;
  return e;
}

std::string UrlFileName(const std::string& name) {
  static const char* const kHex = "0123456789ABCDEF";
  std::string out;
  // The byte must be unsigned: a negative value would index outside kHex below. In UTF-8 "ö" is
  // the bytes C3 B6; the upper and lower four bits of each pick the digits, giving "%C3%B6".
  for (unsigned char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string GroupPageHtml(const std::vector<TGroupEntry>& entries, const std::string& folderName) {
  std::string page = kHead;
  const std::string title = EscapeHtml(folderName);
  for (size_t at; (at = page.find("TITEL")) != std::string::npos;) page.replace(at, 5, title);
  size_t heroes = 0;
  // Read() adds 1 or 0, so files that could not be read do not count as heroes.
  for (const TGroupEntry& e : entries) heroes += e.Read();
  page += "<p>" + IntToStr(static_cast<long long>(heroes)) + (heroes == 1 ? " Held" : " Helden") +
          ". Ein Klick auf einen Spaltenkopf sortiert die Tabelle, ein Klick auf einen Namen öffnet den "
          "Heldenbogen.</p>\n";
  page +=
      "<div class=\"rahmen\">\n<table id=\"gruppe\">\n<thead><tr><th>Name</th><th>Rasse</th><th>Kultur</th>"
      "<th>Profession</th><th class=\"z\">Stufe</th><th class=\"z\">AP gesamt</th><th class=\"z\">AP frei</th>"
      "<th class=\"z\">LeP</th><th class=\"z\">AuP</th><th class=\"z\">AsP</th><th class=\"z\">KaP</th>"
      "<th class=\"z\">MR</th><th>Datei</th></tr></thead>\n<tbody>\n";
  for (const TGroupEntry& e : entries) {
    if (!e.Read()) continue;
    // A hero without a name is listed under its file name, so the link still has text to click.
    const std::string name = EscapeHtml(e.name.empty() ? e.file : e.name);
    page += "<tr><td>";
    // Without a sheet the name stands as plain text, so no link leads nowhere. The link target is
    // percent-encoded, while the visible name is HTML-escaped.
    page += e.sheet.empty() ? name : "<a href=\"" + UrlFileName(e.sheet) + "\">" + name + "</a>";
    // The cells must follow the order of the head row above, name first and file last, or the
    // script sorts by the wrong column.
    page += "</td>" + Cell(e.race) + Cell(e.culture) + Cell(e.profession) + NumberCell(e.level) +
            NumberCell(e.apTotal) + NumberCell(e.apFree) + NumberCell(e.lep) + NumberCell(e.aup) +
            NumberCell(e.asp, e.magic) + NumberCell(e.kap, e.blessed) + NumberCell(e.mr) + Cell(e.file, "datei") +
            "</tr>\n";
  }
  page += "</tbody>\n</table>\n</div>\n";
  // Gathers two cases: files that could not be read, which have no row, and heroes that do have a
  // row but got no sheet. The section is left out when there are neither.
  std::string problems;
  for (const TGroupEntry& e : entries) {
    if (!e.Read())
      problems += "<li><b>" + EscapeHtml(e.file) + "</b>: " + EscapeHtml(e.reason) + "</li>\n";
    else if (!e.sheetProblem.empty())
      problems += "<li><b>" + EscapeHtml(e.file) + "</b>: kein Heldenbogen. " + EscapeHtml(e.sheetProblem) + "</li>\n";
  }
  if (!problems.empty()) page += "<h2>Nicht gelesen</h2>\n<ul id=\"fehler\">\n" + problems + "</ul>\n";
  page += "<footer>Erstellt mit Ormel.</footer>\n";
  // Must come after the table, because the script looks up the column heads as soon as it runs.
  page += kScript;
  page += "</body>\n</html>\n";
  return page;
}

TStatus WriteGroupPage(const twertecontainer& catalog, const std::string& heroFolder, const std::string& targetFolder,
                       const std::vector<std::string>& cleanupList, TGroupRun& run) {
  // Clears what a reused object still holds. When the run fails later, it shows what was done up
  // to then.
  run = TGroupRun{};
  std::vector<std::string> names;
  int error = 0;
  if (!TryListDir(heroFolder, names, error))
    return TStatus::Fail("Der Ordner \"" + heroFolder + "\" kann nicht gelesen werden: " + GermanSystemReason(error) +
                         ".");
  std::vector<std::string> files;
  for (std::string& name : names)
    if (HasExtension(name, "he4") && name[0] != '.') files.push_back(std::move(name));
  // This order decides the rows of the page and also which hero gets the plain sheet name when two
  // compete for it.
  std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) { return GermanLess(a, b); });

  std::error_code ec;
  // The error code alone does not end the run; whether the folder is there afterwards does. The
  // code only supplies the reason in the message.
  std::filesystem::create_directories(targetFolder, ec);
  if (!DirExists(targetFolder))
    return TStatus::Fail("Der Zielordner \"" + targetFolder + "\" kann nicht angelegt werden" +
                         (ec ? ": " + GermanSystemReason(ec.value()) : std::string()) + ".");
  const std::string listPath = JoinPath(targetFolder, kGroupListName);
  const std::string indexPath = JoinPath(targetFolder, kGroupIndexName);
  std::set<std::string> own;
  if (!ReadOwnList(listPath, own))
    return TStatus::Fail("Im Zielordner \"" + targetFolder + "\" steht eine Datei \"" + kGroupListName +
                         "\", die nicht von Ormel ist; dort wird keine Gruppenseite geschrieben.");
  // A file the page would replace that an earlier run did not write stays untouched.
  auto ours = [&](const std::string& name) {
    // Allowed is a free name, or a regular file that the earlier list names. A link or folder
    // blocks the name even when it is on the list.
    const int there = WhatStands(JoinPath(targetFolder, name));
    return there == 0 || (there == 1 && own.count(name) > 0);
  };
  // Checked before the first hero, because the page is written last and its sheets would otherwise
  // already be lying there without it.
  if (!ours(kGroupIndexName))
    return TStatus::Fail("Im Zielordner \"" + targetFolder + "\" steht schon eine Datei \"" +
                         std::string(kGroupIndexName) +
                         "\", die keine frühere Gruppenseite geschrieben hat; sie wird nicht ersetzt.");

  // Names are compared in lower case so that two sheets do not fall together on a file system that
  // ignores case. With both own names reserved, the stem "Index" leads to "Index-2.html".
  std::set<std::string> taken = {Lower(kGroupIndexName), Lower(kGroupListName)};
  std::set<std::string> written;
  // For a run that ends early: the earlier names plus those written so far, so that the next run
  // still knows these files as its own. Callers ignore its result, since the failure that ended
  // the run is the one to report.
  auto record = [&]() {
    std::set<std::string> all = own;
    all.insert(written.begin(), written.end());
    all.insert(kGroupIndexName);
    return SaveList(listPath, all);
  };
  for (const std::string& file : files) {
    TGroupEntry entry;
    entry.file = file;
    theld hero(catalog);
    THeroLoadInfo info;
    const std::string path = JoinPath(heroFolder, file);
    // A hero that cannot be loaded gets an entry with file and reason only, and the run goes on
    // with the next file.
    if (TStatus loaded = LoadHero(hero, path, &info); !loaded) {
      entry.reason = loaded.Reason();
      run.entries.push_back(std::move(entry));
      continue;
    }
    for (const std::string& skipped : info.skipped) run.notes.push_back(file + ": " + skipped);
    // As the editor shows the hero after opening it.
    hero.generierung = false;
    UpdateAllCosts(hero);
    hero.ComputeDerived();
    // Comes after the recalculation because it copies the numbers as they stand.
    TGroupEntry row = GroupEntryOf(hero);
    row.file = file;

    // The sheet's name after the hero file, free in this run and not over a file of someone else.
    const std::string stem = SafeFileStem(ValidUtf8(file.substr(0, file.size() - 4)));
    std::string sheet = stem + ".html";
    // Counts up until the name is unused in this run and may be written. If "Alrik.html" is a
    // foreign file and "Alrik-2.html" is taken, the result is "Alrik-3.html".
    for (int n = 2; taken.count(Lower(sheet)) || !ours(sheet); ++n) sheet = stem + "-" + IntToStr(n) + ".html";
    taken.insert(Lower(sheet));
    const std::string templ = HtmlTemplateFor(hero.bogenVorlage);
    const std::string templPath = TemplatePath(templ);
    TSheetRunInfo sheetRun;
    if (templPath.empty()) {
      row.sheetProblem = std::string(kMsgTemplateMissing) + " (" + templ + ")";
    } else if (TStatus made =
                   GenerateHtmlSheetFrom(hero, templPath, JoinPath(targetFolder, sheet), cleanupList, &sheetRun);
               !made) {
      // Set when the template is no HTML: that concerns this hero alone, who stays in the table
      // without a link. Other failures, such as a sheet that cannot be saved, end the whole run.
      if (sheetRun.notRtf) {
        row.sheetProblem = made.Reason();
      } else {
        record().Ignore();
        return made;
      }
    } else {
      row.sheet = sheet;
      written.insert(sheet);
      run.written.push_back(JoinPath(targetFolder, sheet));
    }
    run.entries.push_back(std::move(row));
  }

  // The absolute, normalized path gives a real folder name even for "." or a trailing slash:
  // "/a/helden/" has an empty last part, so its parent "/a/helden" supplies "helden".
  std::filesystem::path folder = std::filesystem::absolute(heroFolder, ec).lexically_normal();
  if (folder.filename().empty()) folder = folder.parent_path();
  if (TStatus saved = SaveFileSafely(indexPath, GroupPageHtml(run.entries, ValidUtf8(folder.filename().string())));
      !saved) {
    record().Ignore();
    return saved;
  }
  run.written.push_back(indexPath);
  // The sheets of the earlier run that this one did not write again belong to heroes that are gone.
  std::set<std::string> kept = written;
  kept.insert(kGroupIndexName);
  for (const std::string& name : own) {
    // Names written again in this run stay, and only HTML files are candidates for removal.
    if (kept.count(name) || !HasExtension(name, "html")) continue;
    const std::string path = JoinPath(targetFolder, name);
    // A link or folder that now stands under the old name is left alone, and only a deletion that
    // worked is reported.
    if (WhatStands(path) == 1 && ::unlink(path.c_str()) == 0) run.removed.push_back(path);
  }
  return SaveList(listPath, kept);
}

}  // namespace ormel
