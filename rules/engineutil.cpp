#include "rules/engineutil.h"

#include <array>

#include "catalog/manoever.h"
#include "catalog/prerequisite.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/textutil.h"
#include "catalog/vn.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"
#include "rules/hero.h"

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
        case 0x84:
        case 0xA4:
          folded = "a";
          break;  // Ä ä
        case 0x96:
        case 0xB6:
          folded = "o";
          break;  // Ö ö
        case 0x9C:
        case 0xBC:
          folded = "u";
          break;  // Ü ü
        case 0x9F:
          folded = "ss";
          break;  // ß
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

int FeatureNumber(const std::string& code) {
  int number = 0;
  for (const TMerkmal& m : Tables().merkmale)
    if (m.code == code) number = m.number;
  return number;
}

const TTalent* TalentOf(const theld& hero, const std::string& id) {
  if (const TTalent* t = hero.FindTalent(id)) return t;
  return Catalog().FindTalent(id);
}

bool HasBracketPart(const std::string& name) {
  const auto open = name.find('[');
  return open != std::string::npos && name.find(']', open) != std::string::npos;
}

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
