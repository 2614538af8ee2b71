// One "+" of step 2 on its model with the richest sample hero (the spellcaster Rhenaya, taken back
// into creation with her templates): the change, the check that follows it, the recomputation of
// the hero and everything the window shows (attribute panel, both advantage lists, both
// special-ability lists) refreshed from the model. A 60 Hz frame leaves 16 ms for it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/dialogs.h"
#include "base/runwide.h"
#include "bench/benchsample.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "editor/editormodel.h"
#include "rules/held.h"
#include "rules/typ.h"
#include "wizard/step2model.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

using bench::SampleDir;

// Counts the questions; a "+" that asks would not measure the plain change.
class TCountingDialogs : public IDialogs {
 public:
  int Ask(const std::string&, int, int) override { return ++asked, kResCancel; }
  int AskValue(const std::string&, std::string&, bool) override { return ++asked, kResCancel; }
  int Choose(const std::string&, TListHelper&, bool) override { return ++asked, kResCancel; }
  void Error(const std::string&) override { ++asked; }
  int asked = 0;
};

void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::exit(1);
}

std::unique_ptr<TTyp> Template(const std::string& relative) {
  auto t = std::make_unique<TTyp>();
  if (TStatus loaded = t->LoadTemplate(SampleDir() + relative); !loaded) Fail(loaded.Reason());
  return t;
}

// The wizard on Rhenaya and the templates she was made from, created once.
TWizardState& Rhenaya() {
  static TWizardState* wizard = [] {
    RunWide().StartDir = SampleDir();
    ormel::TSilentDialogs quiet;
    if (TStatus loaded = LoadCatalog(Catalog(), quiet); !loaded) Fail(loaded.Reason());
    auto* w = new TWizardState;
    w->rasse = Template("rassen/Mensch/Mittellaender.ra4");
    w->kultur = Template("kulturen/Mensch/Horasreich.ku4");
    w->professionen[0] = Template("professionen/Magie/Magier_Hellsicht.pr4");
    TResult<TLoadedHero> loaded = ReadHeroFile(Catalog(), SampleDir() + "helden/Rhenaya_von_Punin.he4");
    if (!loaded) Fail(loaded.Reason());
    w->held = std::move(loaded.Value().hero);
    w->held->generierung = true;
    return w;
  }();
  return *wizard;
}

void BM_Schritt2Plus(benchmark::State& state) {
  TWizardState& wizard = Rhenaya();
  TRunWide run;
  run.GPBudget = 1000;  // room below the attribute limit for every iteration
  TCountingDialogs dialogs;
  TStep2Model model(Catalog(), wizard, run, dialogs);
  if (!model.Show()) Fail("Schritt 2 zeigt sich nicht");
  theld& hero = *wizard.held;
  for (auto _ : state) {
    hero.werte[kGE].base = 10;
    benchmark::DoNotOptimize(model.Raise(kGE));
    benchmark::DoNotOptimize(model.Basis());
  }
  state.counters["GE"] = hero.werte[kGE].base;
  state.counters["asked"] = dialogs.asked;
  state.counters["offers"] = static_cast<double>(model.VNOffer().size() + model.SFOffer().size());
}
BENCHMARK(BM_Schritt2Plus)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ormel
