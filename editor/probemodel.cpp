/*
 * Keeps the state of a dice probe for one hero: the probes read from it, the chosen one, a
 * difficulty and the last roll. The setters change that state and View() turns it into finished
 * texts, so a window calls one and then draws the other. The last roll belongs to one probe at one
 * difficulty and is dropped when either changes.
 */
#include "editor/probemodel.h"

#include <algorithm>

#include "base/textutil.h"
#include "rules/held.h"

namespace ormel {
namespace {

// Takes the two-letter names from positions 0, 3 and 6, so "MU/GE/KK" with the values 13, 13 and
// 14 gives "MU 13, GE 13, KK 14".
std::string AttributesText(const TProbe& p) {
  if (!p.ThreeDice()) return p.attributes + " " + IntToStr(p.values[0]);
  std::string out;
  for (int i = 0; i < 3; ++i) out += (i ? ", " : "") + p.attributes.substr(i * 3, 2) + " " + IntToStr(p.values[i]);
  return out;
}

// Splits per mille into whole percent and one decimal without rounding: 436 gives "43,6 %" and 5
// gives "0,5 %".
std::string PerMilleText(int t) { return IntToStr(t / 10) + "," + IntToStr(t % 10) + " %"; }

}  // namespace

void TProbeModel::SetHero(const theld* hero) {
  if (hero != hero_) {
    hero_ = hero;
    selected_ = -1;
    roll_.reset();
  }
  Refresh();
}

void TProbeModel::Refresh() {
  // ID and kind are copied before the list is replaced, because Selected() points into it. If that
  // probe is gone, the roll goes too and the first probe is chosen.
  const std::string id = Selected() ? Selected()->id : std::string();
  const TProbeKind kind = Selected() ? Selected()->kind : TProbeKind::Attribute;
  probes_ = hero_ ? HeroProbes(*hero_) : std::vector<TProbe>{};
  selected_ = -1;
  for (size_t i = 0; i < probes_.size(); ++i)
    if (probes_[i].id == id && probes_[i].kind == kind) selected_ = static_cast<int>(i);
  if (selected_ < 0) {
    roll_.reset();
    if (!probes_.empty()) selected_ = 0;
  }
}

void TProbeModel::Select(int index) {
  if (index < 0 || index >= static_cast<int>(probes_.size()) || index == selected_) return;
  selected_ = index;
  roll_.reset();
}

bool TProbeModel::SelectId(const std::string& id) {
  for (size_t i = 0; i < probes_.size(); ++i)
    if (probes_[i].id == id) {
      Select(static_cast<int>(i));
      return true;
    }
  return false;
}

const TProbe* TProbeModel::Selected() const {
  return selected_ >= 0 && selected_ < static_cast<int>(probes_.size()) ? &probes_[selected_] : nullptr;
}

void TProbeModel::SetDifficulty(int difficulty) {
  // Clamping comes before the comparison, so Raise() at the upper limit changes nothing and keeps
  // the roll.
  difficulty = std::clamp(difficulty, kMinDifficulty, kMaxDifficulty);
  if (difficulty == difficulty_) return;
  difficulty_ = difficulty;
  roll_.reset();
}

TStatus TProbeModel::TypeDifficulty(const std::string& text) {
  int n = 0;
  if (!ParseInt(text, n) || n < kMinDifficulty || n > kMaxDifficulty)
    return TStatus::Fail("Die Erschwernis ist eine ganze Zahl von " + IntToStr(kMinDifficulty) + " bis " +
                         IntToStr(kMaxDifficulty) + ".");
  SetDifficulty(n);
  return TStatus::Ok();
}

TStatus TProbeModel::Roll() {
  const TProbe* p = Selected();
  if (!p) return TStatus::Fail("Es ist keine Probe gewählt.");
  roll_ = RollProbe(*p, difficulty_);
  return TStatus::Ok();
}

TProbeView TProbeModel::View() const {
  TProbeView v;
  for (const TProbe& p : probes_) v.entries.push_back(p.Caption());
  v.selected = selected_;
  v.difficulty = difficulty_;
  v.difficultyText = DifficultyText(difficulty_);
  v.lower = difficulty_ > kMinDifficulty;
  v.raise = difficulty_ < kMaxDifficulty;
  const TProbe* p = Selected();
  v.roll = p != nullptr;
  if (!p) return v;
  v.attributes = AttributesText(*p);
  const TProbeChance c = ProbeChance(*p, difficulty_);
  v.chance = c.Percent();
  v.fraction = IntToStr(c.successes) + " von " + IntToStr(c.outcomes) + " Würfen";
  v.curve = ChanceCurve(*p);
  // The curve starts at kMinDifficulty, so difficulty 0 sits at index -kMinDifficulty, which is 10
  // for a range from -10.
  v.curveText = "Chance von Erleichterung " + IntToStr(-kMinDifficulty) + " (" + PerMilleText(v.curve.front()) +
                ") über ohne Erschwernis (" + PerMilleText(v.curve[-kMinDifficulty]) + ") bis Erschwernis " +
                IntToStr(kMaxDifficulty) + " (" + PerMilleText(v.curve.back()) + ")";
  if (roll_) {
    v.rolled = true;
    v.dice.push_back(IntToStr(roll_->dice[0]));
    // A probe with one die leaves pointsLeft empty; a failed roll of three dice shows "-" instead
    // of points.
    if (p->ThreeDice()) {
      v.dice.push_back(IntToStr(roll_->dice[1]));
      v.dice.push_back(IntToStr(roll_->dice[2]));
      v.pointsLeft = Succeeded(roll_->outcome) ? IntToStr(roll_->pointsLeft) : "-";
    }
    v.result = ResultText(*p, *roll_);
    v.success = Succeeded(roll_->outcome);
  }
  return v;
}

}  // namespace ormel
