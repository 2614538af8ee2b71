// Prerequisite texts and rule codes as they come from catalog and template files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "catalog/encoding.h"
#include "rules/prerequisite.h"
#include "rules/wertecontainer.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Files are Windows-1252; the program sees their text as UTF-8.
  const std::string text = Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(data), size));
  static twertecontainer hero;
  static TContainerSubject subject(hero, [](const std::string& code) -> std::optional<int32_t> {
    if (code == "MU") return 12;
    return std::nullopt;
  });

  TVoraussetzung p(text);
  p.IsMet(subject, false);
  p.IsMet(subject, true);
  p.DisplayText(hero);
  hero.DisplayName(text, true, true);
  p.ReplaceComparand("MU", "13");
  // Written back, the expression reads the same again.
  const std::string written = p.SourceText();
  if (TVoraussetzung(written).SourceText() != written) __builtin_trap();
  return 0;
}
