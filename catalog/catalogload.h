#pragma once
// Loading the whole rule catalog at start, in its fixed file order.
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class IDialogs;
class twertecontainer;

/// One bad line of a catalog file, as data authors are told about it.
struct TLoadIssue {
  std::string file;  ///< the catalog file name ("talente.dat")
  int line = 0;      ///< physical line number, from 1
  std::string reason;
  /// No message of the program names this line: it is dropped without a word (the rule of
  /// "vn.dat", "manöver.dat" and the rituals, every bad line but the last one of "sf.dat" and
  /// "vertraute.dat", the bad lines after the stop of the talent files).
  bool silent = false;
};

/// What a load found beyond what the program shows: every bad line of every file, also those the
/// program skips silently and those after the first bad line of the talent files, in load order.
struct TLoadDiagnostics {
  std::vector<TLoadIssue> issues;
  /// The file that could not be opened, when the load stopped for that reason.
  std::string missingFile;
  /// Every file that could not be opened, in load order: with diagnostics the load goes on past
  /// a missing file so that the other files are still checked (the catalog is released all the same).
  std::vector<std::string> missingFiles;
  /// The files read as UTF-8 (see ReadLines), in load order.
  std::vector<std::string> utf8Files;
  /// Stops at the first file that cannot be opened, as the program does (its messages stay the same).
  bool stopAtMissingFile = false;
};

/// The catalog files in load order, as stored relative paths.
const std::vector<std::string>& CatalogFiles();

/// Loads every catalog file of StartDir + "daten/" into `catalog` and Tables(). Bad lines are
/// reported through `dialogs`.Error (the cost table through the message dialog) as each file's
/// rule says; an item file that holds data lines but yields no item at all is reported with its
/// name as well. Fails, with a German reason naming the first file, when a catalog file cannot be
/// opened; the catalog is then released, so no partial catalog stays in use.
/// With `diagnostics` every bad line is collected as well; what is loaded does not change. A file
/// that cannot be opened still fails the load, but the files after it are read and checked too.
/// The load touches nothing but the catalog: the run-wide values and the wizard's state belong to
/// the start-up sequence (see StartWizardForRun).
TStatus LoadCatalog(twertecontainer& catalog, IDialogs& dialogs, TLoadDiagnostics* diagnostics = nullptr);

/// Releases the catalog's items and the tables at the end of the run.
void ReleaseCatalog(twertecontainer& catalog);

}  // namespace ormel
