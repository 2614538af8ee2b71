// ormel-cli gruppe: the group page of a folder of heroes.
#include <filesystem>
#include <ostream>

#include "base/runwide.h"
#include "catalog/tables.h"
#include "cli/commands.h"
#include "printing/grouppage.h"
#include "printing/sheetfiller.h"

namespace ormel::cli {
namespace {

constexpr const char* kUsageLine = "Aufruf: ormel-cli gruppe ORDNER --out ZIELORDNER";

// The error_code overload keeps a failing path from throwing; the call then gives an empty path,
// and empty text is printed. The normalising works on the text alone, so "a/../b" becomes "b"
// without a look at the disk.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  return std::filesystem::absolute(path, ec).lexically_normal().string();
}

}  // namespace

int CmdGruppe(TCliContext& ctx) {
  std::string folder, target;
  for (size_t i = 0; i < ctx.args.size(); ++i) {
    const std::string& a = ctx.args[i];
    if (a == "--out") {
      if (i + 1 >= ctx.args.size()) return UsageError(ctx, std::string("--out braucht einen Wert\n") + kUsageLine);
      // Stepping i past the value keeps it from being read again as the folder. The value is taken
      // as it stands, even with a leading dash.
      target = ctx.args[++i];
    } else if (a.rfind("--out=", 0) == 0) {
      target = a.substr(6);
    } else if (!a.empty() && a[0] == '-') {
      return UsageError(ctx, "unbekannte Option \"" + a + "\"\n" + kUsageLine);
    } else if (folder.empty()) {
      folder = a;
    } else {
      return UsageError(ctx, std::string("nur ein Ordner von Helden\n") + kUsageLine);
    }
  }
  // An empty value as in "--out=" ends here too, just like a missing one.
  if (folder.empty() || target.empty()) return UsageError(ctx, kUsageLine);
  if (!RequireCatalog(ctx)) return kExitProblems;
  RunWide().StartDir = MakeStartDir(ctx.startDir);
  std::vector<std::string> cleanup;
  // Without the clean-up list the sheets are still written, their unfilled placeholders left in.
  if (TStatus read = LoadCleanupList(cleanup); !read) ctx.err << "Hinweis: " << read.Reason() << "\n";

  TGroupRun run;
  const TStatus written = WriteGroupPage(Catalog(), folder, target, cleanup, run);
  int rc = kExitOK;
  // A bad entry does not end the loop: each hero's problem is printed and the exit code
  // remembered.
  for (const TGroupEntry& e : run.entries) {
    if (!e.Read()) ctx.err << e.file << ": " << e.reason << "\n";
    if (e.Read() && !e.sheetProblem.empty()) ctx.err << e.file << ": " << e.sheetProblem << "\n";
    if (!e.Read() || !e.sheetProblem.empty()) rc = kExitProblems;
  }
  for (const std::string& note : run.notes) ctx.err << note << "\n";
  if (!run.notes.empty()) rc = kExitProblems;
  for (const std::string& removed : run.removed) ctx.err << "Entfernt: " << Absolute(removed) << "\n";
  // Checked after the reports above, so a failed run still tells which heroes, notes and removals
  // it had.
  if (!written) {
    ctx.err << "ormel-cli gruppe: " << written.Reason() << "\n";
    return kExitProblems;
  }
  // back() needs a non-empty list, so this relies on a successful WriteGroupPage having entered at
  // least one file.
  ctx.out << Absolute(run.written.back()) << "\n";
  return rc;
}

}  // namespace ormel::cli
