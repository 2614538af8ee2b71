/*
 * Rolls a hero's hair and eye colours and works out a weight from a height, and holds the fixed
 * month names and colour menus. The rolls take their randomness from the TDraw passed in, so a
 * caller that supplies its own draw controls the result. Race tables are read through a d20 roll,
 * while MatchingEyeColour works from the hair text alone and needs no hero.
 */
#include "editor/appearance.h"

#include "base/encoding.h"
#include "rules/held.h"

namespace ormel {
namespace {

int D20(const TDraw& draw) { return draw(20) + 1; }

// The colour of a table entry for a roll; entries outside 1..20 do not exist.
std::string TableEntry(const std::array<std::string, 21>& table, int roll) {
  // Slot 0 of the 21 exists only so that a roll can be used directly as the index; it is never
  // returned.
  return roll >= 1 && roll <= 20 ? table[roll] : std::string();
}

bool OneOf(const std::string& s, std::initializer_list<const char*> list) {
  for (const char* c : list)
    if (s == c) return true;
  return false;
}

// Only a to z change; the bytes of umlauts and ß stay as they are.
std::string Upper(const std::string& s) {
  std::string u = s;
  for (char& c : u)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return u;
}

}  // namespace

const std::array<const char*, 13> kMonthNames{"Praios", "Rondra", "Efferd",  "Travia",   "Boron", "Hesinde",   "Firun",
                                              "Tsa",    "Phex",   "Peraine", "Ingerimm", "Rahja", "Namenloser"};

const std::vector<THairGroup>& HairMenu() {
  static const std::vector<THairGroup> menu{
      {"blond",
       {"aschblond", "blond", "dunkelblond", "goldblond", "hellblond", "mittelblond", "rotblond", "weißblond",
        "weizenblond"}},
      {"rot",
       {"brandrot", "dunkelrot", "hellrot", "karottenrot", "kastanienrot", "kupferrot", "rot", "rotblond",
        "scharlachrot"}},
      {"braun", {"braun", "dunkelbraun", "hellbraun", "nußbraun"}},
      {"schwarz", {"blauschwarz", "pechschwarz", "schwarz"}},
      {"sonstige", {"albino", "eisgrau", "grau", "kahl", "schneeweiß", "silber", "silbergrau", "weiß"}},
  };
  return menu;
}

const std::vector<const char*>& EyeMenu() {
  static const std::vector<const char*> menu{
      "amethyst",    "amethystviolett", "bernstein", "blau", "braun", "dunkelbraun", "dunkelviolett", "goldgesprenkelt",
      "grau",        "graublau",        "graugrün",  "grün", "rot",   "rubinrot",    "saphirblau",    "schwarz",
      "smaragdgrün", "violett",         "weiß"};
  return menu;
}

// The exact lists share no colour and none of their entries ends in "rot", so one hair text meets
// at most one rule and costs at most one roll. Striped hair is compared as a whole: "schwarz /
// rot" meets only the "rot" ending, and "blond / braun" meets nothing and stays "blau".
std::string MatchingEyeColour(const std::string& hair, const TDraw& draw) {
  std::string eyes = "blau";
  if (OneOf(hair, {"blauschwarz", "schwarz"})) {
    int r = D20(draw);
    eyes = r <= 16 ? "schwarz" : "dunkelbraun";
  }
  if (OneOf(hair, {"dunkelbraun", "mittelbraun", "braun"})) {
    int r = D20(draw);
    eyes = r <= 7 ? "schwarz" : r <= 13 ? "dunkelbraun" : r <= 17 ? "braun" : r <= 19 ? "grün" : "blau";
  }
  if (OneOf(hair, {"hellbraun", "dunkelblond"})) {
    int r = D20(draw);
    // The limits are cumulative: a roll of 10 passes 4 and 8, stops at 12 and gives "graugrün".
    eyes = r <= 4 ? "braun" : r <= 8 ? "grün" : r <= 12 ? "graugrün" : r <= 16 ? "graublau" : "blau";
  }
  if (OneOf(hair, {"blond", "hellblond", "rotblond"})) {
    int r = D20(draw);
    eyes = r <= 3 ? "grün" : r <= 7 ? "braun" : r <= 14 ? "grau" : r <= 18 ? "graublau" : "blau";
  }
  if (OneOf(hair, {"weißblond", "weiß"})) {
    int r = D20(draw);
    eyes = r <= 10 ? "blau" : r <= 13 ? "graublau" : r <= 16 ? "grau" : r <= 19 ? "graugrün" : "blau";
  }
  // The last three characters (not bytes) are "rot".
  const size_t chars = CharCount(hair);
  // The length test comes first because chars is unsigned, and subtracting 3 from a shorter text
  // would wrap round.
  if (chars >= 3 && CharSubstr(hair, chars - 3) == "rot") {
    int r = D20(draw);
    eyes = r <= 10 ? "grün" : r <= 14 ? "graugrün" : r <= 17 ? "grau" : r <= 19 ? "graublau" : "blau";
  }
  if (Upper(hair) == "ALBINO") {
    int r = D20(draw);
    eyes = r <= 18 ? "rot" : r == 19 ? "violett" : "weiß";
  }
  return eyes;
}

std::string RollHairColour(const theld& hero, const TDraw& draw) {
  const std::string first = TableEntry(hero.haarfarben, D20(draw));
  // Only striped hair draws a second time; two equal results are shown as one colour.
  const std::string second = hero.gestreift ? TableEntry(hero.haarfarben, D20(draw)) : first;
  return first != second ? first + " / " + second : first;
}

std::string RollEyeColour(const theld& hero, const TDraw& draw) { return TableEntry(hero.augenfarben, D20(draw)); }

int WeightForHeight(const theld& hero, int height, const TDraw& draw) {
  // Widened before subtracting, so that extreme heights and offsets cannot overflow an int.
  const long long plain = static_cast<long long>(height) - hero.gewichtsabzug;
  if (!hero.Has("N_FET")) return static_cast<int>(plain);
  constexpr int kSteps = 1 << 20;
  const double r = static_cast<double>(draw(kSteps)) / kSteps;
  // With plain at 80 and a draw of 524288, r is 0.5 and the weight becomes 80 * 1.25 = 100.
  return RoundHalfUp(static_cast<double>(plain) * (1.0 + r / 2.0));
}

}  // namespace ormel
