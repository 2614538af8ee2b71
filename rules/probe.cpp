/*
 * Turns a hero's current values into probes, judges dice against them, computes exact chances and
 * puts both into German words. A TProbe is a snapshot: it copies the numbers it needs, so later
 * changes to the hero do not reach it, and evaluation needs no hero. Talents and spells share one
 * builder, which yields nothing when the probe text does not name three attributes. Rolled and
 * given dice meet in EvaluateProbe, while ProbeChance restates its three-dice rule with lookup
 * tables; a change to that rule must be made in both places, or the shown chances no longer match
 * the rolls.
 */
#include "rules/probe.h"

#include <algorithm>
#include <limits>

#include "base/random.h"
#include "base/textutil.h"
#include "catalog/talent.h"
#include "catalog/wertecontainer.h"
#include "catalog/zauber.h"
#include "rules/held.h"

namespace ormel {
namespace {

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  // A blank text has to leave here, because substr with npos as its start would throw.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The attribute indices of a probe text "MU/GE/KK"; none unless it names exactly three of the
// attributes MU ... KK.
std::optional<std::array<int, 3>> ProbeAttributes(const std::string& text) {
  std::array<int, 3> out{};
  size_t start = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t slash = text.find('/', start);
    // The first two codes must be followed by a slash and the third must not: "MU/GE" fails at the
    // second code, "MU/GE/KK/CH" at the third.
    if ((i < 2) != (slash != std::string::npos)) return std::nullopt;
    const std::string code = Trim(text.substr(start, i < 2 ? slash - start : std::string::npos));
    const int index = AttributeIndex(code);
    if (index < 0 || index >= kSO) return std::nullopt;
    out[i] = index;
    // After the third code slash is npos and this sum wraps to 0, but the loop ends before start
    // is read again.
    start = slash + 1;
  }
  return out;
}

std::optional<TProbe> ThreeDiceProbe(const theld& hero, TProbeKind kind, const std::string& id, const std::string& name,
                                     const std::string& probeText, int value) {
  const auto attributes = ProbeAttributes(probeText);
  if (!attributes) return std::nullopt;
  TProbe p;
  p.kind = kind;
  p.id = id;
  p.name = name;
  p.value = value;
  for (int i = 0; i < 3; ++i) {
    const int a = (*attributes)[i];
    p.values[i] = hero.werte[a].current;
    p.attributes += (i ? "/" : "") + std::string(kAttributes[a].code);
  }
  return p;
}

// A talent of kind 0 counts as mastered even when it is not active.
bool HeroHasTalent(const TTalent& t) { return t.active || t.kind == 0; }

int CountOf(const std::array<int, 3>& dice, int face) {
  return static_cast<int>(std::count(dice.begin(), dice.end(), face));
}

}  // namespace

std::string TProbe::Caption() const {
  if (!ThreeDice()) return name + " " + IntToStr(values[0]);
  return name + " (" + attributes + ") " + IntToStr(value);
}

std::optional<TProbe> TalentProbe(const theld& hero, const TTalent& talent) {
  return ThreeDiceProbe(hero, TProbeKind::Talent, talent.id, talent.name, talent.probe, talent.value.current);
}

std::optional<TProbe> SpellProbe(const theld& hero, const TZauber& spell) {
  return ThreeDiceProbe(hero, TProbeKind::Spell, spell.id, spell.name, spell.probe, spell.value.current);
}

// The index is a precondition, not checked here: it must lie from 0 to kSO - 1.
TProbe AttributeProbe(const theld& hero, int index) {
  TProbe p;
  p.kind = TProbeKind::Attribute;
  p.id = p.attributes = kAttributes[index].code;
  p.name = kAttributes[index].name;
  p.values = {hero.werte[index].current, 0, 0};
  return p;
}

// The first match decides. A talent that matches but is not mastered, or has no three attributes,
// ends the search with its own reason, so a spell or attribute of the same name further down is
// not tried.
TResult<TProbe> FindProbe(const theld& hero, const std::string& nameOrId) {
  const std::string wanted = LowerCase(Trim(nameOrId));
  auto same = [&](const std::string& id, const std::string& name) {
    return LowerCase(id) == wanted || LowerCase(name) == wanted;
  };
  for (const TTalent& t : hero.talente.As<TTalent>()) {
    if (!same(t.id, t.name)) continue;
    if (!HeroHasTalent(t)) return TStatus::Fail("Der Held beherrscht das Talent \"" + t.name + "\" nicht.");
    if (auto p = TalentProbe(hero, t)) return *p;
    return TStatus::Fail("Das Talent \"" + t.name + "\" hat keine Probe auf drei Eigenschaften.");
  }
  for (const TZauber& z : hero.zauber.As<TZauber>()) {
    if (!same(z.id, z.name)) continue;
    if (auto p = SpellProbe(hero, z)) return *p;
    return TStatus::Fail("Der Zauber \"" + z.name + "\" hat keine Probe auf drei Eigenschaften.");
  }
  for (int i = 0; i < kSO; ++i)
    if (same(kAttributes[i].code, kAttributes[i].name)) return AttributeProbe(hero, i);
  return TStatus::Fail("Der Held hat kein Talent, keinen Zauber und keine Eigenschaft \"" + Trim(nameOrId) + "\".");
}

