#pragma once
// Free-function forms of the container queries (Has, derived lists, display names) and of the
// prerequisite check, and the entry chooser helper the detail prompts share.
#include <string>
#include <string_view>
#include <vector>

namespace ormel {

class twertecontainer;
class theld;
class TVoraussetzung;
class TTalent;

namespace engine {

/// "," + code occurs in one of the derived ID lists (a prefix test on list entries).
bool Has(const twertecontainer& c, std::string_view code);
/// "V_VOZ", "V_HLZ" or "V_VIZ" anywhere in vnliste.
bool IsSpellcaster(const twertecontainer& c);

void RebuildVNList(twertecontainer& c);
/// sfliste together with gegenelemente.
void RebuildSFList(twertecontainer& c);
void RebuildTalentList(twertecontainer& c);
void RebuildMarkList(twertecontainer& c);
void RebuildSpellList(twertecontainer& c);
void RebuildLists(twertecontainer& c);

/// The prerequisite is met for the hero (none is always met).
bool PrereqMet(const TVoraussetzung* p, const theld& hero, bool leniency);
/// Sets the second operand of every "<"/">" leaf on `code` to `value`.
void ReplaceComparand(TVoraussetzung* p, const std::string& code, const std::string& value);

/// German text of a rule code, as the container's DisplayName gives it.
std::string DisplayName(const twertecontainer& c, const std::string& code);

}  // namespace engine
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

/// Orders entries as the chooser's list control does: alphabetical, ignoring case (umlauts fold to
/// their base letters); equal texts keep their order.
void SortChoices(std::vector<TChoice>& choices);
/// Shows the entry chooser (through Dialogs()) with the entries in the given order; the index of
/// the accepted entry, or -1 when the chooser was declined or nothing was selected.
int ChooseFrom(const std::string& prompt, const std::vector<TChoice>& choices, bool sorted);

}  // namespace ormel::engine
