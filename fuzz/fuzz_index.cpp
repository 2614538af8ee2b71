// The template index daten\rkpindex.dat on arbitrary bytes: every line parsed on its own and the
// whole file read into step 1's lists; bad lines are skipped with a reason.
#include "base/sortkey.h"
#include "base/textfile.h"
#include "fuzz/fuzzsupport.h"
#include "wizard/rkpindex.h"

using namespace ormel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TRKPLists single;
  for (const std::string& line : SplitTextLines(bytes)) {
    fuzz::FailedWithReason(ParseIndexLine(line, single));
    IndexSortKey(line);
  }
  const std::string path = fuzz::WriteScratch("rkpindex.dat", bytes);
  TRKPLists lists;
  std::vector<std::string> skipped;
  fuzz::CheckOk(ReadIndex(path, lists, &skipped));
  fuzz::Check(lists.rassen.size() == single.rassen.size() && lists.kulturen.size() == single.kulturen.size() &&
              lists.professionen.size() == single.professionen.size());
  return 0;
}
