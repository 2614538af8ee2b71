// Every catalog line layout and hero record line on arbitrary text: no crash, no hang, and a
// line that was understood as a hero record writes back a line that is understood again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "catalog/encoding.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/wertecontainer.h"
#include "catalog/tables.h"

using namespace ormel;

namespace {

template <class T>
void Exercise(const std::string& line, TOBContainer& list) {
  T item;
  if (item.ReadLine(line, true, 0) && list.count() < 64) {
    // Good catalog lines become the catalog that the record lines below are read against.
    auto* kept = new T;
    kept->ReadLine(line, true, 0);
    list.Add(kept);
  }
  for (int version : {101, 102}) {
    T record;
    if (record.ReadLine(line, false, version)) {
      T again;
      if (!again.ReadLine(record.WriteLine(), false, version)) __builtin_trap();
      if (again.WriteLine() != record.WriteLine()) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string line = Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(data), size));
  twertecontainer& c = Catalog();
  Exercise<TTalent>(line, c.talente);
  Exercise<TVN>(line, c.vn);
  Exercise<TSF>(line, c.sf);
  Exercise<TZauber>(line, c.zauber);
  Exercise<TManoever>(line, c.manoever);
  if (c.talente.count() + c.vn.count() + c.sf.count() + c.zauber.count() + c.manoever.count() > 256) {
    c.talente.Clear();
    c.vn.Clear();
    c.sf.Clear();
    c.zauber.Clear();
    c.manoever.Clear();
  }
  return 0;
}
