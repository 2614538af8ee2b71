// One "+" in the hero editor on the richest sample hero: the change, the recomputation of every
// derived value and the refresh of the whole editor; and the same followed by a drawing of the
// whole window (into a picture, which the offscreen platform needs no screen for).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "base/dialogs.h"
#include "base/runwide.h"
#include "bench/benchsample.h"
#include "bench/windowbench.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "rules/held.h"

namespace ormel {
namespace {

using bench::SampleDir;

// The editor on the sample spellcaster, created once.
Teditor* Editor() {
  static Teditor* editor = [] {
    RunWide().StartDir = SampleDir();
    ormel::TSilentDialogs quiet;
    if (TStatus loaded = LoadCatalog(Catalog(), quiet); !loaded) {
      std::fprintf(stderr, "%s\n", loaded.Reason().c_str());
      std::exit(1);
    }
    auto* e = new Teditor(Catalog(), Tables());
    if (!e->OpenFile(SampleDir() + "helden/Rhenaya_von_Punin.he4")) std::exit(1);
    return e;
  }();
  return editor;
}

void RaiseOnce(Teditor& editor, TZapLabel& plus) {
  theld& hero = *editor.Hero();
  // Enough AP and room below the maximum for every iteration.
  hero.apKonto = 1000000;
  hero.werte[kKK].base = 10;
  emit plus.clicked();
}

void BM_EditorPlus(benchmark::State& state) {
  Teditor& editor = *Editor();
  auto* plus = editor.findChild<TZapLabel*>("gwplu7");
  for (auto _ : state) RaiseOnce(editor, *plus);
  state.counters["KK"] = editor.Hero()->werte[kKK].current;
}
BENCHMARK(BM_EditorPlus)->Unit(benchmark::kMicrosecond);

void BM_EditorPlusPainted(benchmark::State& state) {
  Teditor& editor = *Editor();
  auto* plus = editor.findChild<TZapLabel*>("gwplu7");
  for (auto _ : state) {
    RaiseOnce(editor, *plus);
    benchmark::DoNotOptimize(editor.grab());
  }
}
BENCHMARK(BM_EditorPlusPainted)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ormel

int main(int argc, char** argv) { return ormel::bench::RunWindowBenchmarks(argc, argv); }
