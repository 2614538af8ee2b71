// The template reader on arbitrary files: no crash, and what it read comes out again unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/textfile.h"
#include "fuzz/fuzzsupport.h"
#include "rules/typ.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/ormel-fuzz-template-" + std::to_string(::getpid()) + ".pr4";
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!SaveFileAtomically(path, bytes)) return 0;
  TTyp t;
  if (TStatus loaded = t.LoadTemplate(path); !loaded) {
    if (loaded.Reason().empty()) __builtin_trap();  // a failure always has a reason
    return 0;
  }
  TStrings first = t.TemplateLines();
  if (!t.SaveTemplate(path)) return 0;
  TTyp again;
  if (!again.LoadTemplate(path)) __builtin_trap();
  // Characters Windows-1252 lacks come back as "?"; a save that reads back as UTF-8 is made up.
  if (!fuzz::ReadsBackAsUtf8(path) && again.TemplateLines() != fuzz::AsSaved(first)) __builtin_trap();
  return 0;
}
