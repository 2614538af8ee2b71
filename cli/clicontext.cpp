#include "cli/clicontext.h"

#include <ostream>

#include "catalog/catalogload.h"
#include "cli/clidialogs.h"
#include "shell/basetypes.h"

namespace ormel::cli {

bool LoadCatalogForCli(const TCliContext& ctx, std::vector<std::string>& messages, std::string& fatal,
                       TLoadDiagnostics* diagnostics) {
  RunWide().StartDir = ctx.startDir;
  TCliDialogs dialogs;
  SetDialogs(&dialogs);
  const char* argv[] = {"ormel"};
  bool ok = LoadCatalog(1, argv, fatal, diagnostics);
  SetDialogs(nullptr);
  messages = dialogs.Messages();
  return ok;
}

bool RequireCatalog(TCliContext& ctx) {
  std::vector<std::string> messages;
  std::string fatal;
  bool ok = LoadCatalogForCli(ctx, messages, fatal);
  for (const auto& m : messages) ctx.err << "Hinweis beim Laden: " << m << "\n";
  if (!ok) ctx.err << fatal << "\n";
  return ok;
}

int UsageError(TCliContext& ctx, const std::string& message) {
  ctx.err << "ormel-cli: " << message << "\n";
  return kExitUsage;
}

}  // namespace ormel::cli