// Talents and spells without a three-attribute probe are left out silently, whereas FindProbe
// reports them with a reason.
std::vector<TProbe> HeroProbes(const theld& hero) {
  std::vector<TProbe> out;
  for (int i = 0; i < kSO; ++i) out.push_back(AttributeProbe(hero, i));
  for (const TTalent& t : hero.talente.As<TTalent>())
    if (HeroHasTalent(t))
      if (auto p = TalentProbe(hero, t)) out.push_back(*p);
  for (const TZauber& z : hero.zauber.As<TZauber>())
    if (auto p = SpellProbe(hero, z)) out.push_back(*p);
  return out;
}

// Example: value 7 and difficulty 3 give E = 4. Against attributes 12, 12, 12 the dice 14, 10, 13
// cost 2 + 0 + 1, so the probe succeeds with 1 point left.
TProbeResult EvaluateProbe(const TProbe& probe, int difficulty, const std::array<int, 3>& dice) {
  TProbeResult r;
  r.dice = dice;
  if (!probe.ThreeDice()) {
    // Only the first die counts, so the others are cleared and the result carries no faces that
    // were never judged.
    r.dice[1] = r.dice[2] = 0;
    const int d = dice[0];
    const bool ok = d == 1 || (d != 20 && d <= static_cast<long long>(probe.values[0]) - difficulty);
    r.outcome = ok ? TProbeOutcome::Success : TProbeOutcome::Failure;
    return r;
  }
  // Three dice cannot show two 1s and two 20s at once, so the early returns for 20s never hide a
  // success forced by 1s.
  const int ones = CountOf(dice, 1), twenties = CountOf(dice, 20);
  if (twenties == 3) {
    r.outcome = TProbeOutcome::TripleTwenty;
    return r;
  }
  if (twenties == 2) {
    r.outcome = TProbeOutcome::DoubleTwenty;
    return r;
  }
  // the ordinary count, in 64 bits so that no value of a file can overflow it
  const long long e = static_cast<long long>(probe.value) - difficulty;
  bool ok = true;
  long long left = 0;
  if (e >= 0) {
    left = e;
    for (int i = 0; i < 3; ++i) left -= std::max(0LL, static_cast<long long>(dice[i]) - probe.values[i]);
    ok = left >= 0;
    // The cap matters when the probe is eased: value 7 at difficulty -5 starts from E = 12, yet at
    // most 7 points can be left. A negative value caps at 0.
    left = std::min<long long>(left, std::max(0, probe.value));
  } else {
    // Here e is negative and lowers each attribute: value 3 at difficulty 5 gives -2, so an
    // attribute of 12 needs a die of 10 or less.
    for (int i = 0; i < 3; ++i) ok = ok && dice[i] <= probe.values[i] + e;
  }
  if (ones == 3)
    r.outcome = TProbeOutcome::TripleOne;
  else if (ones == 2)
    r.outcome = TProbeOutcome::DoubleOne;
  else
    r.outcome = ok ? TProbeOutcome::Success : TProbeOutcome::Failure;
  // a success the 1s force keeps whatever the ordinary count leaves, but never less than 0
  if (Succeeded(r.outcome)) r.pointsLeft = static_cast<int>(std::max(0LL, left));
  return r;
}

// An attribute probe draws a single number from the random generator, a three-dice probe draws
// three.
TProbeResult RollProbe(const TProbe& probe, int difficulty) {
  std::array<int, 3> dice{Roll(20), 0, 0};
  if (probe.ThreeDice()) {
    dice[1] = Roll(20);
    dice[2] = Roll(20);
  }
  return EvaluateProbe(probe, difficulty, dice);
}

