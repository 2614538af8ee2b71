#pragma once
// Probes at the table: the exact chance of a talent, spell or attribute probe of a hero, the
// distribution of the points left, and a roll of the dice.
//
// A talent or spell probe rolls three twenty-sided dice, one against each of its three attributes.
// E is the value minus the difficulty. With E >= 0 every die above its attribute costs the
// difference from E; the probe succeeds while E stays at 0 or above, and what is left of E (at most
// the value itself) are the points left. With E < 0 every attribute counts as lowered by -E and
// every die must show at most its lowered attribute; such a success leaves 0 points. Two or three
// 1s always succeed (three 1s spectacularly), two or three 20s always fail (three 20s are a
// catastrophe). An attribute probe is one die against the attribute minus the difficulty, where a
// 1 always succeeds and a 20 always fails.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/status.h"

namespace ormel {

class theld;
class TTalent;
class TZauber;

/// The difficulties the windows offer (positive: harder, negative: easier).
inline constexpr int kMinDifficulty = -10;
inline constexpr int kMaxDifficulty = 20;
/// The outcomes of three twenty-sided dice, and of one.
inline constexpr int kThreeDiceOutcomes = 20 * 20 * 20;
inline constexpr int kOneDieOutcomes = 20;

/// What a probe is made of.
enum class TProbeKind { Talent, Spell, Attribute };

/// One probe of a hero: its name, its attributes with their current values and (talents and
/// spells) the value it is made with.
struct TProbe {
  TProbeKind kind = TProbeKind::Talent;
  std::string id;               ///< talent or spell ID, or the attribute code
  std::string name;             ///< "Klettern", "Mut"
  std::string attributes;       ///< "MU/GE/KK"; for an attribute probe its code
  std::array<int, 3> values{};  ///< current attribute values (an attribute probe uses the first)
  int value = 0;                ///< talent or spell value (0 for an attribute probe)

  bool ThreeDice() const { return kind != TProbeKind::Attribute; }
  /// "Klettern (MU/GE/KK) 7", "Mut 13".
  std::string Caption() const;
};

/// How a probe turned out.
enum class TProbeOutcome {
  Failure,
  Success,
  DoubleOne,     ///< two 1s: succeeded whatever the values
  TripleOne,     ///< three 1s: a spectacular success
  DoubleTwenty,  ///< two 20s: failed whatever the values
  TripleTwenty,  ///< three 20s: a catastrophe
};

inline bool Succeeded(TProbeOutcome o) {
  return o == TProbeOutcome::Success || o == TProbeOutcome::DoubleOne || o == TProbeOutcome::TripleOne;
}

/// The probe of a catalog or hero talent, when its probe names three attributes (combat talents,
/// languages and scripts have none).
std::optional<TProbe> TalentProbe(const theld& hero, const TTalent& talent);
std::optional<TProbe> SpellProbe(const theld& hero, const TZauber& spell);
/// The probe of attribute `index` (0 "MU" ... 7 "KK"; the social status is no probe).
TProbe AttributeProbe(const theld& hero, int index);
/// Finds a probe of the hero by ID, code or name (letter case ignored): an active talent, a spell,
/// then an attribute. The reason names what was not found, or why it has no probe.
TResult<TProbe> FindProbe(const theld& hero, const std::string& nameOrId);
/// Every probe of the hero in the order the window offers them: the attributes, the talents with
/// a probe (in list order, active or basic ones), then the spells.
std::vector<TProbe> HeroProbes(const theld& hero);

/// One result of the dice: the outcome and, on success, the points left.
struct TProbeResult {
  std::array<int, 3> dice{};  ///< an attribute probe uses the first
  TProbeOutcome outcome = TProbeOutcome::Failure;
  int pointsLeft = 0;
};

/// The result of given dice (each 1 to 20).
TProbeResult EvaluateProbe(const TProbe& probe, int difficulty, const std::array<int, 3>& dice);
/// Rolls the dice through the program's random generator and evaluates them.
TProbeResult RollProbe(const TProbe& probe, int difficulty);

/// The exact chance of a probe: successes among all outcomes, and how many of the successful
/// outcomes leave 0, 1, 2 ... points.
struct TProbeChance {
  int successes = 0;
  int outcomes = kThreeDiceOutcomes;
  std::map<int, int> pointsLeft;  ///< points left -> successful outcomes; sums to `successes`

  /// "3456/8000".
  std::string Fraction() const;
  /// "43,2 %": the percentage rounded half up to a tenth, with a decimal comma.
  std::string Percent() const;
  /// The percentage in tenths (432 for 43,2 %), rounded half up.
  int PerMille() const;
};

TProbeChance ProbeChance(const TProbe& probe, int difficulty);
/// The percentages in tenths for every difficulty from kMinDifficulty to kMaxDifficulty.
std::vector<int> ChanceCurve(const TProbe& probe);

/// The result in words: "gelungen, 3 Punkte übrig", "misslungen", "Doppel-20: misslungen" ...
std::string ResultText(const TProbe& probe, const TProbeResult& result);
/// "Erschwernis 3", "Erleichterung 2", "ohne Erschwernis".
std::string DifficultyText(int difficulty);
/// The hint on a talent or spell row: "Probe (MU/GE/KK) ohne Erschwernis: 43,2 %".
std::string ChanceHint(const TProbe& probe);

}  // namespace ormel
