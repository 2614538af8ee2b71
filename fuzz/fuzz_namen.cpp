// The name tables ("namen.dat") on arbitrary bytes. A bad line is refused with its line number;
// a table that reads is sorted by name, and every region gives a name of bounded length in either sex.
#include "base/encoding.h"
#include "base/random.h"
#include "base/textfile.h"
#include "editor/namengenerator.h"
#include "fuzz/fuzzsupport.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string> lines = SplitTextLines(std::string(reinterpret_cast<const char*>(data), size));
  TNamenGenerator names;
  const TStatus read = names.ReadLines(lines);
  if (!read) {
    fuzz::Check(read.Reason().rfind("Fehler beim Einlesen von Namen.dat in Zeile ", 0) == 0);
  } else {
    for (size_t i = 1; i < names.Regions().size(); ++i)
      fuzz::Check(Utf8ToCp1252(names.Regions()[i - 1].name) <= Utf8ToCp1252(names.Regions()[i].name));
  }
  SeedRandom(static_cast<uint32_t>(size));
  for (const TNamensRegion& r : names.Regions()) {
    fuzz::Check(r.generator == &names);
    // A name is a few picks from the lists and a few fixed words; an empty list entry gives an empty part.
    for (int k = 0; k < 4; ++k)
      fuzz::Check(names.Generate(r.id, k % 2 == 0, k < 2 ? "" : "Ort", k >= 2).size() <= 8 * size + 64);
  }
  return 0;
}
