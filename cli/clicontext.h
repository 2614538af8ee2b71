#pragma once
// What every command of ormel-cli gets: its arguments, the start directory and the output streams.
#include <iosfwd>
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {
struct TLoadDiagnostics;
}

namespace ormel::cli {

/// Exit codes of ormel-cli.
enum TExit : int { kExitOK = 0, kExitProblems = 1, kExitUsage = 2 };

struct TCliContext {
  std::string startDir;           ///< from --dir, else as the program chooses it; ends in "/"
  std::vector<std::string> args;  ///< the command's own arguments (options included)
  std::ostream& out;
  std::ostream& err;
  /// Without --dir the start directory is only chosen (and the user's own made) by
  /// SettleStartDir, once the command knows its arguments are good; until then startDir is empty.
  const char* argv0 = nullptr;
  bool startDirPending = false;
};

/// One command of the table in main.cpp.
struct TCommand {
  const char* name;
  const char* usage;  ///< arguments after the command name, for the usage text
  const char* help;   ///< one German line
  int (*run)(TCliContext& ctx);
};

/// Chooses the start directory when main left it open (no --dir), as the program does: the working
/// directory when it holds "daten", else the user's own start directory, made from the sample on
/// the first use, and then named once on the error stream. Sets RunWide().StartDir. False after
/// writing the reason when there is none.
bool SettleStartDir(TCliContext& ctx);

/// Loads the catalog of ctx.startDir as the program does at start (without test mode). The load
/// messages are returned in `messages` in order; a catalog file that cannot be opened fails the
/// load with its German reason.
TStatus LoadCatalogForCli(const TCliContext& ctx, std::vector<std::string>& messages,
                          TLoadDiagnostics* diagnostics = nullptr);

/// Loads the catalog for a command that needs it; load messages go to the error stream.
/// False (after writing the reason) when the catalog cannot be loaded at all.
bool RequireCatalog(TCliContext& ctx);

/// Writes a usage error for the command and returns kExitUsage.
int UsageError(TCliContext& ctx, const std::string& message);

}  // namespace ormel::cli
