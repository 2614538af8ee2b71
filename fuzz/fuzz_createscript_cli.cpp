// The creation scripts of "ormel-cli create" on arbitrary bytes, through the strict JSON reader:
// a refused text names where it failed; a read document writes back to a text that reads again
// to the same document.
#include "base/textutil.h"
#include "cli/jsonreader.h"
#include "fuzz/fuzzsupport.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const TResult<cli::TJson> doc = cli::ParseStrictJson(text);
  if (!doc) {
    const std::string& why = doc.Reason();
    fuzz::Check(StartsWith(why, "Zeile ") || StartsWith(why, "Der Schlüssel ") ||
                StartsWith(why, "Das JSON-Dokument ist fehlerhaft"));
    return 0;
  }
  const TResult<cli::TJson> again = cli::ParseStrictJson(doc.Value().dump());
  fuzz::Check(again.IsOk());
  if (again) fuzz::Check(again.Value() == doc.Value());
  return 0;
}
