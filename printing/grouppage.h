#pragma once
// The group page: every hero of a folder in one table, index.html, each row linking to the hero's
// HTML sheet written beside it. A static page for any web host, shared folder or stick.
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class theld;
class twertecontainer;

/// The page's own file names in the target folder.
inline constexpr const char* kGroupIndexName = "index.html";
/// The list of the files a run wrote, so that the next run replaces and removes only those.
inline constexpr const char* kGroupListName = ".ormel-gruppe";

/// One line of the table: a hero as the editor shows it after opening, or a file that could not be
/// read with its reason.
struct TGroupEntry {
  std::string file;          ///< the hero file's name in its folder
  std::string reason;        ///< why the file could not be read; empty for a hero
  std::string sheet;         ///< the HTML sheet's name beside index.html; empty when none was written
  std::string sheetProblem;  ///< why the sheet was not written
  std::string name, race, culture, profession;
  int level = 0, apTotal = 0, apFree = 0, lep = 0, aup = 0, asp = 0, kap = 0, mr = 0;
  bool magic = false;    ///< the hero has astral energy
  bool blessed = false;  ///< the hero has karma energy
  bool Read() const { return reason.empty(); }
};

/// The row of a hero (its file name aside).
TGroupEntry GroupEntryOf(const theld& hero);

/// Percent-encodes a file name for a link beside the page: every byte except letters, digits and
/// "-._~" becomes "%XX".
std::string UrlFileName(const std::string& name);

/// The whole page: a table of every read hero (name, race, culture, professions, level, AP total and
/// unspent, LeP, AuP, AsP, KaP, MR, file), sortable by clicking a column head (a few lines of script;
/// the table works without), and the files that could not be read with their reasons. Every text is
/// HTML-escaped.
std::string GroupPageHtml(const std::vector<TGroupEntry>& entries, const std::string& folderName);

/// What a run did.
struct TGroupRun {
  std::vector<TGroupEntry> entries;  ///< every hero file of the folder, in the folder's order
  std::vector<std::string> written;  ///< the paths written, index.html last
  std::vector<std::string> removed;  ///< sheets of an earlier run whose hero is gone
  std::vector<std::string> notes;    ///< notes on heroes (lines left out of a hero)
};

/// Writes the group page of the hero files ("*.he4") of `heroFolder`, read against `catalog`, into `targetFolder`
/// (created when missing): each readable hero's HTML sheet (from the HTML template of its sheet template,
/// HtmlTemplateFor), index.html and the list of the files written. Writes only plain file names
/// directly inside the target folder, never through a link; a file there that an earlier run did
/// not write is never replaced (the run fails before writing anything when index.html is such a
/// file; a sheet then takes a free name). Sheets an earlier run wrote for heroes no longer there
/// are removed. A hero file that cannot be read is listed with its reason. Fails, with a German
/// reason, when the hero folder cannot be read or a file cannot be written.
TStatus WriteGroupPage(const twertecontainer& catalog, const std::string& heroFolder, const std::string& targetFolder,
                       const std::vector<std::string>& cleanupList, TGroupRun& run);

}  // namespace ormel
