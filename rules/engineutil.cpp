#include "rules/engineutil.h"

#include <array>

#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/textutil.h"
#include "catalog/vn.h"
#include "catalog/zauber.h"
#include "rules/hero.h"
#include "rules/prerequisite.h"
#include "rules/wertecontainer.h"

namespace ormel::engine {

namespace {
const std::array<const char*, 6> kElements = {"M_E_LUFT", "M_E_FUER", "M_E_ERZZ", "M_E_EISS", "M_E_WASS", "M_E_HUMU"};
}

bool Has(const twertecontainer& c, std::string_view code) {
  std::string needle = "," + std::string(code);
  return Contains(c.markenliste, needle) || Contains(c.vnliste, needle) || Contains(c.sfliste, needle) ||
         Contains(c.talentliste, needle) || Contains(c.zauberliste, needle);
}

bool IsSpellcaster(const twertecontainer& c) {
  return Contains(c.vnliste, "V_VOZ") || Contains(c.vnliste, "V_HLZ") || Contains(c.vnliste, "V_VIZ");
}

void RebuildVNList(twertecontainer& c) { c.vnliste = c.vn.IDList(); }

void RebuildSFList(twertecontainer& c) {
  c.sfliste = c.sf.IDList();
  c.gegenelemente.clear();
  for (int i = 0; i < 6; ++i) {
    const std::string e = kElements[i];
    if ((c.FindSF("SF_MERK", e, {}, true) || c.FindVN("V_BME", e)) && !c.FindSF("SF_ELHA", e, {}, true)) {
      const std::string o = kElements[(i + 3) % 6];
      if (!c.FindSF("SF_ELHA", o, {}, true)) c.gegenelemente += o + ",";
    }
  }
}

void RebuildTalentList(twertecontainer& c) { c.talentliste = c.talente.IDList(); }
void RebuildMarkList(twertecontainer& c) { c.markenliste = "," + c.marken + c.manoever.IDList(); }
void RebuildSpellList(twertecontainer& c) { c.zauberliste = c.zauber.IDList(); }

void RebuildLists(twertecontainer& c) {
  RebuildVNList(c);
  RebuildSFList(c);
  RebuildTalentList(c);
  RebuildMarkList(c);
  RebuildSpellList(c);
}

bool PrereqMet(const TVoraussetzung* p, const theld& hero, bool leniency) {
  // The expression evaluation is not wired in yet: every prerequisite counts as met.
  (void)p;
  (void)hero;
  (void)leniency;
  return true;
}

void ReplaceComparand(TVoraussetzung* p, const std::string& code, const std::string& value) {
  (void)p;
  (void)code;
  (void)value;
}

std::string DisplayName(const twertecontainer& c, const std::string& code) {
  auto [id, detail] = SplitDetail(code);
  std::string text;
  if (StartsWith(id, "T_") || StartsWith(id, "L_") || StartsWith(id, "S_")) text = c.talente.NameOf(id);
  if (text.empty() && StartsWith(id, "M_")) {
    for (const auto& m : Tables().merkmale)
      if (m.code == id) text = m.name;
  }
  if (text.empty()) text = Catalog().sf.NameOf(id);
  if (text.empty() && (StartsWith(id, "V_") || StartsWith(id, "N_"))) text = Catalog().vn.NameOf(id);
  if (text.empty() && StartsWith(id, "Z_")) text = Catalog().zauber.NameOf(id);
  if (text.empty() && StartsWith(id, "TR")) text = TableName(Tables().traditionen, id);
  if (text.empty() && StartsWith(id, "P_")) text = TableName(Tables().repr, id);
  if (text.empty()) {
    int w = WertIndexOf(id);
    static const std::array<const char*, 19> names = {
        "Mut", "Klugheit", "Intuition", "Charisma", "Fingerfertigkeit", "Gewandheit", "Konstitution",
        "Körperkraft", "Sozialstatus", "Magieresistenz", "Lebenspunkte", "Ausdauer", "Astralpunkte",
        "Karmapunkte", "AT-Basis", "PA-Basis", "FK-Basis", "Initiative", "Geschwindigkeit"};
    if (w >= 0) text = names[w];
  }
  if (text.empty()) text = id;
  if (!detail.empty()) text += " (" + DisplayName(c, detail) + ")";
  return text;
}

}  // namespace ormel::engine

#include <algorithm>

#include "shell/dialogs.h"
#include "shell/listhelper.h"

namespace ormel::engine {

namespace {
std::string SortKey(const std::string& text) {
  std::string key;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    if (ch == 0xC3 && i + 1 < text.size()) {
      const unsigned char next = static_cast<unsigned char>(text[i + 1]);
      const char* folded = nullptr;
      switch (next) {
        case 0x84: case 0xA4: folded = "a"; break;  // Ä ä
        case 0x96: case 0xB6: folded = "o"; break;  // Ö ö
        case 0x9C: case 0xBC: folded = "u"; break;  // Ü ü
        case 0x9F: folded = "ss"; break;            // ß
      }
      if (folded) {
        key += folded;
        ++i;
        continue;
      }
    }
    key += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : static_cast<char>(ch);
  }
  return key;
}
}  // namespace

void SortChoices(std::vector<TChoice>& choices) {
  std::stable_sort(choices.begin(), choices.end(),
                   [](const TChoice& a, const TChoice& b) { return SortKey(a.text) < SortKey(b.text); });
}

int ChooseFrom(const std::string& prompt, const std::vector<TChoice>& choices, bool sorted) {
  TListHelper list;
  list.Bind(nullptr);
  for (size_t i = 0; i < choices.size(); ++i) list.AddNumber(choices[i].text, static_cast<int>(i));
  if (Dialogs().Choose(prompt, list, sorted) != kResOK) return -1;
  const TListEntry e = list.Selected();
  if (e.kind != TListEntry::Number || e.number < 0 || e.number >= static_cast<int>(choices.size())) return -1;
  return e.number;
}

}  // namespace ormel::engine
