// The HTML sheet on arbitrary hero texts and templates: the texts of a sample hero (name, race,
// culture, profession, looks, notes, talent names) taken from the input, filled into a template of
// every placeholder and into the rest of the input as a template. Whatever the hero holds, its
// values never add markup: no "<", ">" or quote comes from them, every "&" starts one of the
// escape's character references, and the page is valid UTF-8.
#include <string_view>

#include "base/encoding.h"
#include "base/textfile.h"
#include "base/textutil.h"
#include "catalog/talent.h"
#include "fuzz/fuzzsupport.h"
#include "printing/htmlsheet.h"
#include "printing/sheetfiller.h"
#include "rules/held.h"
#include "rules/herofile.h"

using namespace ormel;

namespace {

theld& SheetHero() {
  static theld* hero = [] {
    fuzz::EnsureCatalog();
    auto* h = new theld(Catalog());
    const std::string sample = std::string(ORMEL_FUZZ_SAMPLE_DIR) + "/helden/Yasinde_Lichtfinger.he4";
    if (!LoadHero(*h, sample)) h->ComputeDerived();
    return h;
  }();
  return *hero;
}

// Every placeholder the fillers know, each on a line of its own between markers.
const char* const kTokens[] = {
    "!name!", "!rasse!", "!kultur!", "!profession!", "!titel!", "!haare!", "!augen!", "!gebort!", "!gebtag!",
    "!sex!",  "!bem!",   "!allevn!", "!allesf!",     "!tn0!",   "!tn1!",   "!tn2!",   "!tn3!",    "!tn4!",
    "!tn5!",  "!tc1!",   "!tw1!",    "!eb0!",        "!eb1!",   "!tat!",   "!spn!",   "!scn!",    "!tgn!",
    "!vt!",   "!nt!",    "!sf!",     "!ksf!",        "!msf!",   "!rkn!",   "!ritn!",  "!ritp!",   "!zn!",
    "!zp!",   "!zr!",    "!zm!",     "!zw!",         "!wmv!",   "!mu!",    "!leb!",   "!ini!",    "!rtp!"};

size_t CountMarkup(const std::string& text) {
  size_t n = 0;
  for (char c : text) n += c == '<' || c == '>' || c == '"' || c == '\'';
  return n;
}

// The filled text between the markers: no markup character and no "!" (a value makes no
// placeholder), "&" only as a reference of the escape.
void CheckValue(std::string_view value) {
  fuzz::Check(value.find_first_of("<>\"'!") == std::string_view::npos);
  for (size_t at = value.find('&'); at != std::string_view::npos; at = value.find('&', at + 1)) {
    const std::string_view rest = value.substr(at);
    fuzz::Check(StartsWith(rest, "&amp;") || StartsWith(rest, "&lt;") || StartsWith(rest, "&gt;") ||
                StartsWith(rest, "&quot;") || StartsWith(rest, "&#39;") || StartsWith(rest, "&#33;"));
  }
}

bool IsStrictUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    char32_t cp;
    const size_t len = DecodeStrictUtf8At(text, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  theld& hero = SheetHero();
  const std::string input(reinterpret_cast<const char*>(data), size);
  // Up to the first NUL byte the hero's texts, separated by "|"; behind it a template of its own.
  const size_t nul = input.find('\0');
  const std::vector<std::string> texts = Split(input.substr(0, nul), '|');
  auto text = [&](size_t k) { return texts.empty() ? std::string() : texts[k % texts.size()]; };
  hero.name = text(0);
  hero.rasseName = text(1);
  hero.kulturName = text(2);
  hero.professionName = text(3);
  hero.titel = text(4);
  hero.haarfarbe = text(5);
  hero.augenfarbe = text(6);
  hero.geburtsort = text(7);
  hero.notizen = {text(8), text(9)};
  size_t k = 10;
  for (TTalent& t : hero.talente.As<TTalent>()) {
    t.name = text(k++);
    t.probe = text(k++);
  }

  std::vector<std::string> marked = {"<!DOCTYPE html>"};
  for (const char* token : kTokens) marked.push_back(std::string("<p>[") + token + "]</p>");
  const std::vector<std::string> page = FillHtmlSheet(hero, marked, {});
  fuzz::Check(page.size() == marked.size());
  for (size_t i = 1; i < page.size(); ++i) {
    const std::string& line = page[i];
    fuzz::Check(StartsWith(line, "<p>[") && line.size() >= 9 && line.compare(line.size() - 5, 5, "]</p>") == 0);
    // A placeholder without a value (a row the hero has none for) stays as it is.
    const std::string_view value = std::string_view(line).substr(4, line.size() - 9);
    if (value != kTokens[i - 1]) CheckValue(value);
    fuzz::Check(IsStrictUtf8(line));
  }
  const std::string escaped = EscapeHtml(input);
  CheckValue(escaped);
  fuzz::Check(IsStrictUtf8(escaped));

  if (nul != std::string::npos) {
    // A template of the input's own: its lines keep their markup, the values add none; list rows
    // that show nothing may go.
    const std::vector<std::string> templ = SplitTextLines(input.substr(nul + 1));
    size_t before = 0, after = 0;
    for (const std::string& line : templ) before += CountMarkup(line);
    for (const std::string& line : FillHtmlSheet(hero, templ, {"!tn1!", "!vt!"})) after += CountMarkup(line);
    fuzz::Check(after <= before);
  }
  return 0;
}
