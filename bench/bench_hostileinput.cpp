// Hostile input at its size limits, on generated input: creation scripts up to the 64 MB that
// "ormel-cli create" reads (each must be read or refused within 5 s and 500 MB), a script of
// thousands of valid actions run through every step, and a name table of 40,000 regions (under
// 1 s). Each benchmark reports the process's peak memory so far ("peak_MB").
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/dialogs.h"
#include "base/random.h"
#include "base/runwide.h"
#include "base/safefile.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "cli/creation.h"
#include "cli/jsonreader.h"
#include "editor/namengenerator.h"
#include "rules/held.h"
#include "wizard/rkpindex.h"

using namespace ormel;

namespace {

namespace fs = std::filesystem;

constexpr size_t kScriptLimit = 64u * 1024 * 1024;

fs::path SourceRoot() { return ORMEL_BENCH_SOURCE_DIR; }

double PeakMB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// Fills `s` up to just below the script limit by repeating `unit`, between `head` and `tail`.
std::string Filled(const std::string& head, const std::string& unit, const std::string& sep, const std::string& tail) {
  std::string s = head;
  const size_t room = kScriptLimit - 1024 - head.size() - tail.size();
  s.reserve(kScriptLimit);
  while (s.size() + unit.size() + sep.size() < room) {
    if (s.size() > head.size()) s += sep;
    s += unit;
  }
  return s + tail;
}

std::string Script(int kind) {
  switch (kind) {
    case 0:
      return Filled("{\"schritt2\":[", "{}", ",", "]}");  // objects in a list
    case 1:
      return std::string(kScriptLimit - 1024, '[');  // nesting
    case 2:
      return Filled("{\"held\":{\"notizen\":[", "\"x\"", ",", "]}}");  // short strings
    case 3:
      return "{\"rasse\":\"" + std::string(kScriptLimit - 1024, 'a') + "\"}";  // one long string
    case 4:
      return "{\"startGP\":" + std::string(kScriptLimit - 1024, '9') + "}";  // one long number
    case 5: {                                                                // keys
      std::string s = "{";
      for (int i = 0; s.size() < kScriptLimit - 1024; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
      return s + "}";
    }
    default:
      return Filled("[", "{\"a\":[1,{\"b\":\"c\"}]}", ",", "]");  // mixed
  }
}

const char* kKinds[] = {"Objektliste", "Schachtelung", "Texte", "langerText", "langeZahl", "Schluessel", "gemischt"};

void BM_ScriptAtTheLimit(benchmark::State& state) {
  const std::string text = Script(static_cast<int>(state.range(0)));
  state.SetLabel(kKinds[state.range(0)]);
  bool ok = false;
  for (auto _ : state) {
    auto doc = cli::ParseStrictJson(text);
    ok = doc.IsOk();
    if (!ok) state.SetLabel(std::string(kKinds[state.range(0)]) + ": " + doc.Reason().substr(0, 60));
    benchmark::DoNotOptimize(ok);
  }
  state.counters["read"] = ok ? 1 : 0;
  state.counters["MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
  state.counters["peak_MB"] = PeakMB();
}
BENCHMARK(BM_ScriptAtTheLimit)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

// A copy of the sample start directory with its index, loaded as ormel-cli loads it.
struct TSampleRun {
  TSampleRun() {
    dir = fs::temp_directory_path() / ("ormel-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::copy(SourceRoot() / "sample", dir, fs::copy_options::recursive);
    RunWide().StartDir = dir.string() + "/";
    ormel::TSilentDialogs quiet;
    (void)LoadCatalog(Catalog(), quiet);
    (void)WriteIndex(RunWide().StartDir);
  }
  ~TSampleRun() { fs::remove_all(dir); }
  fs::path dir;
};

// The documented example with thousands of valid actions before its own: as many as the reader's
// limit of values lets through, each bought and given back in step 2.
void BM_ScriptOfManyValidActions(benchmark::State& state) {
  static TSampleRun sample;
  std::ifstream in(SourceRoot() / "tests/cli/create_example.json", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  std::string pairs;
  for (int i = 0; i < 1200; ++i) pairs += "{\"vorteil\": \"Glück\"}, {\"entfernen\": \"Glück\"}, ";
  text.replace(text.find("\"schritt2\": [") + 13, 0, pairs);
  bool made = false;
  for (auto _ : state) {
    SeedRandom(1);
    auto doc = cli::ParseStrictJson(text);
    if (!doc) {
      state.SkipWithError(doc.Reason().c_str());
      break;
    }
    auto hero = cli::CreateFromScript(doc.Value());
    made = hero.IsOk();
    if (!made) state.SetLabel(hero.Reason().substr(0, 80));
  }
  state.counters["made"] = made ? 1 : 0;
  state.counters["peak_MB"] = PeakMB();
}
BENCHMARK(BM_ScriptOfManyValidActions)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_NameTable40000Regions(benchmark::State& state) {
  const fs::path file = fs::temp_directory_path() / ("ormel-bench-namen-" + std::to_string(::getpid()) + ".dat");
  {
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 40000; ++i)
      out << "#NM_X" << i << "\\Region " << (i * 7919) % 40000 << "\r\n:M\r\nAlrik;Bosper\r\n";
  }
  size_t regions = 0;
  for (auto _ : state) {
    TNamenGenerator names;
    if (TStatus loaded = names.Load(file.string()); !loaded) {
      state.SkipWithError(loaded.Reason().c_str());
      break;
    }
    regions = names.Regions().size();
  }
  state.counters["regions"] = static_cast<double>(regions);
  fs::remove(file);
  state.counters["peak_MB"] = PeakMB();
}
BENCHMARK(BM_NameTable40000Regions)->Unit(benchmark::kMillisecond);

}  // namespace
