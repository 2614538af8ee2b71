#pragma once
// LibreOffice itself now and then crashes on a busy machine. A test that converts with it starts
// a crashed LibreOffice once more, says so on its output and in its XML report, and fails when the
// second run crashes too. Every other failure fails at once.
#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <string>

#include "printing/pdfexport.h"

namespace ormel::test {

/// ConvertSheetToPdf(), once more when LibreOffice ended by a signal.
inline TResult<std::string> ConvertToPdfOnceMoreAfterACrash(const std::string& sheet, const TPdfOptions& options) {
  for (int attempt = 1;; ++attempt) {
    TOfficeRun run;
    TResult<std::string> result = ConvertSheetToPdf(sheet, options, &run);
    if (result || run.signal == 0 || attempt == 2) return result;
    const std::string what =
        "LibreOffice endete durch das Signal " + std::to_string(run.signal) + " (" + strsignal(run.signal) + ")";
    std::cout << "[ NOCHMAL  ] " << what << "; LibreOffice wird ein zweites Mal gestartet. Seine Ausgabe:\n"
              << run.output << std::endl;
    ::testing::Test::RecordProperty("libreoffice_zweiter_lauf", what);
  }
}

}  // namespace ormel::test
