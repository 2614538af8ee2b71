/*
 * Stateless lookup and chooser helpers: codes and IDs are resolved against the tables, the hero
 * and the catalog, and a chooser selection comes back as an index into the caller's own vector.
 */
#include "rules/engineutil.h"

#include <array>

#include "base/sortkey.h"
#include "base/textutil.h"
#include "catalog/manoever.h"
#include "catalog/sf.h"
#include "catalog/tables.h"
#include "catalog/talent.h"
#include "catalog/vn.h"
#include "catalog/voraussetzung.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"
#include "rules/held.h"

#include <algorithm>

#include "base/dialogs.h"
#include "catalog/listhelper.h"

namespace ormel::engine {

int FeatureNumber(const std::string& code) {
  int number = 0;
  for (const TMerkmal& m : Tables().merkmale)
    if (m.code == code) number = m.number;
  return number;
}

const TTalent* TalentOf(const theld& hero, const std::string& id) {
  if (const TTalent* t = hero.FindTalent(id)) return t;
  return hero.catalog().FindTalent(id);
}

bool HasBracketPart(const std::string& name) {
  const auto open = name.find('[');
  // The search for "]" starts at the "[", so "a] [b" does not count.
  return open != std::string::npos && name.find(']', open) != std::string::npos;
}

void SortChoices(std::vector<TChoice>& choices) {
  // Without the explicit reference return type the lambda would copy the text on each call.
  GermanStableSort(choices, [](const TChoice& c) -> const std::string& { return c.text; });
}

int ChooseFrom(IDialogs& dialogs, const std::string& prompt, const std::vector<TChoice>& choices, bool sorted) {
  TListHelper list;
  list.Bind(nullptr);
  // Each entry carries its position in `choices`, so the result stays valid however the list is
  // displayed.
  for (size_t i = 0; i < choices.size(); ++i) list.AddNumber(choices[i].text, static_cast<int>(i));
  if (dialogs.Choose(prompt, list, sorted) != kResOK) return -1;
  const TListEntry e = list.Selected();
  // Callers can index `choices` with any result other than -1.
  if (e.kind != TListEntry::Number || e.number < 0 || e.number >= static_cast<int>(choices.size())) return -1;
  return e.number;
}

}  // namespace ormel::engine
