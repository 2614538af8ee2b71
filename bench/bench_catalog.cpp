// Catalog load on the sample data and on a generated data set 100 times larger.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "base/dialogs.h"
#include "base/paths.h"
#include "base/runwide.h"
#include "base/textfile.h"
#include "base/textutil.h"
#include "catalog/catalogload.h"
#include "catalog/tables.h"
#include "catalog/wertecontainer.h"

using namespace ormel;

namespace {

std::string SampleDir() {
  // The sample start directory of the source tree, unless the environment names another one.
  const char* env = std::getenv("ORMEL_SAMPLE_DIR");
  if (env && *env) return env;
  return (std::filesystem::path(__FILE__).parent_path().parent_path() / "sample").string();
}

bool IsData(const std::string& line) { return !line.empty() && line[0] != '/'; }

// Which field holds the ID, and which separator a file uses.
struct TLayout {
  size_t idField;
  char sep;
};

TLayout LayoutOf(const std::string& file) {
  if (file == "talente.dat") return {1, '\\'};
  if (file == "vn.dat" || file == "merkmale.dat" || file == "waffen.dat" || file == "rüstungen.dat") return {0, ';'};
  return {0, '\\'};
}

// Writes a copy of the sample catalog in which every data line occurs `factor` times,
// each copy with its own ID; the cost table stays as it is (it has a fixed size).
std::string MakeLargeDataSet(int factor) {
  std::string root =
      (std::filesystem::temp_directory_path() / ("ormel-bench-catalog-x" + std::to_string(factor))).string();
  std::filesystem::create_directories(root + "/daten");
  for (const std::string& file : CatalogFiles()) {
    std::string bytes;
    // A file the sample lacks is written empty: the load then reports it, and the benchmark stops.
    ReadFileBytes(ResolveExisting(SampleDir() + "/daten/" + file), bytes).Ignore();
    std::string out;
    if (file == "skt.dat") {
      out = bytes;
    } else {
      std::vector<std::string> lines;
      size_t start = 0;
      while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        std::string line = bytes.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (nl == std::string::npos) break;
        start = nl + 1;
      }
      for (int copy = 0; copy < factor; ++copy) {
        for (const std::string& line : lines) {
          if (!IsData(line)) {
            if (copy == 0) out += line + "\r\n";
            continue;
          }
          TLayout layout = LayoutOf(file);
          TStrings f = Split(line, layout.sep);
          if (copy > 0 && f.size() > layout.idField) f[layout.idField] += "_" + std::to_string(copy);
          std::string joined;
          for (size_t i = 0; i < f.size(); ++i) joined += (i ? std::string(1, layout.sep) : "") + f[i];
          out += joined + "\r\n";
        }
      }
    }
    std::ofstream(root + "/daten/" + file, std::ios::binary) << out;
  }
  return root;
}

void LoadFrom(benchmark::State& state, const std::string& dir) {
  RunWide().StartDir = dir + "/";
  for (auto _ : state) {
    ormel::TSilentDialogs quiet;
    TStatus loaded = LoadCatalog(Catalog(), quiet);
    if (!loaded) {
      state.SkipWithError(loaded.Reason().c_str());
      break;
    }
    benchmark::DoNotOptimize(Catalog().talente.count());
  }
  long items = Catalog().talente.count() + Catalog().vn.count() + Catalog().sf.count() + Catalog().zauber.count() +
               Catalog().manoever.count();
  state.counters["items"] = static_cast<double>(items);
  state.counters["items/s"] =
      benchmark::Counter(static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate);
  ReleaseCatalog(Catalog());
}

void BM_LoadSampleCatalog(benchmark::State& state) { LoadFrom(state, SampleDir()); }

void BM_LoadCatalog100x(benchmark::State& state) {
  static const std::string dir = MakeLargeDataSet(100);
  LoadFrom(state, dir);
}

// The line reader and the field split on the largest file of the data set 100 times larger: every
// line of every data file passes through both.
void BM_ReadAndSplitLines100x(benchmark::State& state) {
  static const std::string dir = MakeLargeDataSet(100);
  size_t fields = 0;
  for (auto _ : state) {
    TLineReader in;
    if (TStatus opened = in.Open(dir + "/daten/talente.dat"); !opened) {
      state.SkipWithError(opened.Reason().c_str());
      break;
    }
    std::string line;
    fields = 0;
    while (in.Next(line)) fields += Split(line, '\\').size();
    benchmark::DoNotOptimize(fields);
  }
  state.counters["fields"] = static_cast<double>(fields);
}

}  // namespace

BENCHMARK(BM_LoadSampleCatalog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCatalog100x)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSplitLines100x)->Unit(benchmark::kMillisecond);
