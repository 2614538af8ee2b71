// Every catalog line layout and hero record line on arbitrary text: no crash, no hang, and a
// line that was understood as a hero record writes back a line that is understood again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/encoding.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"

using namespace ormel;

namespace {

// A few catalog items that hero records in the input can name; made once, kept for the run.
void FillCatalog() {
  twertecontainer& c = Catalog();
  auto add = [](TOBContainer& list, std::unique_ptr<TDaten> item, const std::string& line) {
    if (item->ReadLine(line, nullptr, 0)) list.Add(std::move(item));
  };
  add(c.talente, std::make_unique<TTalent>(), "0\\T_RAUF\\Raufen\\W\\B\\C\\+5:>KK;11\\BE");
  add(c.talente, std::make_unique<TTalent>(), "L_GARE\\Güldenländisch\\Garethi\\18\\S_KUSL\\A\\L_BOSP\\NM_GARE");
  add(c.vn, std::make_unique<TVN>(), "V_BTA;Begabung [Talent];3;-;0;0;0;-;;NZVH");
  add(c.vn, std::make_unique<TVN>(), "N_VOR;Vorurteile;-1;E;12;5;2;-;;NZVH");
  add(c.sf, std::make_unique<TSF>(), "RT_HXKR\\SF_RIHX\\Krötenschlag\\\\150\\Fluch\\MU/IN/CH");
  add(c.sf, std::make_unique<TSF>(), "SF_RIHX\\x\\Hexenfluch\\eSF_RITK[TR_HEX]\\0\\ZHV\\-\\R");
  add(c.zauber, std::make_unique<TZauber>(), "Z_ARCA\\Arkanum\\KL/KL/FF\\M_META\\E\\P_GIL;5&P_GEO:P_GIL;2");
  add(c.manoever, std::make_unique<TManoever>(), "MV_GRIF\\Griff\\Ringen\\50\\SF_WLBO");
}

template <class T>
void Exercise(const std::string& line) {
  T item;
  // Any line is fine here, understood or not: the records below are the point.
  item.ReadLine(line, nullptr, 0).Ignore();
  for (int version : {kFileVersion101, kFileVersion102}) {
    T record;
    if (record.ReadLine(line, &Catalog(), version)) {
      // A record that was understood writes back a line that reads the same again.
      T again;
      if (!again.ReadLine(record.WriteLine(), &Catalog(), version).IsOk()) __builtin_trap();
      if (again.WriteLine() != record.WriteLine()) __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool filled = (FillCatalog(), true);
  (void)filled;
  std::string line = Cp1252ToUtf8(std::string(reinterpret_cast<const char*>(data), size));
  Exercise<TTalent>(line);
  Exercise<TVN>(line);
  Exercise<TSF>(line);
  Exercise<TZauber>(line);
  Exercise<TManoever>(line);
  return 0;
}
