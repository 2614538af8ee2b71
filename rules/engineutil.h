#pragma once
// Small look-ups and the entry chooser helper that the advantage and special-ability rules share.
#include <string>
#include <vector>

namespace ormel {
class IDialogs;
class theld;
class TTalent;
}  // namespace ormel

namespace ormel::engine {

/// The class number of a spell feature in the feature table (the last row with the code), 0 if none.
int FeatureNumber(const std::string& code);
/// The hero's talent with the ID, else the catalog's; none when neither knows it.
const TTalent* TalentOf(const theld& hero, const std::string& id);

/// The name carries a bracketed part such as "[Ort]" (a "[" with a "]" after it): the item needs a
/// detail text.
bool HasBracketPart(const std::string& name);

/// One line of an entry chooser and what it stands for.
struct TChoice {
  std::string text;
  std::string code;
  const void* item = nullptr;
};

/// Orders entries as the chooser shows a sorted list: in the German order (GermanLess); equal
/// texts keep their order.
void SortChoices(std::vector<TChoice>& choices);
/// Shows the entry chooser (through `dialogs`) with the entries in the given order; the index of
/// the accepted entry, or -1 when the chooser was declined or nothing was selected.
int ChooseFrom(IDialogs& dialogs, const std::string& prompt, const std::vector<TChoice>& choices, bool sorted);

}  // namespace ormel::engine
