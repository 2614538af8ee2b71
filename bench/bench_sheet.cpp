// Sheet generation: a template of many lines with placeholders and a hero with 200 talents.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "printing/printit.h"
#include "printing/sheetvalues.h"
#include "rules/hero.h"

namespace ormel {
namespace {

// A hero with 200 active talents spread over the groups 0 to 7, ten advantages and twenty spells.
theld& BenchHero() {
  static theld* hero = [] {
    auto* h = new theld;
    for (int i = 0; i < 200; ++i) {
      TTalent* t = h->AddTalent();
      t->id = "T_B" + std::to_string(i);
      t->name = "Talent Nummer " + std::to_string(i) + " (Übung)";
      t->group = i % 8;
      t->probe = t->group == 0 ? "N" : "MU/KL/IN";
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
// every kind in turn (most of them left over and erased by the clean-up list).
std::vector<std::string> BenchTemplate(int lines) {
  static const char* const kRows[] = {
      "\\trowd\\cellx3000\\cellx4000\\cellx5000 \\pard\\intbl !tn0!\\cell !tw0!\\cell !tat! !eb0!\\cell\\row",
      "\\trowd\\cellx3000\\cellx4000 \\pard\\intbl !tn1!\\cell !tw1! !eb1!\\cell\\row",
      "\\trowd\\cellx3000\\cellx4000 \\pard\\intbl !tn2!\\cell !tw2!\\cell !tn3!\\cell !tw3!\\cell\\row",
      "\\trowd\\cellx3000\\cellx4000 \\pard\\intbl !tn4!\\cell !tw4!\\cell !tn5!\\cell !tw5!\\cell\\row",
      "\\trowd\\cellx3000\\cellx4000 \\pard\\intbl !spn!\\cell !spw!\\cell !scn!\\cell !scw!\\cell\\row",
      "\\trowd\\cellx5000\\cellx9000 \\pard\\intbl !vt!\\cell !nt!\\cell\\row",
      "\\trowd\\cellx3000 \\pard\\intbl !zn!\\cell !zp!\\cell !zr!\\cell !zm!\\cell !zw!\\cell\\row",
  };
  static const char* const kSingles[] = {"\\b !name!\\b0 !titel!\\par", "MU !mu! KL !kl! IN !in! CH !ch!\\par",
                                         "LeP !leb! AuP !aub! AsP !asb! MR !mr!\\par", "!allevn!\\par",
                                         "!bem!\\par"};
  std::vector<std::string> out;
  out.reserve(lines);
  for (int i = 0; i < lines; ++i) {
    if (i % 1000 < 5) out.push_back(kSingles[i % 5]);
    else out.push_back(kRows[i % 7]);
  }
  return out;
}

const std::vector<std::string> kCleanup = {"!tn0!", "!tw0!", "!tat!", "!eb0!", "!tn1!", "!tw1!", "!eb1!",
                                           "!tn2!", "!tw2!", "!tn3!", "!tw3!", "!tn4!", "!tw4!", "!tn5!",
                                           "!tw5!", "!spn!", "!spw!", "!scn!", "!scw!", "!vt!",  "!nt!",
                                           "!zn!",  "!zp!",  "!zr!",  "!zm!",  "!zw!"};

void BM_SheetGeneration(benchmark::State& state) {
  theld& hero = BenchHero();
  const auto tmpl = BenchTemplate(static_cast<int>(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    TSheetFiller filler(tmpl);
    FillPlaceholders(hero, filler);
    filler.CleanUp(kCleanup);
    auto out = filler.Output();
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["lines"] = static_cast<double>(bytes);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SheetGeneration)->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

// The talent rows and the clean-up, once through the filler and once by the plain algorithm in
// which every operation walks every stored line from the start: the same operations, the same result.
template <class Replace>
void TalentRowsAndCleanup(const theld& hero, Replace&& replace) {
  for (TDaten* d : hero.talente.Items()) {
    auto* t = static_cast<TTalent*>(d);
    const std::string g = std::to_string(t->group);
    replace("!tn" + g + "!", EscapeRtf(t->name), true);
    replace("!tw" + g + "!", std::to_string(t->value.current), true);
  }
  for (const auto& c : kCleanup) replace(c, std::string(), false);
}

void BM_RowsFiller(benchmark::State& state) {
  const theld& hero = BenchHero();
  const auto tmpl = BenchTemplate(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TSheetFiller filler(tmpl);
    TalentRowsAndCleanup(hero, [&](const std::string& token, const std::string& text, bool once) {
      filler.ReplaceRaw(token, text, once);
    });
    benchmark::DoNotOptimize(filler.Block());
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RowsFiller)->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_RowsPlain(benchmark::State& state) {
  const theld& hero = BenchHero();
  const auto tmpl = BenchTemplate(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::vector<std::string> lines;
    for (const auto& l : tmpl)
      if (l.find('!') != std::string::npos) lines.push_back(l);
    TalentRowsAndCleanup(hero, [&](const std::string& token, const std::string& text, bool once) {
      for (auto& line : lines) {
        size_t pos = line.find(token);
        while (pos != std::string::npos) {
          line.replace(pos, token.size(), text);
          if (once) return;
          pos = line.find(token, pos + text.size());
        }
      }
    });
    benchmark::DoNotOptimize(lines);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RowsPlain)->Arg(1250)->Arg(2500)->Arg(5000)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace ormel
