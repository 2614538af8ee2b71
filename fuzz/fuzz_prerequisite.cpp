// Prerequisite texts and rule codes as they come from catalog and template files: parsed,
// evaluated against a small container and against a sample hero, shown with the catalog's
// names, written back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/encoding.h"
#include "catalog/tables.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"
#include "fuzz/fuzzsupport.h"
#include "rules/held.h"
#include "rules/herofile.h"

using namespace ormel;

namespace {

// The first sample hero when the sample data has one, else a fresh hero of the fixture catalog.
const theld& PrereqHero() {
  static theld* hero = [] {
    fuzz::EnsureCatalog();
    auto* h = new theld(Catalog());
    if (!LoadHero(*h, std::string(ORMEL_FUZZ_SAMPLE_DIR) + "/helden/Alrik_Eisenfaust.he4")) h->ComputeDerived();
    return h;
  }();
  return *hero;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Files are Windows-1252; the program sees their text as UTF-8.
  const std::string text = Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(data), size));
  const theld& held = PrereqHero();
  static twertecontainer container;
  static TContainerSubject subject(container, [](const std::string& code) -> std::optional<int32_t> {
    if (code == "MU") return 12;
    return std::nullopt;
  });

  TVoraussetzung p(text);
  p.IsMet(subject, false);
  p.IsMet(subject, true);
  std::string reasons;
  p.IsMetWithReasons(held, false, reasons);
  p.IsMet(held, true);
  p.DisplayText(container);
  p.DisplayText(Catalog());
  container.DisplayName(text, true, true);
  Catalog().DisplayName(text, false, false);
  p.ReplaceComparand("MU", "13");
  // Written back, the expression reads the same again.
  const std::string written = p.SourceText();
  if (TVoraussetzung(written).SourceText() != written) __builtin_trap();
  return 0;
}
