// Start-up: the decoding of the title picture (at 1x, and the 2x one a high-resolution screen
// needs), the main menu alone, and the whole start-up up to the main menu with every window built.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "app/startup.h"
#include "bench/benchsample.h"
#include "bench/windowbench.h"
#include "shell/hauptmenue.h"

namespace ormel {
namespace {

void BM_TitlePicture(benchmark::State& state) {
  const qreal scale = static_cast<qreal>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(TitlePicture(scale).constBits());
}
BENCHMARK(BM_TitlePicture)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_MainMenu(benchmark::State& state) {
  for (auto _ : state) {
    Thauptmenue menu;
    benchmark::DoNotOptimize(&menu);
  }
}
BENCHMARK(BM_MainMenu)->Unit(benchmark::kMicrosecond);

void BM_StartUpAllWindows(benchmark::State& state) {
  static const char* argv[] = {"ormel", nullptr};
  for (auto _ : state) {
    TApplicationWindows windows;
    if (!StartUp(1, argv, bench::SampleDir(), windows)) {
      state.SkipWithError("Der Start ist misslungen.");
      break;
    }
    benchmark::DoNotOptimize(windows.menu.get());
  }
}
BENCHMARK(BM_StartUpAllWindows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ormel

int main(int argc, char** argv) { return ormel::bench::RunWindowBenchmarks(argc, argv); }
