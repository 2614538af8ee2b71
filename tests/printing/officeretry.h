#pragma once
// LibreOffice itself now and then crashes on a busy machine. A test that converts with it starts a
// crashed LibreOffice once more, with a fresh profile, says so on its output and in its XML report,
// and fails when the second run goes wrong too. A run counts as crashed when it ended by a signal or
// left a result missing; a LibreOffice that could not be started or hung fails at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "base/textfile.h"
#include "printing/pdfexport.h"

namespace ormel::test {

/// How a crashed run ended, for the test's output: "LibreOffice endete durch das Signal ...".
inline std::string OfficeCrash(const TOfficeRun& run) {
  if (run.signal)
    return "LibreOffice endete durch das Signal " + std::to_string(run.signal) + " (" + strsignal(run.signal) + ")";
  return "LibreOffice endete mit dem Code " + std::to_string(run.exitCode);
}

/// Whether a run that left `resultMissing` is a crash worth a second start.
inline bool OfficeCrashed(const TOfficeRun& run, bool resultMissing) {
  if (!run.startError.empty() || run.hung) return false;
  return run.signal != 0 || resultMissing;
}

/// Says that LibreOffice is started a second time after `what`, with what it printed.
inline void SayOfficeStartsOnceMore(const std::string& what, const std::string& output) {
  std::cout << "[ NOCHMAL  ] " << what << "; LibreOffice wird ein zweites Mal gestartet. Seine Ausgabe:\n"
            << output << std::endl;
  ::testing::Test::RecordProperty("libreoffice_zweiter_lauf", what);
}

/// ConvertSheetToPdf() (each run on a fresh profile of its own), once more after a crash.
inline TResult<std::string> ConvertToPdfOnceMoreAfterACrash(const std::string& sheet, const TPdfOptions& options) {
  for (int attempt = 1;; ++attempt) {
    TOfficeRun run;
    TResult<std::string> result = ConvertSheetToPdf(sheet, options, &run);
    if (result || attempt == 2 || !OfficeCrashed(run, true)) return result;
    SayOfficeStartsOnceMore(OfficeCrash(run), run.output);
  }
}

// The text LibreOffice wrote (UTF-8), empty when it wrote none.
inline std::string TextOf(const std::string& txtPath) {
  std::string bytes;
  if (!ReadFileBytes(txtPath, bytes)) bytes.clear();
  return bytes;
}

// A conversion takes seconds; this limit only ends a LibreOffice that hangs, so that the test
// reports it with LibreOffice's output instead of being killed without a word.
inline constexpr auto kOfficeLimit = std::chrono::minutes(5);

// One headless LibreOffice run converting `files` to UTF-8 text in `outDir`, by the program's
// own runner (its own process group, so that a hung run is ended with its children).
inline TOfficeRun RunOfficeToText(const std::string& office, const std::vector<std::string>& files,
                                  const std::string& outDir, const std::string& profileDir,
                                  const std::string& logPath) {
  std::vector<std::string> args = {"-env:UserInstallation=file://" + profileDir,
                                   "--headless",
                                   "--norestore",
                                   "--convert-to",
                                   "txt:Text (encoded):UTF8",
                                   "--outdir",
                                   outDir};
  args.insert(args.end(), files.begin(), files.end());
  TOfficeRun run = ormel::RunOffice(office, args, logPath, kOfficeLimit);
  if (run.output.empty()) run.output = "(keine Ausgabe)";
  return run;
}

// Converts the RTF files to UTF-8 text files in `outDir` with one headless LibreOffice run.
// LibreOffice itself now and then crashes on a busy machine: a run that ends by a signal or
// leaves a sheet without its text is started once more, with a fresh profile and output folder,
// and the test's output says so. A second such run fails with what LibreOffice printed. Any other
// failure fails at once.
inline ::testing::AssertionResult ConvertToText(const std::string& office, const std::vector<std::string>& files,
                                                const std::string& outDir, const std::string& workDir) {
  std::error_code ec;
  std::filesystem::create_directories(workDir, ec);
  for (int attempt = 1;; ++attempt) {
    std::filesystem::remove_all(outDir, ec);
    std::filesystem::create_directories(outDir, ec);
    const std::string n = std::to_string(attempt);
    const TOfficeRun run =
        RunOfficeToText(office, files, outDir, workDir + "/profil-" + n, workDir + "/soffice-" + n + ".log");
    if (!run.startError.empty())
      return ::testing::AssertionFailure() << "LibreOffice startet nicht: " << run.startError;
    if (run.hung) {
      return ::testing::AssertionFailure() << "LibreOffice endete nicht binnen "
                                           << std::chrono::duration_cast<std::chrono::seconds>(kOfficeLimit).count()
                                           << " s und wurde beendet. Ausgabe von LibreOffice:\n"
                                           << run.output;
    }
    std::vector<std::string> missing;
    for (const std::string& file : files) {
      const std::string txt = outDir + "/" + std::filesystem::path(file).stem().string() + ".txt";
      if (TextOf(txt).empty()) missing.push_back(std::filesystem::path(txt).filename().string());
    }
    if (run.signal == 0 && missing.empty()) {
      if (run.exitCode == 0) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure()
             << "LibreOffice endete mit dem Code " << run.exitCode << ". Ausgabe von LibreOffice:\n"
             << run.output;
    }
    std::string what = OfficeCrash(run);
    if (!missing.empty()) {
      what += "; ohne Text:";
      for (const auto& m : missing) what += " " + m;
    }
    if (attempt == 2) {
      return ::testing::AssertionFailure() << "auch im zweiten Lauf: " << what << ". Ausgabe von LibreOffice:\n"
                                           << run.output;
    }
    // Said on the test's output and in its XML report, so that a crash never passes unseen.
    SayOfficeStartsOnceMore(what, run.output);
  }
}

}  // namespace ormel::test
