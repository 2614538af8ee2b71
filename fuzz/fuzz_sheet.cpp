// The sheet generator on arbitrary RTF templates: every placeholder of a sample hero filled, words
// between "!" replaced once and everywhere with values that need escaping or split lines, the
// clean-up list of the sample data, the finished lines.
#include "base/textfile.h"
#include "base/textutil.h"
#include "fuzz/fuzzsupport.h"
#include "printing/sheetfiller.h"
#include "printing/sheetvalues.h"
#include "rules/held.h"
#include "rules/herofile.h"

using namespace ormel;

namespace {

// The first sample hero when the sample data has one, else a hero of the fixture catalog.
const theld& SheetHero() {
  static theld* hero = [] {
    fuzz::EnsureCatalog();
    auto* h = new theld(Catalog());
    const std::string sample = std::string(ORMEL_FUZZ_SAMPLE_DIR) + "/helden/Alrik_Eisenfaust.he4";
    if (!LoadHero(*h, sample)) {
      h->name = "Alrik";
      h->ComputeDerived();
    }
    return h;
  }();
  return *hero;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const theld& hero = SheetHero();
  static const std::vector<std::string> sampleCleanup = [] {
    std::vector<std::string> lines;
    // Without the sample's clean-up list the run goes on with the strings below alone.
    LoadCleanupList(lines).Ignore();
    return lines;
  }();
  std::vector<std::string> lines = SplitTextLines(std::string(reinterpret_cast<const char*>(data), size));
  // The first line, when it starts with "#", lists the clean-up strings separated by "|".
  std::vector<std::string> cleanup = sampleCleanup;
  cleanup.insert(cleanup.end(), {"!tal!", "!zauber!", "$$$"});
  if (!lines.empty() && !lines[0].empty() && lines[0][0] == '#') {
    for (const std::string& s : Split(lines[0].substr(1), '|')) cleanup.push_back(s);  // empty ones too
    lines.erase(lines.begin());
  }
  int lastPercent = -1;
  TSheetProgress progress;
  progress.percent = [&](int percent) {
    fuzz::Check(percent >= 0 && percent <= 100);
    lastPercent = percent;
  };
  TSheetFiller filler(lines, progress);
  FillPlaceholders(hero, filler);
  // Every word between two "!" in the template is a placeholder: rows are filled once, the rest
  // everywhere, with values that need escaping or split lines.
  int n = 0;
  for (const std::string& line : std::vector<std::string>(filler.Block().lines)) {
    size_t at = 0;
    while (n < 64 && (at = line.find('!', at)) != std::string::npos) {
      size_t end = line.find('!', at + 1);
      if (end == std::string::npos) break;
      const std::string token = line.substr(at, end - at + 1);
      const std::string value = (n % 3 == 0) ? "Wert {\\}$$$zwei" : (n % 3 == 1) ? "Ärger ß ° ²" : "";
      filler.Replace(token, value, n % 2 == 0);
      ++n;
      at = end + 1;
    }
  }
  filler.Replace("!name!", "Alrik \"der Zweite\"", false);
  filler.CleanUp(cleanup);
  // The damage check reads the finished sheet: its counts stay within what the sheet holds.
  const std::vector<std::string> sheet = filler.Output();
  const TSheetDamage damage = FindSheetDamage(sheet);
  size_t bytes = 0;
  for (const std::string& line : sheet) bytes += line.size();
  fuzz::Check(damage.unfilled >= 0 && static_cast<size_t>(damage.unfilled) * 3 <= bytes);
  fuzz::Check(damage.examples.size() <= 3 && damage.examples.size() <= static_cast<size_t>(damage.unfilled));
  fuzz::Check(static_cast<size_t>(damage.openGroups < 0 ? -damage.openGroups : damage.openGroups) <= bytes);
  return 0;
}
