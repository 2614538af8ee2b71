#pragma once
// The window "Probe" (`Tprobe`): a probe of the editor's hero chosen from its attributes, talents
// and spells, a difficulty, the exact chance with its curve over the difficulties, and a roll.
#include <optional>
#include <string>
#include <vector>

#include "base/status.h"
#include "rules/probe.h"

namespace ormel {

class theld;

/// Everything the window shows.
struct TProbeView {
  std::vector<std::string> entries;  ///< "Klettern (MU/GE/KK) 7", one per probe
  int selected = -1;                 ///< -1: none (a hero without probes)
  int difficulty = 0;
  std::string difficultyText;  ///< "Erschwernis 3", "Erleichterung 2", "ohne Erschwernis"
  bool lower = false;          ///< "-" may lower the difficulty
  bool raise = false;          ///< "+" may raise it
  std::string attributes;      ///< "MU 13, GE 13, KK 14"
  std::string chance;          ///< "43,6 %"
  std::string fraction;        ///< "3486 von 8000 Würfen"
  std::vector<int> curve;      ///< per mille for kMinDifficulty ... kMaxDifficulty
  std::string curveText;       ///< the curve in words for screen readers
  bool rolled = false;
  std::vector<std::string> dice;  ///< one or three faces of the last roll
  std::string pointsLeft;         ///< "3" after a talent or spell roll, "" otherwise
  std::string result;             ///< "gelungen, 3 Punkte übrig"
  bool success = false;
  bool roll = false;  ///< "Würfeln" is possible
};

class TProbeModel {
 public:
  /// The probes of `hero` (none: closed). The choice stays on the same probe when the hero stays
  /// the same and still has it; the last roll is forgotten when the hero or the probe changes.
  void SetHero(const theld* hero);
  /// The hero's values changed: the probes are read again, the choice and the roll kept.
  void Refresh();
  const theld* Hero() const { return hero_; }

  void Select(int index);
  /// Chooses the probe of a talent, spell or attribute ID; false when the hero has none.
  bool SelectId(const std::string& id);
  const TProbe* Selected() const;

  /// The difficulty, held within kMinDifficulty ... kMaxDifficulty.
  void SetDifficulty(int difficulty);
  void Lower() { SetDifficulty(difficulty_ - 1); }
  void Raise() { SetDifficulty(difficulty_ + 1); }
  /// The difficulty field was left with this text; a text that is no number in the range is
  /// refused with the reason and changes nothing.
  TStatus TypeDifficulty(const std::string& text);
  int Difficulty() const { return difficulty_; }

  /// Rolls the dice of the chosen probe through the program's random generator.
  TStatus Roll();
  const std::optional<TProbeResult>& LastRoll() const { return roll_; }

  TProbeView View() const;

 private:
  const theld* hero_ = nullptr;
  std::vector<TProbe> probes_;
  int selected_ = -1;
  int difficulty_ = 0;
  std::optional<TProbeResult> roll_;
};

}  // namespace ormel
