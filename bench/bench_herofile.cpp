// Hero load and save, template load and index building on the sample start directory
// (the sample catalog loaded once; the folder comes from ORMEL_SAMPLE_DIR or the source tree).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "base/dialogs.h"
#include "base/runwide.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "rules/held.h"
#include "rules/herofile.h"
#include "rules/typ.h"
#include "wizard/rkpindex.h"

namespace ormel {
namespace {

// An empty environment variable counts as unset, and the folder compiled in is used. The added "/"
// lets callers append relative paths directly.
std::string Sample() {
  const char* env = std::getenv("ORMEL_SAMPLE_DIR");
  return std::string(env && *env ? env : ORMEL_BENCH_SAMPLE_DIR) + "/";
}

bool LoadSampleCatalog() {
  // Loaded on the first call only; a failure is kept as well, so each benchmark that needs the
  // catalog stops with its error.
  static bool loaded = [] {
    RunWide().StartDir = Sample();
    ormel::TSilentDialogs quiet;
    return LoadCatalog(Catalog(), quiet).IsOk();
  }();
  return loaded;
}

void BM_LoadHero(benchmark::State& state) {
  if (!LoadSampleCatalog()) return state.SkipWithError("Katalog fehlt");
  std::string path = Sample() + "helden/Rhenaya_von_Punin.he4";
  for (auto _ : state) {
    // A new hero for each pass keeps one load from building on the last; its construction and
    // destruction are part of the measured time.
    theld hero{Catalog()};
    benchmark::DoNotOptimize(LoadHero(hero, path));
  }
}
BENCHMARK(BM_LoadHero)->Unit(benchmark::kMicrosecond);

void BM_HeroLines(benchmark::State& state) {
  if (!LoadSampleCatalog()) return state.SkipWithError("Katalog fehlt");
  theld hero{Catalog()};
  // Loading happens once, outside the timed loop, and a failure ends the benchmark with its
  // reason.
  if (TStatus loaded = LoadHero(hero, Sample() + "helden/Rhenaya_von_Punin.he4"); !loaded)
    return state.SkipWithError(loaded.Reason().c_str());
  for (auto _ : state) benchmark::DoNotOptimize(HeroLines(hero));
}
BENCHMARK(BM_HeroLines)->Unit(benchmark::kMicrosecond);

void BM_LoadTemplate(benchmark::State& state) {
  // This benchmark loads no catalog; each pass reads the template into a new TTyp.
  std::string path = Sample() + "professionen/Magie/Magier.pr4";
  for (auto _ : state) {
    TTyp t;
    benchmark::DoNotOptimize(t.LoadTemplate(path));
  }
}
BENCHMARK(BM_LoadTemplate)->Unit(benchmark::kMicrosecond);

void BM_BuildIndexLines(benchmark::State& state) {
  // The folder is passed as an argument, so neither the catalog nor the start directory is set up
  // first.
  for (auto _ : state) benchmark::DoNotOptimize(BuildIndexLines(Sample()));
}
BENCHMARK(BM_BuildIndexLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ormel
