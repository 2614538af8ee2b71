#include "cli/clicontext.h"
#include "catalog/tables.h"

#include <filesystem>
#include <ostream>

#include "base/inifile.h"
#include "base/runwide.h"
#include "base/startdir.h"
#include "catalog/catalogload.h"
#include "cli/clidialogs.h"
#include "wizard/wizardstate.h"

namespace ormel::cli {

bool SettleStartDir(TCliContext& ctx) {
  if (ctx.startDirPending) {
    const TStartDirSetting setting = StartDirSettingOfProcess(ctx.argv0);
    const TResult<std::string> chosen = ChooseStartDir(setting);
    if (!chosen) {
      ctx.err << "ormel-cli: " << chosen.Reason() << "\n";
      return false;
    }
    std::error_code ec;
    ctx.startDir = MakeStartDir(std::filesystem::absolute(chosen.Value(), ec).lexically_normal().string());
    ctx.startDirPending = false;
    // A data author who started in the wrong folder learns which data set is used.
    if (!HoldsDataFolder(setting.workingDir))
      ctx.err << "ormel-cli: Das Arbeitsverzeichnis enthält keinen Ordner \"daten\"; verwendet wird das eigene "
                 "Startverzeichnis \""
              << chosen.Value() << "\".\n";
  }
  RunWide().StartDir = ctx.startDir;
  return true;
}

TStatus LoadCatalogForCli(const TCliContext& ctx, std::vector<std::string>& messages, TLoadDiagnostics* diagnostics) {
  RunWide().StartDir = ctx.startDir;
  // The settings of ormel4.ini (the GP limits of step 2 among them) as the program's start reads
  // them, so that a script is held to the limits the windows enforce.
  const TStatus configuration = LoadConfiguration();
  // The command line never runs in test mode; the wizard starts as the program's start-up leaves it.
  RunWide().TestMode = false;
  StartWizardForRun(Wizard(), RunWide());
  TCliDialogs dialogs;
  if (!configuration)
    dialogs.Ask("Die Einstellungen konnten nicht gelesen werden. " + configuration.Reason(), kBtnOK, 0);
  TStatus loaded = LoadCatalog(Catalog(), dialogs, diagnostics);
  messages = dialogs.Messages();
  return loaded;
}

bool RequireCatalog(TCliContext& ctx) {
  if (!SettleStartDir(ctx)) return false;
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
