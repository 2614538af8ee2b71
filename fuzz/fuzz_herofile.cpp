// The hero reader on arbitrary files against a small catalog: no crash, a reason for every
// failure, and a hero read completely comes out of a save and a load unchanged.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/textfile.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "fuzz/fuzzsupport.h"
#include "rules/held.h"
#include "rules/herofile.h"

using namespace ormel;

namespace {

// Fills the global catalog by hand instead of reading data files, so the run depends on no
// fixture.
void MakeCatalog() {
  twertecontainer& c = Catalog();
  // Only the first row spells out std::tuple: the element type is deduced from it and the braced
  // rows are converted to it.
  for (auto [id, group, probe] : {std::tuple{"T_RAUF", kGroupCombat, "W"},
                                  {"T_RING", kGroupCombat, "W"},
                                  {"T_SCHW", kGroupCombat, "N"},
                                  {"T_KLET", kGroupPhysical, "MU/GE/KK"},
                                  {"L_GARE", kGroupLanguages, "NM_GARE"},
                                  {"S_KUSL", kGroupScripts, ""}}) {
    auto* t = c.talente.Add(std::make_unique<TTalent>());
    t->id = id;
    t->name = id;
    t->group = group;
    t->probe = probe;
    t->column = 'B';
    t->costFactor1 = t->costFactor2 = 1;
  }
  for (auto [id, gift] : {std::pair{"V_GEF", true}, {"V_VOZ", false}, {"N_ARR", false}, {"V_BTA", false}}) {
    auto* v = c.vn.Add(std::make_unique<TVN>());
    v->id = id;
    v->name = id;
    v->gift = gift;
    v->gp = 5;
    v->divisor = 1;
  }
  for (const char* id : {"SF_RITK", "SF_AUSW1", "SF_AUSW2", "SF_WASP"}) {
    auto* s = c.sf.Add(std::make_unique<TSF>());
    s->id = id;
    s->name = id;
    s->ap = 100;
    s->category = 'K';
  }
  auto* z = c.zauber.Add(std::make_unique<TZauber>());
  z->id = "Z_LICH";
  z->name = "Lichtkugel";
  z->column = 'A';
  auto* m = c.manoever.Add(std::make_unique<TManoever>());
  m->id = "MV_GRIF";
  m->name = "Griff";
  m->ap = 50;
  // One value in every cell gives each cost lookup the same result, whatever row or column the
  // input leads to.
  for (auto& col : Tables().skt) col.fill(1.0);
  // Comes last so that the lists are rebuilt from the complete catalog.
  c.RebuildLists();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = (MakeCatalog(), true);
  (void)ready;
  static const std::string path = "/tmp/ormel-fuzz-hero-" + std::to_string(::getpid()) + ".he4";
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (!SaveFileAtomically(path, bytes)) return 0;
  theld hero{Catalog()};
  if (TStatus loaded = LoadHero(hero, path); !loaded) {
    if (loaded.Reason().empty()) __builtin_trap();  // a failure always has a reason
    return 0;
  }
  TStrings first = HeroLines(hero);
  if (!SaveHero(hero, path)) return 0;
  theld again{Catalog()};
  if (!LoadHero(again, path)) __builtin_trap();
  // Characters Windows-1252 lacks come back as "?"; a save that reads back as UTF-8 is made up.
  if (!fuzz::ReadsBackAsUtf8(path) && HeroLines(again) != fuzz::AsSaved(first)) __builtin_trap();
  return 0;
}
