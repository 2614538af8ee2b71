#pragma once
// Character sheets as PDF: LibreOffice, started without a window and without a shell, converts
// the filled RTF sheet. Each run has a profile folder of its own, so that it neither disturbs nor
// waits for a LibreOffice the user has open, and a time limit after which it is killed.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

/// How one run of LibreOffice ended, with everything it printed.
struct TOfficeRun {
  std::string startError;  ///< set when the program could not be started at all
  bool hung = false;       ///< still running at the time limit, then killed with its children
  bool cancelled = false;  ///< ended on the caller's request, then killed with its children
  int signal = 0;          ///< the signal that ended LibreOffice, 0 when it exited by itself
  int exitCode = 0;
  std::string output;  ///< standard output and standard error
};

/// The LibreOffice program ("soffice", else "libreoffice") in the folders of a PATH value;
/// empty when LibreOffice is not installed.
std::string FindOffice(const std::string& pathVariable);
/// FindOffice() on this process's PATH.
std::string FindOffice();

/// Runs `office` with `args` (argv[0] excluded) in a process group of its own, standard input from
/// /dev/null and its output into `logPath`. `idle` is called while it runs (a window keeps
/// painting); after `limit`, or as soon as `cancel` says so, the whole group is killed.
TOfficeRun RunOffice(const std::string& office, const std::vector<std::string>& args, const std::string& logPath,
                     std::chrono::seconds limit, const std::function<void()>& idle = {},
                     const std::function<bool()>& cancel = {});

/// The German message when LibreOffice is not installed.
extern const char* const kMsgNoOffice;

struct TPdfOptions {
  std::string office;  ///< the LibreOffice program; empty: FindOffice()
  /// A conversion takes seconds; the limit ends a LibreOffice that hangs.
  std::chrono::seconds limit = std::chrono::seconds(180);
  std::function<void()> idle;    ///< called while LibreOffice runs
  std::function<bool()> cancel;  ///< asked while LibreOffice runs: true ends the conversion
};

/// The most seconds --pdf-zeit and the like accept as a limit (a day).
inline constexpr long kMaxPdfSeconds = 86400;

/// What a caller says before it waits: "Warte bis zu N Sekunden auf LibreOffice, das "NAME" in ein
/// PDF umwandelt …".
std::string PdfWaitMessage(const std::string& sheetName, std::chrono::seconds limit);

/// What LibreOffice printed, as a detail for a message: its last `maxBytes` bytes (the end tells
/// what went wrong), blank lines at the end removed; empty when it printed nothing.
std::string OfficeOutputDetail(const TOfficeRun& run, size_t maxBytes = 4000);

/// Converts the sheet `sheet` (an RTF file) into a PDF beside it with the same name and the
/// extension ".pdf", replacing an older one only when the new one is complete. Returns the PDF's
/// path, or why there is none, in German: LibreOffice missing, crashed, hung, cancelled or without
/// result. An older PDF of that name belongs to an older sheet: when no new one is made it is
/// removed, and the reason says so. `run` receives how LibreOffice ended and what it printed (for
/// a detail beside the message, and for a caller that starts a crashed LibreOffice once more).
TResult<std::string> ConvertSheetToPdf(const std::string& sheet, const TPdfOptions& options = {},
                                       TOfficeRun* run = nullptr);

/// The PDF path of a sheet: its extension replaced by ".pdf".
std::string PdfPathOf(const std::string& sheet);

}  // namespace ormel
