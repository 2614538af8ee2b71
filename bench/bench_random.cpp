// Random heroes ("ormel-cli create --random") and the rule paths every change of a hero runs:
// a whole random creation (without saving), the cost update of all talents, the look-up of a code
// in the hero's ID lists, a walk through the typed view of the talents and a German sort.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "base/dialogs.h"
#include "base/random.h"
#include "base/runwide.h"
#include "base/sortkey.h"
#include "bench/benchsample.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "cli/cmd_hero.h"
#include "cli/creation.h"
#include "rules/costs.h"
#include "rules/held.h"
#include "rules/herofile.h"

namespace ormel {
namespace {

void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::exit(1);
}

// A copy of the sample start directory with its template index, with the catalog loaded.
void PrepareStartDir() {
  static const bool ready = [] {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "ormel-bench-random";
    fs::remove_all(dir);
    fs::copy(bench::SampleDir(), dir, fs::copy_options::recursive);
    RunWide().StartDir = dir.string() + "/";
    ormel::TSilentDialogs quiet;
    if (TStatus loaded = LoadCatalog(Catalog(), quiet); !loaded) Fail(loaded.Reason());
    std::ostringstream out, err;
    if (cli::RunIndex({}, out, err) != 0) Fail(err.str());
    return true;
  }();
  (void)ready;
}

// The richest sample hero, loaded once.
theld& Rhenaya() {
  static theld* hero = [] {
    PrepareStartDir();
    auto* h = new theld(Catalog());
    if (TStatus loaded = LoadHero(*h, bench::SampleDir() + "helden/Rhenaya_von_Punin.he4"); !loaded)
      Fail(loaded.Reason());
    return h;
  }();
  return *hero;
}

void BM_RandomHero(benchmark::State& state) {
  PrepareStartDir();
  SeedRandom(7);
  for (auto _ : state) {
    TResult<cli::TCreated> made = cli::CreateAtRandom({});
    if (!made) {
      state.SkipWithError(made.Reason().c_str());
      break;
    }
    benchmark::DoNotOptimize(made.Value().hero.get());
  }
  state.counters["heroes/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RandomHero)->Unit(benchmark::kMillisecond);

void BM_UpdateAllCosts(benchmark::State& state) {
  theld& hero = Rhenaya();
  for (auto _ : state) UpdateAllCosts(hero);
  state.counters["talents"] = hero.talente.count();
}
BENCHMARK(BM_UpdateAllCosts)->Unit(benchmark::kMicrosecond);

// Codes held and codes not held, as the rules ask them.
void BM_HeroHas(benchmark::State& state) {
  theld& hero = Rhenaya();
  const std::vector<std::string> codes = {"V_VOZ", "N_UST", "V_SCH", "SF_WLBO", "T_SCHW", "Z_BALS", "SCH", "V_XYZ"};
  for (auto _ : state)
    for (const std::string& code : codes) benchmark::DoNotOptimize(hero.Has(code));
  state.counters["codes"] = static_cast<double>(codes.size());
}
BENCHMARK(BM_HeroHas)->Unit(benchmark::kNanosecond);

void BM_TalentViewWalk(benchmark::State& state) {
  theld& hero = Rhenaya();
  for (auto _ : state) {
    int sum = 0;
    for (const TTalent& t : hero.talente.As<TTalent>()) sum += t.value.current;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_TalentViewWalk)->Unit(benchmark::kNanosecond);

void BM_GermanStableSort(benchmark::State& state) {
  theld& hero = Rhenaya();
  std::vector<std::string> names;
  for (const TTalent& t : hero.talente.As<TTalent>()) names.push_back(t.name + ": 3 GP");
  for (auto _ : state) {
    std::vector<std::string> lines = names;
    GermanStableSort(lines, [](const std::string& s) -> const std::string& { return s; });
    benchmark::DoNotOptimize(lines.data());
  }
  state.counters["lines"] = static_cast<double>(names.size());
}
BENCHMARK(BM_GermanStableSort)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ormel
