// ComputeDerived on heroes built from the sample catalog: every catalog talent, and in addition
// 50 special abilities and 30 spells.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "base/dialogs.h"
#include "base/runwide.h"
#include "catalog/catalogload.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/held.h"
#include "rules/sfrules.h"
#include "rules/vnprox.h"

namespace ormel {
namespace {

// The sample start directory beside this source folder.
bool LoadSample() {
  // The static runs the load once for all benchmarks here and remembers a failure too, so later
  // calls return false without trying again.
  static const bool loaded = [] {
    // The first parent_path gives the folder of this source file, the second the source root. The
    // path is fixed at compile time, so the source tree must still be there when the program runs.
    const std::filesystem::path sample = std::filesystem::path(__FILE__).parent_path().parent_path() / "sample";
    // LoadCatalog is given no folder, so the start directory is set before the call.
    RunWide().StartDir = sample.string() + "/";
    ormel::TSilentDialogs quiet;
    TStatus loaded = LoadCatalog(Catalog(), quiet);
    if (!loaded) std::fprintf(stderr, "%s\n", loaded.Reason().c_str());
    return loaded.IsOk();
  }();
  return loaded;
}

// A spellcasting hero with every catalog talent activated and raised, a few advantages, and (when
// asked) 50 special abilities and 30 spells.
std::unique_ptr<theld> MakeHero(bool full) {
  auto h = std::make_unique<theld>(Catalog());
  h->ResetAttributes();
  // Spreads the base values from 10 to 14, repeating after five attributes.
  for (int i = kMU; i <= kKK; ++i) h->werte[i].base = 10 + i % 5;
  int n = 0;
  for (TTalent* t : h->talente.Items<TTalent>()) {
    t->active = true;
    // Values run from 0 to 11 and start over, so the thirteenth talent gets 0 again.
    t->value.current = n++ % 12;
  }
  for (const char* id : {"V_VOZ", "V_GUG", "V_BTA", "N_UNT", "V_HLE"}) {
    // An ID the catalog does not hold is skipped.
    if (const TVN* cat = Catalog().FindVN(id)) AcquireVN(*h, *cat);
  }
  if (full) {
    const auto abilities = Catalog().sf.Items<TSF>();
    for (int i = 0; i < 50 && !abilities.empty(); ++i) {
      auto* s = h->sf.Add(std::make_unique<TSF>());
      // The index wraps round, so a catalog with fewer than 50 abilities still yields 50 entries;
      // an empty one yields none.
      s->CopyFrom(*abilities[i % abilities.size()]);
      // A detail of its own, "D0" to "D49", keeps repeated copies of one ability distinct.
      s->detail1 = "D" + std::to_string(i);
    }
    const auto spells = Catalog().zauber.Items();
    for (int i = 0; i < 30 && !spells.empty(); ++i) {
      // A spell for which no copy comes back is passed over, so the hero can end up with fewer
      // than 30.
      if (TZauber* z = h->AddSpellCopy(spells[i % spells.size()]->id)) {
        z->active = true;
        z->value.current = i % 10;
      }
    }
  }
  h->apGesamt = 2500;
  h->apKonto = 300;
  // Runs last, when talents, advantages, abilities and spells are all in place.
  h->RebuildLists();
  return h;
}

void BM_ComputeDerivedAllTalents(benchmark::State& state) {
  if (!LoadSample()) {
    state.SkipWithError("sample catalog not loaded");
    return;
  }
  // Built before the loop, so the timing covers ComputeDerived alone, repeated on the same hero.
  auto h = MakeHero(false);
  for (auto _ : state) {
    h->ComputeDerived();
    benchmark::DoNotOptimize(h->werte[kLEP].current);
  }
  state.counters["talents"] = h->talente.count();
}
BENCHMARK(BM_ComputeDerivedAllTalents)->Unit(benchmark::kMicrosecond);

void BM_ComputeDerivedFullHero(benchmark::State& state) {
  if (!LoadSample()) {
    state.SkipWithError("sample catalog not loaded");
    return;
  }
  auto h = MakeHero(true);
  for (auto _ : state) {
    h->ComputeDerived();
    benchmark::DoNotOptimize(h->ausweichen);
  }
  // The counters report what the hero really holds, which depends on the sample catalog.
  state.counters["talents"] = h->talente.count();
  state.counters["abilities"] = h->sf.count();
  state.counters["spells"] = h->zauber.count();
}
BENCHMARK(BM_ComputeDerivedFullHero)->Unit(benchmark::kMicrosecond);

void BM_GPBalanceFullHero(benchmark::State& state) {
  if (!LoadSample()) {
    state.SkipWithError("sample catalog not loaded");
    return;
  }
  auto h = MakeHero(true);
  // Set after MakeHero and before the timed loop, so that each GPBalance call sees a hero in
  // generation.
  h->generierung = true;
  for (auto _ : state) benchmark::DoNotOptimize(h->GPBalance());
}
BENCHMARK(BM_GPBalanceFullHero)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ormel
