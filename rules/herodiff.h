#pragma once
// Comparing two heroes: what differs in attributes, energies, talents, spells, advantages,
// disadvantages, special abilities, maneuvers, AP and personal data, with the AP it costs to go
// from the first hero to the second where the improvement rules price it.
#include <string>
#include <vector>

namespace ormel {

class theld;

/// One difference between hero A and hero B.
struct THeroDifference {
  std::string area;  ///< "Eigenschaften", "Energien", "Talente" ...
  std::string what;  ///< "MU", "Klettern", "SF Finte"
  std::string a, b;  ///< the value in A and in B; empty where the hero lacks the item
  bool hasAP = false;
  int ap = 0;  ///< AP from A to B (negative: B holds less)
};

/// The differences, area by area in the order above, items in A's list order, then B's extra items.
/// Both heroes have their costs and derived values computed (as after opening them in the editor).
std::vector<THeroDifference> CompareHeroes(const theld& a, const theld& b);

/// One line of text: "Talente: Klettern 5 → 6 (12 AP)".
std::string DifferenceText(const THeroDifference& d);

}  // namespace ormel
