#pragma once
// LibreOffice itself now and then crashes on a busy machine. A test that converts with it starts a
// crashed LibreOffice once more, with a fresh profile, says so on its output and in its XML report,
// and fails when the second run goes wrong too. A run counts as crashed when it ended by a signal or
// left a result missing; a LibreOffice that could not be started or hung fails at once.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <string>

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

}  // namespace ormel::test
