// The colour-scheme file (".csf") on arbitrary bytes. A scheme that reads must write its lines
// and read them back to the same values.
#include "catalog/textfile.h"
#include "fuzz/fuzzsupport.h"
#include "shell/schemefile.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = SplitTextLines(std::string(reinterpret_cast<const char*>(data), size));
  // Pictures named with a "?" are refused, as a missing or broken JPEG file would be.
  const TSchemePictureLoader loader = [](TSchemePicture, const std::string& name, std::string& reason) {
    if (name.find('?') == std::string::npos) return true;
    reason = "Bild " + name + " fehlt";
    return false;
  };
  TScheme scheme;
  std::string error;
  if (!ReadSchemeLines(lines, "fuzz.csf", scheme, loader, error)) {
    fuzz::Check(!error.empty());
    return 0;
  }
  TScheme again;
  fuzz::Check(ReadSchemeLines(SchemeLines(scheme), "fuzz.csf", again, loader, error));
  fuzz::Check(again == scheme);
  return 0;
}
