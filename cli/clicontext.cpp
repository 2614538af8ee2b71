#include "cli/clicontext.h"

#include <ostream>

#include "catalog/catalogload.h"
#include "cli/clidialogs.h"
#include "base/runwide.h"
#include "wizard/wizardstate.h"

namespace ormel::cli {

TStatus LoadCatalogForCli(const TCliContext& ctx, std::vector<std::string>& messages, TLoadDiagnostics* diagnostics) {
  RunWide().StartDir = ctx.startDir;
  // The command line never runs in test mode; the wizard starts as the program's start-up leaves it.
  RunWide().TestMode = false;
  StartWizardForRun(Wizard(), RunWide());
  TCliDialogs dialogs;
  SetDialogs(&dialogs);
  TStatus loaded = LoadCatalog(diagnostics);
  SetDialogs(nullptr);
  messages = dialogs.Messages();
  return loaded;
}

bool RequireCatalog(TCliContext& ctx) {
  std::vector<std::string> messages;
  TStatus loaded = LoadCatalogForCli(ctx, messages);
  for (const auto& m : messages) ctx.err << "Hinweis beim Laden: " << m << "\n";
  if (!loaded) ctx.err << loaded.Reason() << "\n";
  return loaded.IsOk();
}

int UsageError(TCliContext& ctx, const std::string& message) {
  ctx.err << "ormel-cli: " << message << "\n";
  return kExitUsage;
}

}  // namespace ormel::cli
