// Sheet generation: a template of many lines with placeholders and a hero with 200 talents.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "printing/sheetfiller.h"
#include "printing/sheetvalues.h"
#include "rules/held.h"

namespace ormel {
namespace {

// A hero with 200 active talents spread over the groups 0 to 7, ten advantages and twenty spells.
theld& BenchHero() {
  static theld* hero = [] {
    auto* h = new theld(Catalog());
    for (int i = 0; i < 200; ++i) {
      TTalent* t = h->AddTalent();
      t->id = "T_B" + std::to_string(i);
      t->name = "Talent Nummer " + std::to_string(i) + " (Übung)";
      t->group = i % (kGroupScripts + 1);  // every group of the catalog files
      t->probe = t->group == kGroupCombat ? "N" : "MU/KL/IN";
      t->active = true;
      t->value.current = i % 18;
    }
    for (int i = 0; i < 10; ++i) {
      TVN* v = h->AddVN();
      v->id = i % 2 ? "V_B" : "N_B";
      v->name = "Eigenheit " + std::to_string(i);
    }
    for (int i = 0; i < 20; ++i) {
      TZauber* z = h->AddSpell();
      z->id = "Z_B" + std::to_string(i);
      z->name = "Zauber " + std::to_string(i);
      z->probe = "KL/IN/CH";
    }
    h->name = "Bänkchen";
    h->zauberart = 'Z';
    return h;
  }();
  return *hero;
}

// `lines` template lines, every one containing "!": a few lines of single values, the rest rows of
// every kind in turn (most of them left over and erased by the clean-up list), each row also
// repeating placeholders of the whole hero (name, attributes), which every row of a sheet may show.
std::vector<std::string> BenchTemplate(int lines) {
  static const char* const kRows[] = {
      "\\trowd\\cellx3000\\cellx4000\\cellx5000 \\pard\\intbl !tn0!\\cell !tw0!\\cell !tat! !eb0! !name! !mu! "
      "!kl!\\cell\\row",
      "\\trowd\\cellx3000\\cellx4000 \\pard\\intbl !tn1!\\cell !tw1! !eb1! !name! !mu! !kl!\\cell\\row",
      "\\trowd\\cellx3000\\cellx4000 \\pard\\intbl !tn2!\\cell !tw2!\\cell !tn3!\\cell !tw3! !name! !mu! "
      "!kl!\\cell\\row",
      "\\trowd\\cellx3000\\cellx4000 \\pard\\intbl !tn4!\\cell !tw4!\\cell !tn5!\\cell !tw5! !name! !mu! "
      "!kl!\\cell\\row",
      "\\trowd\\cellx3000\\cellx4000 \\pard\\intbl !spn!\\cell !spw!\\cell !scn!\\cell !scw! !name! !mu! "
      "!kl!\\cell\\row",
      "\\trowd\\cellx5000\\cellx9000 \\pard\\intbl !vt!\\cell !nt! !name! !mu! !kl!\\cell\\row",
      "\\trowd\\cellx3000 \\pard\\intbl !zn!\\cell !zp!\\cell !zr!\\cell !zm!\\cell !zw! !name! !mu! !kl!\\cell\\row",
  };
  static const char* const kSingles[] = {"\\b !name!\\b0 !titel!\\par", "MU !mu! KL !kl! IN !in! CH !ch!\\par",
                                         "LeP !leb! AuP !aub! AsP !asb! MR !mr!\\par", "!allevn!\\par", "!bem!\\par"};
  std::vector<std::string> out;
  out.reserve(lines);
  for (int i = 0; i < lines; ++i) {
    if (i % 1000 < 5)
      out.push_back(kSingles[i % 5]);
    else
      out.push_back(kRows[i % 7]);
  }
  return out;
}

const std::vector<std::string> kCleanup = {
    "!tn0!", "!tw0!", "!tat!", "!eb0!", "!tn1!", "!tw1!", "!eb1!", "!tn2!", "!tw2!", "!tn3!", "!tw3!", "!tn4!", "!tw4!",
    "!tn5!", "!tw5!", "!spn!", "!spw!", "!scn!", "!scw!", "!vt!",  "!nt!",  "!zn!",  "!zp!",  "!zr!",  "!zm!",  "!zw!"};

std::vector<std::string> Fill(const theld& hero, const std::vector<std::string>& tmpl, TSheetSearch search) {
  TSheetFiller filler(tmpl, {}, search);
  FillPlaceholders(hero, filler);
  filler.CleanUp(kCleanup);
  return filler.Output();
}

// Placeholders, clean-up and the second pass (no file access), by the indexed or the plain search.
void SheetGeneration(benchmark::State& state, TSheetSearch search) {
  theld& hero = BenchHero();
  const auto tmpl = BenchTemplate(static_cast<int>(state.range(0)));
  if (Fill(hero, tmpl, TSheetSearch::Indexed) != Fill(hero, tmpl, TSheetSearch::Plain)) {
    state.SkipWithError("indexed and plain search differ");
    return;
  }
  size_t bytes = 0;
  for (auto _ : state) {
    auto out = Fill(hero, tmpl, search);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["lines"] = static_cast<double>(bytes);
  state.SetComplexityN(state.range(0));
}
void BM_SheetGeneration(benchmark::State& state) { SheetGeneration(state, TSheetSearch::Indexed); }
void BM_SheetGenerationPlain(benchmark::State& state) { SheetGeneration(state, TSheetSearch::Plain); }
// Both searches over the same sizes of catalog.
void SheetSizes(benchmark::internal::Benchmark* b) {
  for (int n : {1250, 2500, 5000, 10000, 20000, 40000}) b->Arg(n);
}
BENCHMARK(BM_SheetGenerationPlain)->Apply(SheetSizes)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SheetGeneration)->Apply(SheetSizes)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace ormel
