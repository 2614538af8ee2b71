#include "cli/cmd_sheet.h"
#include "catalog/tables.h"
#include "cli/commands.h"
#include "cli/outputcheck.h"

#include <chrono>
#include <filesystem>
#include <ostream>

#include "base/paths.h"
#include "base/runwide.h"
#include "base/safefile.h"
#include "printing/pdfexport.h"
#include "printing/printmodel.h"
#include "printing/sheetfiller.h"
#include "printing/sheetvalues.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/journal.h"

namespace ormel::cli {
namespace {

constexpr const char* kUsageLine =
    "Aufruf: ormel-cli sheet HELD.he4... [--template NAME.rtf] [--out DATEI] [--pdf [--pdf-zeit SEKUNDEN]] [--html]";
const std::string kUsage = std::string(kUsageLine) + "\n";

// The limit of --pdf-zeit: whole seconds from 1 to a day.
bool ParseSeconds(const std::string& text, long& seconds) {
  if (text.empty() || text.size() > 5) return false;
  seconds = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    seconds = seconds * 10 + (c - '0');
  }
  return seconds >= 1 && seconds <= kMaxPdfSeconds;
}

// A template option names a file of "vorlagen"; a path to an existing file is taken as it is.
std::string TemplateFile(const std::string& option) {
  if (IsPlainFileName(option)) return TemplatePath(option);
  return PathExists(option) ? option : std::string();
}

}  // namespace

int RunSheet(const std::vector<std::string>& args, const std::string& givenStartDir, std::ostream& out,
             std::ostream& err, const std::function<bool(std::string& startDir)>& prepare) {
  std::string startDir = givenStartDir;
  std::vector<std::string> heroes;
  std::string templ, outFile, pdfTime;
  bool pdf = false, pdfTimeGiven = false, html = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--template" || a == "--out" || a == "--pdf-zeit") {
      if (i + 1 >= args.size()) {
        err << "ormel-cli sheet: " << a << " braucht einen Wert\n" << kUsage;
        return 2;
      }
      (a == "--template" ? templ : a == "--out" ? outFile : pdfTime) = args[++i];
      pdfTimeGiven = pdfTimeGiven || a == "--pdf-zeit";
    } else if (a.rfind("--pdf-zeit=", 0) == 0) {
      pdfTime = a.substr(11);
      pdfTimeGiven = true;
    } else if (a == "--pdf") {
      pdf = true;
    } else if (a == "--html") {
      html = true;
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
  if (html && pdf) {
    err << "ormel-cli sheet: --html geht nicht zusammen mit --pdf\n" << kUsage;
    return 2;
  }
  TPdfOptions pdfOptions;
  if (pdfTimeGiven) {
    long seconds = 0;
    if (!pdf) {
      err << "ormel-cli sheet: --pdf-zeit gilt nur zusammen mit --pdf\n" << kUsage;
      return 2;
    }
    if (!ParseSeconds(pdfTime, seconds)) {
      err << "ormel-cli sheet: --pdf-zeit braucht eine ganze Zahl von 1 bis " << kMaxPdfSeconds << " Sekunden, nicht \""
          << pdfTime.substr(0, 20) << (pdfTime.size() > 20 ? "…" : "") << "\"\n"
          << kUsage;
      return 2;
    }
    pdfOptions.limit = std::chrono::seconds(seconds);
  }
  if (prepare && !prepare(startDir)) return 1;
  // Without LibreOffice no sheet is written: the PDFs were asked for.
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
    theld hero{Catalog()};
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

    // The template and the file by the dialog's rules; the HTML page takes the HTML template of the
    // hero's sheet template, or Standard.html.
    const TSheetFormat format = html ? TSheetFormat::Html : TSheetFormat::Rtf;
    const std::string name = !templ.empty() ? templ : SheetTemplateName(hero, format);
    const std::string path = templ.empty() ? TemplatePath(name) : TemplateFile(name);
    if (path.empty()) {
      err << file << ": " << kMsgTemplateMissing << " (" << name << ")\n";
      rc = 1;
      continue;
    }
    std::string target = !outFile.empty() ? outFile : SheetTargetPath(hero, format);
    // Never over what the command reads (the heroes, the sheet template, the clean-up list), nor
    // over an existing file that is no sheet.
    std::vector<std::string> inputs = heroes;
    inputs.push_back(path);
    inputs.push_back(DataPath("daten\\as.dat"));
    if (TStatus free = CheckOutput(target, html ? TOutputKind::Html : TOutputKind::Sheet, inputs); !free) {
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
    TSheetRunInfo run;
    // The journal beside the hero file gives the sheet its last entries; a damaged one its readable ones.
    const TJournalRead journal = ReadJournal(JournalPath(file));
    const TJournal* entries = journal.missing ? nullptr : &journal.journal;
    // Nobody to ask: a damaged-looking template gives its sheet, and a note below.
    TStatus written = WriteSheetFile(hero, format, path, target, cleanup, {}, &run, {}, entries);
    if (!written) {
      err << file << ": " << kMsgSheetFailed << " (" << written.Reason() << ")\n";
      rc = 1;
      continue;
    }
    // Written all the same (nobody to ask), but the template looks damaged: the command has found
    // a problem.
    if (run.damage.Any()) {
      err << file << ": Hinweis: " << SheetDamageMessage(BaseName(path), run.damage) << "\n";
      rc = 1;
    }
    std::error_code ec;
    out << std::filesystem::absolute(target, ec).lexically_normal().string() << "\n";
    if (pdf) {
      // Before the wait, what it waits for and how long at most.
      err << PdfWaitMessage(BaseName(target), pdfOptions.limit) << std::endl;
      TOfficeRun office;
      TResult<std::string> made = ConvertSheetToPdf(target, pdfOptions, &office);
      if (!made) {
        err << file << ": " << made.Reason() << "\n";
        if (const std::string detail = OfficeOutputDetail(office); !detail.empty())
          err << "Ausgabe von LibreOffice:\n" << detail << "\n";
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
    if (a == "--template" || a == "--out" || a == "--pdf-zeit")
      ++i;
    else if (a.empty() || a[0] != '-')
      hero = true;
  }
  if (!hero) return UsageError(ctx, kUsageLine);
  // The catalog (and the start directory) once the options are known to be good.
  return RunSheet(ctx.args, ctx.startDir, ctx.out, ctx.err, [&ctx](std::string& startDir) {
    if (!RequireCatalog(ctx)) return false;
    startDir = ctx.startDir;
    return true;
  });
}

}  // namespace ormel::cli