// Forced results bound the three-dice chance: 58 of the 8,000 outcomes hold at least two 1s and 58
// at least two 20s, so successes lie between 58 and 7,942, shown as 0,7 % and 99,3 %.
TProbeChance ProbeChance(const TProbe& probe, int difficulty) {
  TProbeChance c;
  if (!probe.ThreeDice()) {
    c.outcomes = kOneDieOutcomes;
    for (int d = 1; d <= 20; ++d)
      if (Succeeded(EvaluateProbe(probe, difficulty, {d, 0, 0}).outcome)) ++c.successes;
    if (c.successes) c.pointsLeft[0] = c.successes;
    return c;
  }
  // The same rule as EvaluateProbe, walked over all 8,000 outcomes with what each die costs (or
  // whether it passes its lowered attribute) looked up instead of worked out every time.
  c.outcomes = kThreeDiceOutcomes;
  const long long e = static_cast<long long>(probe.value) - difficulty;
  const long long cap = std::max(0, probe.value);
  // The tables are indexed by the die face itself, so slot 0 stays unused.
  std::array<std::array<long long, 21>, 3> cost{};
  std::array<std::array<bool, 21>, 3> pass{};
  for (int i = 0; i < 3; ++i)
    for (int d = 1; d <= 20; ++d) {
      cost[i][d] = std::max(0LL, static_cast<long long>(d) - probe.values[i]);
      pass[i][d] = d <= probe.values[i] + e;
    }
  // The points left lie at most what three dice can cost below the most that can be left; they
  // are counted by that distance, and only an attribute below 1 reaches beyond the array.
  const long long top = e < 0 ? 0 : std::min(e, cap);
  // With attributes of 1 or more a die costs at most 19, three dice 57, which fits the 64 slots.
  // With top = 7, an outcome that leaves 4 points is counted in below[3].
  std::array<int, 64> below{};
  auto count = [&](long long left) {
    ++c.successes;
    if (top - left < static_cast<long long>(below.size()))
      ++below[top - left];
    else
      ++c.pointsLeft[static_cast<int>(left)];
  };
  for (int a = 1; a <= 20; ++a)
    for (int b = 1; b <= 20; ++b)
      for (int d = 1; d <= 20; ++d) {
        const int ones = (a == 1) + (b == 1) + (d == 1), twenties = (a == 20) + (b == 20) + (d == 20);
        if (twenties >= 2) continue;
        bool ok;
        long long left = 0;
        if (e >= 0) {
          const long long rest = e - cost[0][a] - cost[1][b] - cost[2][d];
          ok = rest >= 0;
          // Raising to 0 matters for two or three 1s, which succeed even when rest is negative and
          // must then count as 0 points left.
          left = std::max(0LL, std::min(rest, cap));
        } else {
          ok = pass[0][a] && pass[1][b] && pass[2][d];
        }
        if (ok || ones >= 2) count(left);
      }
  // Turns distances back into points. Empty slots are skipped, so the map holds only point counts
  // that really occur and no negative ones.
  for (int i = 0; i < static_cast<int>(below.size()); ++i)
    if (below[i]) c.pointsLeft[static_cast<int>(top - i)] += below[i];
  return c;
}

// The position in the result is the difficulty minus kMinDifficulty, so difficulty 0 stands at
// index 10 of 31 entries. For a three-dice probe each entry walks all 8,000 outcomes again.
std::vector<int> ChanceCurve(const TProbe& probe) {
  std::vector<int> out;
  for (int d = kMinDifficulty; d <= kMaxDifficulty; ++d) out.push_back(ProbeChance(probe, d).PerMille());
  return out;
}

std::string TProbeChance::Fraction() const { return IntToStr(successes) + "/" + IntToStr(outcomes); }

int TProbeChance::PerMille() const {
  if (outcomes <= 0) return 0;
  // Adding half the divisor before the integer division rounds half up: 4 of 8,000 is exactly 0.5
  // tenths and gives 16,000 / 16,000 = 1, while 3,456 gives 432.
  return static_cast<int>((2000LL * successes + outcomes) / (2LL * outcomes));
}

std::string TProbeChance::Percent() const {
  const int t = PerMille();
  return IntToStr(t / 10) + "," + IntToStr(t % 10) + " %";
}

std::string ResultText(const TProbe& probe, const TProbeResult& r) {
  // Empty for an attribute probe, which has no points to keep; the failure texts below do not use
  // it.
  auto points = [&] {
    if (!probe.ThreeDice()) return std::string();
    return r.pointsLeft == 1 ? std::string(", 1 Punkt übrig") : ", " + IntToStr(r.pointsLeft) + " Punkte übrig";
  };
  switch (r.outcome) {
    case TProbeOutcome::TripleOne:
      return "Drei Einsen: spektakulär gelungen" + points();
    case TProbeOutcome::DoubleOne:
      return "Doppel-1: gelungen" + points();
    case TProbeOutcome::Success:
      // EvaluateProbe reports a single 1 as a plain Success, so the forced case is recognised by
      // the die itself; the single 20 below works the same way.
      if (!probe.ThreeDice() && r.dice[0] == 1) return "Eine 1: gelungen";
      return "gelungen" + points();
    case TProbeOutcome::TripleTwenty:
      return "Drei Zwanzigen: eine Katastrophe";
    case TProbeOutcome::DoubleTwenty:
      return "Doppel-20: misslungen";
    case TProbeOutcome::Failure:
      if (!probe.ThreeDice() && r.dice[0] == 20) return "Eine 20: misslungen";
      return "misslungen";
  }
  // Reached only by a value outside the enumeration, since each enumerator returns above.
  return {};
}

std::string DifficultyText(int difficulty) {
  if (difficulty > 0) return "Erschwernis " + IntToStr(difficulty);
  // The sign is dropped because the word already says the probe is easier: -2 reads "Erleichterung
  // 2".
  if (difficulty < 0) return "Erleichterung " + IntToStr(-difficulty);
  return "ohne Erschwernis";
}

// Always describes the probe at difficulty 0; it names the attributes but not the talent or spell.
std::string ChanceHint(const TProbe& probe) {
  return "Probe (" + probe.attributes + ") " + DifficultyText(0) + ": " + ProbeChance(probe, 0).Percent();
}

}  // namespace ormel
