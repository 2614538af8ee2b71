// The catalog load on a data set where one file holds arbitrary bytes: the first input byte picks
// the file (talents to the improvement cost table), the rest is its content. Every other file is
// the good fixture. The load reports or skips bad lines and never crashes or stalls.
#include "base/dialogs.h"
#include "catalog/tables.h"
#include "catalog/wertecontainer.h"
#include "fuzz/fuzzsupport.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const auto fixture = fuzz::FixtureCatalog();
  static const std::string start = [] {
    std::string dir = fuzz::ScratchDir() + "/start/";
    fuzz::WriteCatalogFiles(dir, fixture);
    return dir;
  }();
  auto it = fixture.begin();
  std::advance(it, data[0] % fixture.size());
  const std::string file = it->first;
  fuzz::WriteScratch("start/daten/" + file, std::string(reinterpret_cast<const char*>(data + 1), size - 1));

  RunWide().StartDir = start;
  TLoadDiagnostics diagnostics;
  ormel::TSilentDialogs quiet;
  fuzz::FailedWithReason(LoadCatalog(Catalog(), quiet, &diagnostics));
  for (const TLoadIssue& issue : diagnostics.issues) fuzz::Check(issue.line >= 1 && !issue.file.empty());
  ReleaseCatalog(Catalog());
  fuzz::WriteCatalogFiles(start, {{file, it->second}});
  return 0;
}
