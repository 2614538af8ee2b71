#include "cli/cmd_sheet.h"
#include "cli/commands.h"
#include "cli/outputcheck.h"

#include <filesystem>
#include <ostream>

#include "catalog/paths.h"
#include "catalog/safefile.h"
#include "printing/pdfexport.h"
#include "printing/printit.h"
#include "printing/sheetvalues.h"
#include "rules/costs.h"
#include "rules/hero.h"
#include "rules/herofile.h"
#include "rules/journal.h"
#include "shell/basetypes.h"

namespace ormel::cli {
namespace {

constexpr const char* kUsage = "Aufruf: ormel-cli sheet HELD.he4... [--template NAME.rtf] [--out DATEI] [--pdf]\n";

// A template option names a file of "vorlagen"; a path to an existing file is taken as it is.
std::string TemplateFile(const std::string& option) {
  if (IsPlainFileName(option)) return TemplatePath(option);
  return PathExists(option) ? option : std::string();
}

}  // namespace

int RunSheet(const std::vector<std::string>& args, const std::string& startDir, std::ostream& out, std::ostream& err) {
  std::vector<std::string> heroes;
  std::string templ, outFile;
  bool pdf = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--template" || a == "--out") {
      if (i + 1 >= args.size()) {
        err << "ormel-cli sheet: " << a << " braucht einen Wert\n" << kUsage;
        return 2;
      }
      (a == "--template" ? templ : outFile) = args[++i];
    } else if (a == "--pdf") {
      pdf = true;
    } else if (a.rfind("--template=", 0) == 0) {
      templ = a.substr(11);
    } else if (a.rfind("--out=", 0) == 0) {
      outFile = a.substr(6);
    } else if (!a.empty() && a[0] == '-' && a != "-") {
      err << "ormel-cli sheet: unbekannte Option \"" << a << "\"\n" << kUsage;
      return 2;
    } else {
      heroes.push_back(a);
    }
  }
  if (heroes.empty()) {
    err << kUsage;
    return 2;
  }
  if (!outFile.empty() && heroes.size() > 1) {
    err << "ormel-cli sheet: --out geht nur mit einem einzigen Helden\n" << kUsage;
    return 2;
  }
  // Without LibreOffice no sheet is written: the PDFs were asked for.
  TPdfOptions pdfOptions;
  if (pdf && (pdfOptions.office = FindOffice()).empty()) {
    err << "ormel-cli sheet: " << kMsgNoOffice << "\n";
    return 1;
  }
  RunWide().StartDir = MakeStartDir(startDir);
  std::vector<std::string> cleanup;
  // Without the clean-up list the sheets are still written, their unfilled placeholders left in.
  if (TStatus read = LoadCleanupList(cleanup); !read) err << "Hinweis: " << read.Reason() << "\n";

  int rc = 0;
  for (const std::string& file : heroes) {
    theld hero;
    THeroLoadInfo info;
    if (TStatus loaded = LoadHero(hero, file, &info); !loaded) {
      err << file << ": " << loaded.Reason() << "\n";
      rc = 1;
      continue;
    }
    // Item lines the catalog does not know are left out of the hero, and so out of its sheet: the
    // sheet is written, but the command has found problems.
    for (const auto& skipped : info.skipped) err << file << ": " << skipped << "\n";
    if (!info.skipped.empty()) rc = 1;
    // The editor's opening recomputation: out of creation mode, costs, then derived values.
    hero.generierung = false;
    UpdateAllCosts(hero);
    hero.ComputeDerived();

    const std::string name = templ.empty() ? hero.bogenVorlage : templ;
    const std::string path = templ.empty() ? TemplatePath(name) : TemplateFile(name);
    if (path.empty()) {
      err << file << ": " << kMsgTemplateMissing << " (" << name << ")\n";
      rc = 1;
      continue;
    }
    std::string target = outFile.empty() ? SheetOutputPath(hero) : outFile;
    // Never over what the command reads (the heroes, the sheet template, the clean-up list), nor
    // over an existing file that is no sheet.
    std::vector<std::string> inputs = heroes;
    inputs.push_back(path);
    inputs.push_back(DataPath("daten\\as.dat"));
    if (TStatus free = CheckOutput(target, TOutputKind::Sheet, inputs); !free) {
      err << file << ": " << kMsgSheetFailed << " (" << free.Reason() << ")\n";
      rc = 1;
      continue;
    }
    // The PDF goes beside the sheet under the sheet's name: the same rule for it, before anything
    // is written.
    if (TStatus free = pdf ? CheckOutput(PdfPathOf(target), TOutputKind::Pdf, inputs) : TStatus::Ok(); !free) {
      err << file << ": " << free.Reason() << "\n";
      rc = 1;
      continue;
    }
    // The journal beside the hero file gives the sheet its last entries; a damaged one its readable ones.
    const TJournalRead journal = ReadJournal(JournalPath(file));
    if (TStatus written =
            GenerateSheetFrom(hero, path, target, cleanup, {}, journal.missing ? nullptr : &journal.journal);
        !written) {
      err << file << ": " << kMsgSheetFailed << " (" << written.Reason() << ")\n";
      rc = 1;
      continue;
    }
    std::error_code ec;
    out << std::filesystem::absolute(target, ec).lexically_normal().string() << "\n";
    if (pdf) {
      TResult<std::string> made = ConvertSheetToPdf(target, pdfOptions);
      if (!made) {
        err << file << ": " << made.Reason() << "\n";
        rc = 1;
        continue;
      }
      out << std::filesystem::absolute(made.Value(), ec).lexically_normal().string() << "\n";
    }
  }
  return rc;
}

int CmdSheet(TCliContext& ctx) {
  bool hero = false;
  for (size_t i = 0; i < ctx.args.size(); ++i) {
    const std::string& a = ctx.args[i];
    if (a == "--template" || a == "--out")
      ++i;
    else if (a.empty() || a[0] != '-')
      hero = true;
  }
  if (!hero) return UsageError(ctx, "Aufruf: ormel-cli sheet HELD.he4... [--template NAME.rtf] [--out DATEI] [--pdf]");
  if (!RequireCatalog(ctx)) return kExitProblems;
  return RunSheet(ctx.args, ctx.startDir, ctx.out, ctx.err);
}

}  // namespace ormel::cli
