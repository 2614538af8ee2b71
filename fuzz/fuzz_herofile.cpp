// The hero reader on arbitrary files against a small catalog: no crash, a reason for every
// failure, and a hero read completely comes out of a save and a load unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/textfile.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/hero.h"
#include "rules/herofile.h"

using namespace ormel;

namespace {

void MakeCatalog() {
  twertecontainer& c = Catalog();
  for (auto [id, group, probe] : {std::tuple{"T_RAUF", 0, "W"},
                                  {"T_RING", 0, "W"},
                                  {"T_SCHW", 0, "N"},
                                  {"T_KLET", 1, "MU/GE/KK"},
                                  {"L_GARE", 6, "NM_GARE"},
                                  {"S_KUSL", 7, ""}}) {
    auto* t = new TTalent;
    t->id = id;
    t->name = id;
    t->group = group;
    t->probe = probe;
    t->column = 'B';
    t->costFactor1 = t->costFactor2 = 1;
    c.talente.Add(t);
  }
  for (auto [id, gift] : {std::pair{"V_GEF", true}, {"V_VOZ", false}, {"N_ARR", false}, {"V_BTA", false}}) {
    auto* v = new TVN;
    v->id = id;
    v->name = id;
    v->gift = gift;
    v->gp = 5;
    v->divisor = 1;
    c.vn.Add(v);
  }
  for (const char* id : {"SF_RITK", "SF_AUSW1", "SF_AUSW2", "SF_WASP"}) {
    auto* s = new TSF;
    s->id = id;
    s->name = id;
    s->ap = 100;
    s->category = 'K';
    c.sf.Add(s);
  }
  auto* z = new TZauber;
  z->id = "Z_LICH";
  z->name = "Lichtkugel";
  z->column = 'A';
  c.zauber.Add(z);
  auto* m = new TManoever;
  m->id = "MV_GRIF";
  m->name = "Griff";
  m->ap = 50;
  c.manoever.Add(m);
  for (auto& col : Tables().skt) col.fill(1.0);
  c.RebuildLists();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (MakeCatalog(), true);
  (void)ready;
  static const std::string path = "/tmp/ormel-fuzz-hero-" + std::to_string(::getpid()) + ".he4";
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!SaveFileAtomically(path, bytes)) return 0;
  theld hero;
  if (TStatus loaded = LoadHero(hero, path); !loaded) {
    if (loaded.Reason().empty()) __builtin_trap();  // a failure always has a reason
    return 0;
  }
  TStrings first = HeroLines(hero);
  if (!SaveHero(hero, path)) return 0;
  theld again;
  if (!LoadHero(again, path) || HeroLines(again) != first) __builtin_trap();
  return 0;
}
