#pragma once
// The main of a benchmark that measures windows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

namespace ormel::bench {

/// Runs the benchmarks inside a QApplication (on the offscreen platform unless another is set).
inline int RunWindowBenchmarks(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace ormel::bench
