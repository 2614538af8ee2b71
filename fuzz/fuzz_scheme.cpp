// The colour-scheme file (".csf") on arbitrary bytes. A scheme that reads must write its lines
// and read them back to the same values.
#include "base/textfile.h"
#include "controls/scheme.h"
#include "fuzz/fuzzsupport.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = SplitTextLines(std::string(reinterpret_cast<const char*>(data), size));
  // Pictures named with a "?" are refused, as a missing or broken JPEG file would be.
  const TSchemePictureLoader loader = [](TSchemePicture, const std::string& name) {
    if (name.find('?') == std::string::npos) return TStatus::Ok();
    return TStatus::Fail("Bild " + name + " fehlt");
  };
  TScheme scheme;
  if (fuzz::FailedWithReason(ReadSchemeLines(lines, "fuzz.csf", scheme, loader))) return 0;
  TScheme again;
  fuzz::CheckOk(ReadSchemeLines(SchemeLines(scheme), "fuzz.csf", again, loader));
  fuzz::Check(again == scheme);
  return 0;
}
