// One "+" in step 3 on the richest sample hero: the raise, the costs, and the eighteen rows
// refreshed from the model; once on the model alone, once through the window in AP mode beside
// the editor (which refreshes the editor and its visible satellites as well).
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
#include "catalog/talent.h"
#include "controls/zaplabel.h"
#include "editor/editor.h"
#include "rules/held.h"
#include "shell/guidialogs.h"
#include "wizard/creationsession.h"
#include "wizard/schritt3.h"
#include "wizard/wizardstate.h"

namespace ormel {
namespace {

using bench::SampleDir;

struct TBench {
  Teditor* editor = nullptr;
  TCreationSession* session = nullptr;
  Tschritt3* step3 = nullptr;
  int row = 0;  ///< the row of the talent that is raised
};

// The editor on the sample spellcaster with step 3 beside it, created once.
TBench& Bench() {
  static TBench bench = [] {
    RunWide().StartDir = SampleDir();
    ormel::TSilentDialogs quiet;
    if (TStatus loaded = LoadCatalog(Catalog(), quiet); !loaded) {
      std::fprintf(stderr, "%s\n", loaded.Reason().c_str());
      std::exit(1);
    }
    TBench b;
    b.editor = new Teditor(Catalog(), Tables());
    b.session = new TCreationSession(Catalog(), Tables(), Wizard(), RunWide(), Dialogs());
    b.step3 = new Tschritt3(Catalog(), Wizard(), *b.session);
    b.step3->SetEditor(b.editor);
    b.editor->SetSatellite(TSatelliteKind::Talente,
                           {b.step3, [s = b.step3] { s->Refresh(); }, [s = b.step3] { s->ShowAP(); }});
    if (!b.editor->OpenFile(SampleDir() + "helden/Rhenaya_von_Punin.he4")) std::exit(1);
    b.step3->ShowAP();
    b.step3->show();
    // the first talent of "Kampf" that can be raised from 5
    theld& hero = *b.editor->Hero();
    hero.apKonto = 1000000;
    for (b.row = 0; b.row < kTalentRows; ++b.row) {
      TTalent* t = b.step3->Model().TalentAt(b.row);
      if (!t) continue;
      t->active = true;
      t->value.current = 5;
      if (b.step3->Model().View().rows[b.row].plus) break;
    }
    if (b.row == kTalentRows) std::exit(1);
    b.step3->Refresh();
    return b;
  }();
  return bench;
}

// The talent of the row back at 5, active, with AP enough: every iteration is the same raise.
TTalent& Prepare(TBench& b) {
  theld& hero = *b.editor->Hero();
  hero.apKonto = 1000000;
  TTalent& t = *b.step3->Model().TalentAt(b.row);
  t.active = true;
  t.value.current = 5;
  return t;
}

void BM_Step3PlusModel(benchmark::State& state) {
  TBench& b = Bench();
  TStep3Model& model = b.step3->Model();
  for (auto _ : state) {
    Prepare(b);
    if (!model.Raise(b.row)) state.SkipWithError("the raise was refused");
    benchmark::DoNotOptimize(model.View());
  }
}
BENCHMARK(BM_Step3PlusModel)->Unit(benchmark::kMicrosecond);

void BM_Step3PlusWindow(benchmark::State& state) {
  TBench& b = Bench();
  auto* plus = b.step3->findChild<TZapLabel*>(QString("plu%1").arg(b.row));
  for (auto _ : state) {
    TTalent& t = Prepare(b);
    b.step3->Refresh();
    emit plus->clicked();
    if (t.value.current != 6) state.SkipWithError("the raise did not happen");
  }
}
BENCHMARK(BM_Step3PlusWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ormel

int main(int argc, char** argv) { return ormel::bench::RunWindowBenchmarks(argc, argv); }
