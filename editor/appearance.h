#pragma once
// The hero's appearance and birthday: month names, the hair and eye menus, and the rolls of
// colours, height and weight from the tables the hero carries from its race.
#include <array>
#include <string>
#include <vector>

#include "editor/namengenerator.h"

namespace ormel {

class theld;

/// The thirteen months, "Praios" (1) to "Namenloser" (13).
extern const std::array<const char*, 13> kMonthNames;

/// One group of the hair menu and its colours.
struct THairGroup {
  const char* group;
  std::vector<const char*> colours;
};
/// The hair menu: "blond", "rot", "braun", "schwarz", "sonstige".
const std::vector<THairGroup>& HairMenu();
/// The entry of the eye menu that matches the eyes to the hair.
inline constexpr const char* kMatchingEyes = "<Passend>";
/// The eye menu after "<Passend>".
const std::vector<const char*>& EyeMenu();

/// An eye colour that fits the hair text, each rule that holds rolling its own d20 ("blau" when none holds).
std::string MatchingEyeColour(const std::string& hair, const TDraw& draw = DrawFromProgramRandom);
/// A hair colour from the race table; striped hair may give two colours joined by " / ".
std::string RollHairColour(const theld& hero, const TDraw& draw = DrawFromProgramRandom);
/// An eye colour from the race table.
std::string RollEyeColour(const theld& hero, const TDraw& draw = DrawFromProgramRandom);
/// The weight for a height: height minus the race's offset; with "N_FET" times 1 + r/2
/// (r uniform in [0, 1)), rounded half up.
int WeightForHeight(const theld& hero, int height, const TDraw& draw = DrawFromProgramRandom);

}  // namespace ormel
